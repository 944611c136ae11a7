#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "world/ReplayEncoder.h"

namespace KE {

class AsyncFileWriter;

// Records one game into a replay file while it is played: the header at once, the steps'
// input as it comes, in chunks a few seconds apart, the checks at once, the end when the game
// ends. The disk is a worker thread's business, so recording costs a frame nothing; a file that
// cannot be written is one log line, and the game goes on unrecorded.
class ReplayRecorder {
public:
    // Steps between two chunks handed to the writer (5 s of play).
    static constexpr std::int64_t kChunkSteps = 600;

    ReplayRecorder(std::string path, const ReplayHeader& header, std::ostream& log);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void Step(const StepInput& input);
    void Check(const ReplayCheck& check);
    // The game's end; the file is complete once the writer is done (Finish waits for that).
    void End(ReplayOutcome outcome, std::int64_t steps, int wave, std::uint64_t digest);
    void Finish();

    bool Ended() const { return mEnded; }
    const std::string& Path() const { return mPath; }

private:
    void Hand();
    void ReportFailure();

    std::string mPath;
    std::ostream& mLog;
    ReplayEncoder mEncoder;
    std::unique_ptr<AsyncFileWriter> mWriter;
    std::int64_t mSinceChunk = 0;
    bool mEnded = false;
    bool mFailed = false;
};

}  // namespace KE
