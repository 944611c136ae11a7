/*
 * Feeds recorded inputs to a game session and compares its digests with the recorded ones. Begin
 * prepares the session and has to run before the first StepOnce. Each StepOnce plays one input,
 * advances the cursor, then makes the comparisons noted for that step count. The first mismatch
 * ends play, and later calls just return the final state.
 */
#include "world/ReplayPlayback.h"

#include "world/GameCore.h"
#include "world/GameSession.h"
#include "world/PlaybackControls.h"

namespace KE {

ReplayPlayback::ReplayPlayback(std::shared_ptr<const Replay> replay, GameSession& session, std::ostream& log)
    : mReplay(std::move(replay)), mSession(session), mLog(log) {}

void ReplayPlayback::Begin() {
    mSession.NewGame(mReplay->header.seed);
    mSession.mUndying = mReplay->header.undying;
    if (mReplay->header.startWave > 1) mSession.StartAtWave(mReplay->header.startWave);
    mCursor = 0;
    mNextCheck = 0;
    mMatched = 0;
    mDivergedAt = -1;
    mState = State::Playing;
    mLog << "ReplayPlayback: playing a game of seed " << mReplay->header.seed << " from wave "
         << mReplay->header.startWave << ", " << mReplay->steps.size() << " steps" << std::endl;
}

void ReplayPlayback::Report(bool matched, const std::string& where) {
    if (matched) {
        ++mMatched;
        mLastLine = "Replay matches " + where;
    } else {
        mDivergedAt = mCursor;
        mState = State::Diverged;
        mLastLine = "Replay diverged at step " + std::to_string(mCursor);
    }
    mLog << "ReplayPlayback: " << mLastLine << std::endl;
}

ReplayPlayback::State ReplayPlayback::StepOnce() {
    if (mState != State::Playing) return mState;
    const Replay& r = *mReplay;
    // Only a recording without steps gets here, since playing the last step already leaves
    // Playing.
    if (mCursor >= Steps()) {
        mState = State::Finished;
        return mState;
    }
    const StepInput& input = r.steps[static_cast<std::size_t>(mCursor)];
    // Made anew for each step, so a recorded press the session does not take is gone by the next
    // one.
    PlaybackControls controls(input);
    mSession.Step(false, input.focus, input.aim, controls);
    ++mCursor;
    // Checks count steps taken, hence the cursor moves first: a check at step 120 follows the
    // input at index 119. Several checks may share a step.
    while (mState == State::Playing && mNextCheck < r.checks.size() && r.checks[mNextCheck].step == mCursor) {
        const ReplayCheck& check = r.checks[mNextCheck++];
        Report(mSession.Digest() == check.digest && mSession.World().waveNumber == check.wave,
               "at wave " + std::to_string(check.wave));
    }
    if (mState == State::Playing && mCursor == Steps()) {
        Report(mSession.Digest() == r.endDigest, "at the end (" + std::string(OutcomeName(r.outcome)) + " at wave " +
                                                     std::to_string(r.endWave) + ")");
        // Report changes the state only on a mismatch, so still Playing means the end digest
        // agreed.
        if (mState == State::Playing) mState = State::Finished;
    }
    return mState;
}

}  // namespace KE
