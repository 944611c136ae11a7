/*
 * Sets up a puff that stays where it spawns unless its speed range is replaced, and drives its
 * opacity through a hook. The hook keeps the glow and the direction of the fade in the particle
 * itself, and ends the puff by zeroing its lifetime.
 */
#include "world/particles/Boss2ParticleSmooth.h"

#include <algorithm>

namespace KE {

namespace {
sf::Uint8 AlphaOf(float glow) { return static_cast<sf::Uint8>(std::clamp(static_cast<int>(glow * 255.0f), 0, 255)); }
}  // namespace

Boss2ParticleSmooth::Boss2ParticleSmooth(ParticleSystem* owner) : TParticle(owner) {
    mLifetimeRange[0] = mLifetimeRange[1] = 8000;
    mRotationRange = {0.0, 360.0};
    mSpinRange = {-20.0, 20.0};
    mScaleRange = {0.3, 1.0};
    mGrowthRange = {-0.001, -0.002};
    mAlphaRange = {0.3, 0.8};
    mFade = -0.3;
    mSpeedRange = {0.0, 0.0};
    mDampingRange = {0.975, 0.99};
    mBlend = ParticleBlend::Add;
    mDiesWhenFaded = false;
    mUpdateHook = &Boss2ParticleSmooth::UpdateHook;
    mHookValue = kInitialGlow;
    mHookFlag = false;
}

void Boss2ParticleSmooth::UpdateHook(Particle& particle) {
    float& glow = particle.mHookValue;
    bool& fadingOut = particle.mHookFlag;
    // One phase per step: the step that reaches the peak does not start fading yet.
    if (!fadingOut) {
        // Aims at 0.7, past the 0.6 that ends this phase; aiming at 0.6 itself would slow down
        // just short of it.
        glow += (0.7f - glow) / 60.0f;
        particle.mColor.a = AlphaOf(glow);
        if (glow >= 0.6f) fadingOut = true;
    } else {
        // Aims below zero for the same reason, so the glow does cross 0.
        glow += (-0.1f - glow) / 50.0f;
        particle.mColor.a = AlphaOf(glow);
        if (glow <= 0.0f) particle.mLifetime = 0;
    }
}

}  // namespace KE
