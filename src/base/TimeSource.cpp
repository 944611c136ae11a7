/*
 * Answers clock readings from the steady clock or, in manual mode, from a stored value that only
 * Advance moves on.
 */
#include "base/TimeSource.h"

#include <chrono>

namespace KE {
namespace {
bool gManual = false;
std::int64_t gManualNow = 0;

std::int64_t SteadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::int64_t TimeSource::NowMicros() { return gManual ? gManualNow : SteadyMicros(); }

void TimeSource::SetManual(bool manual) {
    // Only the switch into manual mode takes a reading, so repeating it keeps earlier advances.
    if (manual && !gManual) gManualNow = SteadyMicros();
    gManual = manual;
}

bool TimeSource::IsManual() { return gManual; }

void TimeSource::Advance(std::int64_t micros) {
    if (gManual && micros > 0) gManualNow += micros;
}

}  // namespace KE
