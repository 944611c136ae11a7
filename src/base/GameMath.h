#pragma once
#include <cmath>

namespace KE {

// Angles are degrees: 0 along +x, 90 along +y (down the screen).
constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

inline float CosDeg(float degrees) { return std::cos(degrees * kDegToRad); }
inline float SinDeg(float degrees) { return std::sin(degrees * kDegToRad); }
// The angle from (x0, y0) to (x1, y1) in degrees, -180..180; 0 between equal points.
inline float AngleTo(float x0, float y0, float x1, float y1) { return std::atan2(y1 - y0, x1 - x0) * kRadToDeg; }
// (sqrt of the sum, not hypot: the world's values never come near overflow, and hypot's care
// costs several times as much in the per-step loops.)
inline float DistanceSquared(float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    return dx * dx + dy * dy;
}
inline float Distance(float x0, float y0, float x1, float y1) { return std::sqrt(DistanceSquared(x0, y0, x1, y1)); }

// Wraps into [0, 360). A value that is not finite (a broken division upstream) becomes 0
// instead of spinning a wrap loop forever.
inline float WrapDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

// One step of turning towards a target heading: the nearer of the target and its copies a
// full turn away, a divisor-th of the way. The candidates are target and target + 360, and
// also target - 360 when bothWays. A divisor that is not above 0 turns at once.
inline float TurnTowards(float rotation, float target, float divisor, bool bothWays) {
    if (!std::isfinite(target)) return WrapDegrees(rotation);
    float candidate = target;
    if (bothWays && std::fabs(target - 360.0f - rotation) < std::fabs(target - rotation))
        candidate = target - 360.0f;
    else if (std::fabs(target + 360.0f - rotation) < std::fabs(target - rotation))
        candidate = target + 360.0f;
    const float next = divisor > 0.0f ? rotation + (candidate - rotation) / divisor : candidate;
    return WrapDegrees(next);
}

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace KE
