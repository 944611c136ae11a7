#pragma once
#include "world/TParticle.h"

namespace KE {

// An ember of an explosion: tinted by its system, it barely moves or shrinks and burns out
// in about a second.
class EnemyExplosionParticle : public TParticle {
public:
    explicit EnemyExplosionParticle(ParticleSystem* owner);
};

}  // namespace KE
