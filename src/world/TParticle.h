#pragma once
#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstdint>

namespace sf {
class Texture;
}

namespace KE {

class ParticleSystem;
class Random;
struct ParticleRecipe;

enum class ParticleBlend : std::uint8_t { Alpha = 0, Add = 1 };

struct Particle;
// A kind's own per-step behaviour, run after the framework's fade so the alpha it sets is the
// one drawn. Its state lives in the particle's hook fields.
using ParticleHook = void (*)(Particle&);

// One living particle, held by value in its system's list. It is what a sprite would hold
// (position, rotation, uniform scale, colour, texture) plus the motion resolved at spawn;
// systems of thousands stay one contiguous block that is stepped and drawn in one sweep.
struct Particle {
    double mVelocityX = 0.0, mVelocityY = 0.0;          // pixels per second
    double mAccelerationX = 0.0, mAccelerationY = 0.0;  // added to the velocity every step
    double mDriftX = 0.0, mDriftY = 0.0;                // pixels per second, on top of the velocity
    double mDamping = 1.0;                              // velocity factor per second
    double mDampingPerStep = 1.0;                       // mDamping to the power of the step length
    double mGrowth = 0.0;                               // scale per second
    double mSpin = 0.0;                                 // degrees per second
    double mFade = 0.0;                                 // alpha fraction per second
    float mX = 0.0f, mY = 0.0f;
    float mRotation = 0.0f;  // degrees, kept in [0, 360)
    float mScale = 1.0f;     // uniform: x and y always move together
    sf::Color mColor = sf::Color::White;
    std::int32_t mLifetime = 0;     // milliseconds of unpaused time
    std::int64_t mBornMillis = 0;   // the system's age clock at the spawn
    const sf::Texture* mTexture = nullptr;
    ParticleHook mHook = nullptr;
    float mHookValue = 0.0f;
    bool mHookFlag = false;
    bool mDiesWhenFaded = true;
    ParticleBlend mBlend = ParticleBlend::Alpha;
};

// A particle kind: the parameter ranges, resolved once by Spawn into the particle's own
// values. A kind that is only numbers is a ParticleRecipe, a row of its system's table; a kind
// with a behaviour of its own (a hook) derives from this and changes the defaults. Either way
// it is built on the stack, spawned and copied into its system's list.
class TParticle {
public:
    struct Range {
        double min;
        double max;
    };
    struct Range2 {
        sf::Vector2<double> min;
        sf::Vector2<double> max;
    };

    // The ranges of a default ParticleRecipe.
    explicit TParticle(ParticleSystem* owner);
    TParticle(ParticleSystem* owner, const ParticleRecipe& recipe);

    // The sprite's origin is the texture's centre, so particles turn and grow about it.
    void SetTexture(const sf::Texture* texture) { mState.mTexture = texture; }
    // Resolves every range with the generator, in a fixed order (one draw per range whose
    // bounds differ), and restarts the particle's age.
    void Spawn(sf::Vector2f position, double angleMin, double angleMax, Random& generator);
    // Replaces the colour and with it the alpha Spawn drew.
    void SetColor(const sf::Color& color) { mState.mColor = color; }

    const Particle& State() const { return mState; }

    // The recipe's ranges (see ParticleRecipe), which a kind may change before Spawn.
    bool mDiesWhenFaded;  // ends at alpha 0, or when its scale was 0 at the start of a step
    std::int32_t mLifetimeRange[2];  // milliseconds
    Range mRotationRange;
    Range mSpinRange;
    Range mScaleRange;
    Range mGrowthRange;
    Range mAlphaRange;
    double mFade;
    Range mSpeedRange;
    Range mDampingRange;
    Range2 mDriftRange{{0.0, 0.0}, {0.0, 0.0}};
    Range2 mAccelerationRange{{0.0, 0.0}, {0.0, 0.0}};
    ParticleBlend mBlend;
    ParticleHook mUpdateHook = nullptr;
    float mHookValue = 0.0f;
    bool mHookFlag = false;

    // Brings a rotation into [0, 360) the way the spawn and the sprite transform do: whole
    // turns off first, then 360 itself becomes 0.
    static float WrapRotation(double degrees);

protected:
    ParticleSystem* mOwner;
    Particle mState;
};

}  // namespace KE
