#pragma once
#include <cstdint>

#include "world/TParticle.h"

namespace KE {

// The ranges a particle kind spawns from: a kind that is only numbers is one of these, a row
// of its system's table, handed to TParticle. The ranges are drawn in Spawn's fixed order.
struct ParticleRecipe {
    std::int32_t lifetimeMin = 1000, lifetimeMax = 2000;  // milliseconds
    TParticle::Range rotation{0.0, 360.0};                // degrees
    TParticle::Range spin{-90.0, 90.0};                   // degrees per second
    TParticle::Range scale{1.0, 1.0};
    TParticle::Range growth{0.0, 0.0};                    // scale per second
    TParticle::Range alpha{1.0, 1.0};
    double fade = 0.0;                                    // alpha fraction per second
    TParticle::Range speed{10.0, 20.0};                   // pixels per second
    TParticle::Range damping{1.0, 1.0};                   // velocity factor per second
    ParticleBlend blend = ParticleBlend::Alpha;
    bool diesWhenFaded = true;
};

}  // namespace KE
