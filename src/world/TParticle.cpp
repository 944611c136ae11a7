/*
 * Turns a kind's ranges into the fixed values of one particle. The constructors copy the recipe's
 * ranges, a kind may then change them, and Spawn draws from them into mState, which State hands
 * out. Spawn leaves the texture alone but overwrites the colour, so SetTexture may come before or
 * after it while SetColor must come after.
 */
#include "world/TParticle.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "world/ParticleRecipe.h"
#include "world/ParticleSystem.h"

namespace KE {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TParticle::TParticle(ParticleSystem* owner) : TParticle(owner, ParticleRecipe{}) {}

// Drift, acceleration and the hook fields are not taken from the recipe and keep their defaults
// from the class.
TParticle::TParticle(ParticleSystem* owner, const ParticleRecipe& recipe)
    : mDiesWhenFaded(recipe.diesWhenFaded),
      mLifetimeRange{recipe.lifetimeMin, recipe.lifetimeMax},
      mRotationRange(recipe.rotation),
      mSpinRange(recipe.spin),
      mScaleRange(recipe.scale),
      mGrowthRange(recipe.growth),
      mAlphaRange(recipe.alpha),
      mFade(recipe.fade),
      mSpeedRange(recipe.speed),
      mDampingRange(recipe.damping),
      mBlend(recipe.blend),
      mOwner(owner) {}

// For example 725 gives 5 and -90 gives 270.
float TParticle::WrapRotation(double degrees) {
    // fmod rather than repeated subtraction: a huge value must not spin the loop for ever.
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so a negative angle needs one turn added.
    if (d < 0.0) d += 360.0;
    // The float can round up to 360 itself, which the sprite transform shows as 0.
    float f = std::fmod(static_cast<float>(d), 360.0f);
    if (f < 0.0f) f += 360.0f;
    return f;
}

void TParticle::Spawn(sf::Vector2f position, double angleMin, double angleMax, Random& generator) {
    Particle& p = mState;
    p.mLifetime = generator.RandomInt(mLifetimeRange[0], mLifetimeRange[1]);
    p.mBornMillis = mOwner ? mOwner->AgeMillis() : 0;

    // The order of the draws is part of the result: swapping two lines gives other particles from
    // the same generator state.
    p.mAccelerationX = generator.RandomDouble(mAccelerationRange.min.x, mAccelerationRange.max.x);
    p.mAccelerationY = generator.RandomDouble(mAccelerationRange.min.y, mAccelerationRange.max.y);
    p.mDriftX = generator.RandomDouble(mDriftRange.min.x, mDriftRange.max.x);
    p.mDriftY = generator.RandomDouble(mDriftRange.min.y, mDriftRange.max.y);
    p.mSpin = generator.RandomDouble(mSpinRange.min, mSpinRange.max);
    p.mGrowth = generator.RandomDouble(mGrowthRange.min, mGrowthRange.max);
    p.mDamping = generator.RandomDouble(mDampingRange.min, mDampingRange.max);
    // Worked out once here so a step needs no pow: a damping of 0.25 per second at 120 steps per
    // second is about 0.9885 per step, and 120 such steps multiply to 0.25 again.
    p.mDampingPerStep = std::pow(p.mDamping, mOwner ? mOwner->DampingStepSeconds() : 1.0 / 120.0);

    p.mX = position.x;
    p.mY = position.y;

    const double speed = generator.RandomDouble(mSpeedRange.min, mSpeedRange.max);
    const double angle = generator.RandomDouble(angleMin, angleMax) * kPi / 180.0;
    p.mVelocityX = std::cos(angle) * speed;
    p.mVelocityY = std::sin(angle) * speed;

    p.mRotation = WrapRotation(generator.RandomDouble(mRotationRange.min, mRotationRange.max));
    p.mScale = static_cast<float>(generator.RandomDouble(mScaleRange.min, mScaleRange.max));

    // Clamped to 0 to 255 because converting a double outside the byte's range is undefined; 0.5
    // becomes 127, the fraction being cut off.
    const double alpha = std::min(generator.RandomDouble(mAlphaRange.min, mAlphaRange.max) * 255.0, 255.0);
    p.mColor = sf::Color(255, 255, 255, static_cast<sf::Uint8>(std::max(alpha, 0.0)));

    p.mFade = mFade;
    p.mDiesWhenFaded = mDiesWhenFaded;
    p.mBlend = mBlend;
    p.mHook = mUpdateHook;
    p.mHookValue = mHookValue;
    p.mHookFlag = mHookFlag;
}

}  // namespace KE
