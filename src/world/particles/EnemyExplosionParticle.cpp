/*
 * Configures a nearly still, additively blended ember whose strong fade, not its lifetime, is
 * meant to end it.
 */
#include "world/particles/EnemyExplosionParticle.h"

namespace KE {

EnemyExplosionParticle::EnemyExplosionParticle(ParticleSystem* owner) : TParticle(owner) {
    mLifetimeRange[0] = mLifetimeRange[1] = 2000;
    mRotationRange = {0.0, 360.0};
    mSpinRange = {-20.0, 20.0};
    mScaleRange = {0.3, 1.4};
    // Tiny next to the scale range, so the size hardly changes.
    mGrowthRange = {-0.0001, -0.0002};
    mAlphaRange = {0.7, 1.0};
    mFade = -0.7;
    mSpeedRange = {0.0, 1.0};
    mDampingRange = {0.975, 0.99};
    mBlend = ParticleBlend::Add;
    mDiesWhenFaded = true;
}

}  // namespace KE
