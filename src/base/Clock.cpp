/*
 * Backs the real clock with TimeSource through one stateless object that all callers share.
 */
#include "base/Clock.h"

#include "base/TimeSource.h"

namespace KE {

namespace {
class RealClock : public Clock {
public:
    std::int64_t NowMicros() const override { return TimeSource::NowMicros(); }
};
}  // namespace

const Clock& Clock::Real() {
    static const RealClock clock;
    return clock;
}

}  // namespace KE
