#pragma once
#include "world/TParticle.h"

namespace KE {

// A small white spark: flies off an explosion, or (faster and bigger) off a bullet's impact.
class BulletCollisionParticle : public TParticle {
public:
    explicit BulletCollisionParticle(ParticleSystem* owner);
};

}  // namespace KE
