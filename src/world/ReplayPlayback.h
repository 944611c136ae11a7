#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "world/Replay.h"

namespace KE {

class GameSession;

// Plays a recorded game into a game session, one recorded step at a time, and checks the
// session's digest wherever the recording noted one. It knows nothing of windows: the game
// screen drives it in play, the headless checker drives it as fast as it can.
class ReplayPlayback {
public:
    enum class State { Playing, Diverged, Finished };

    ReplayPlayback(std::shared_ptr<const Replay> replay, GameSession& session, std::ostream& log);

    // A new game on the recording's seed and start wave; the caller has set the world's arena
    // to the recording's.
    void Begin();
    // One recorded step; logs every check ("Replay matches at wave 50", "Replay diverged at
    // step N") and stops at the first mismatch or at the recording's end.
    State StepOnce();

    State Status() const { return mState; }
    std::int64_t Step() const { return mCursor; }
    std::int64_t Steps() const { return static_cast<std::int64_t>(mReplay->steps.size()); }
    int ChecksMatched() const { return mMatched; }
    // Where it diverged (the step after which a digest differed); -1 while it matches.
    std::int64_t DivergedAt() const { return mDivergedAt; }
    // The last line logged about a check, for the screen.
    const std::string& LastLine() const { return mLastLine; }
    const Replay& Recording() const { return *mReplay; }

private:
    void Report(bool matched, const std::string& where);

    std::shared_ptr<const Replay> mReplay;
    GameSession& mSession;
    std::ostream& mLog;
    std::int64_t mCursor = 0;
    std::size_t mNextCheck = 0;
    int mMatched = 0;
    std::int64_t mDivergedAt = -1;
    State mState = State::Playing;
    std::string mLastLine;
};

}  // namespace KE
