#include "base/Random.h"

#include <ctime>
#include <utility>

namespace KE {

void Random::SeedFromTime() { mEngine.seed(static_cast<std::uint32_t>(std::time(nullptr))); }

int Random::RandomInt(int a, int b) {
    if (a == b) return a;
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(mEngine);
}

double Random::RandomDouble(double a, double b) {
    if (a == b) return a;
    if (a > b) std::swap(a, b);
    // The canonical draw is in [0, 1); rounding can land on b for tiny ranges, so clamp.
    const double u = std::generate_canonical<double, 32>(mEngine);
    const double v = a + (b - a) * u;
    return v < b ? v : a;
}

float Random::RandomFloat(float a, float b) {
    if (a == b) return a;
    if (a > b) std::swap(a, b);
    const float v = static_cast<float>(RandomDouble(a, b));
    return v < b ? v : a;
}

}  // namespace KE
