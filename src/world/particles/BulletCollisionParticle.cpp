/*
 * Configures a fast, additively blended spark that spins, shrinks and slows down as it fades.
 */
#include "world/particles/BulletCollisionParticle.h"

namespace KE {

BulletCollisionParticle::BulletCollisionParticle(ParticleSystem* owner) : TParticle(owner) {
    // Equal bounds give these sparks one fixed lifetime instead of a random one.
    mLifetimeRange[0] = mLifetimeRange[1] = 2000;
    mRotationRange = {0.0, 360.0};
    mSpinRange = {-40.0, 40.0};
    mScaleRange = {0.1, 0.5};
    mGrowthRange = {-0.05, -0.2};
    mAlphaRange = {0.6, 1.0};
    mFade = -0.2;
    mSpeedRange = {110.0, 140.0};
    mDampingRange = {0.955, 0.97};
    mBlend = ParticleBlend::Add;
    mDiesWhenFaded = true;
}

}  // namespace KE
