#pragma once
#include <cstdint>
#include <random>

namespace KE {

// Uniform draws on a Mersenne twister. Bounds may come in either order, and equal bounds
// return the bound without drawing: the distributions of the standard library and Boost
// misbehave (or loop forever) on empty or reversed ranges, and the game's tables have both.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : mEngine(seed) {}
    void Seed(std::uint32_t seed) { mEngine.seed(seed); }
    // Seeds from the calendar time, as the game does at start.
    void SeedFromTime();

    // Closed range [a, b].
    int RandomInt(int a, int b);
    // Half-open range [a, b).
    float RandomFloat(float a, float b);
    double RandomDouble(double a, double b);

    std::mt19937& Engine() { return mEngine; }

private:
    std::mt19937 mEngine;
};

}  // namespace KE
