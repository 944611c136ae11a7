#pragma once
#include <cstdint>

namespace KE {

// Something that tells the time in microseconds. Sprites animate on one: the menus' sprites on
// the real clock, the world's sprites on the world's own clock, which runs only while the world
// steps (paused games stand still, a replay at 8x animates at 8x).
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMicros() const = 0;

    // The real clock (the TimeSource, which tests can drive by hand).
    static const Clock& Real();
};

}  // namespace KE
