#include "world/WorldClock.h"

#include <algorithm>
#include <vector>

#include "base/Assert.h"

namespace KE {

namespace {
// The clocks in scope on this thread, innermost last. Scopes may end out of order (two worlds
// destroyed in the order they were made), so each removes its own entry wherever it is.
std::vector<const WorldClock*>& InScope() {
    thread_local std::vector<const WorldClock*> clocks;
    return clocks;
}
}  // namespace

const WorldClock& WorldClock::Current() {
    KE_ASSERT(!InScope().empty() && "WorldClock::Current() a world timer made outside any world");
    return *InScope().back();
}

bool WorldClock::HasCurrent() { return !InScope().empty(); }

WorldClock::Scope::Scope(const WorldClock& clock) : mClock(&clock) { InScope().push_back(mClock); }

WorldClock::Scope::~Scope() {
    auto& clocks = InScope();
    const auto it = std::find(clocks.rbegin(), clocks.rend(), mClock);
    if (it != clocks.rend()) clocks.erase(std::next(it).base());
}

}  // namespace KE
