#pragma once
#include "world/TParticle.h"

namespace KE {

// A puff of a boss's exhaust. It ignores the framework's fade and follows its own opacity
// curve: it starts nearly transparent, brightens for about 115 steps, then fades for about
// 97 and ends there, long before its lifetime.
class Boss2ParticleSmooth : public TParticle {
public:
    explicit Boss2ParticleSmooth(ParticleSystem* owner);

    // The curve's state is kept in the particle's hook fields.
    static float Glow(const Particle& particle) { return particle.mHookValue; }
    static bool IsFadingOut(const Particle& particle) { return particle.mHookFlag; }
    static void UpdateHook(Particle& particle);

    static constexpr float kInitialGlow = 0.01f;
};

}  // namespace KE
