/*
 * Turns steps, checks and the end mark into encoder bytes that Hand passes to the file writer; the
 * header goes there directly. A check, the end or kChunkSteps steps since the last hand-over
 * trigger Hand, which restarts the count. After End further input is ignored, and Finish reports
 * an error that surfaced only while the writer completed.
 */
#include "world/ReplayRecorder.h"

#include "platform/AsyncFileWriter.h"

namespace KE {

// The writer is built from mPath, since path has already been moved from.
ReplayRecorder::ReplayRecorder(std::string path, const ReplayHeader& header, std::ostream& log)
    : mPath(std::move(path)), mLog(log), mWriter(std::make_unique<AsyncFileWriter>(mPath)) {
    mWriter->Append(ReplayEncoder::EncodeHeader(header));
}

ReplayRecorder::~ReplayRecorder() = default;

void ReplayRecorder::Step(const StepInput& input) {
    if (mEnded) return;
    mEncoder.AddStep(input);
    if (++mSinceChunk >= kChunkSteps) Hand();
}

void ReplayRecorder::Check(const ReplayCheck& check) {
    if (mEnded) return;
    mEncoder.AddCheck(check);
    Hand();
}

void ReplayRecorder::End(ReplayOutcome outcome, std::int64_t steps, int wave, std::uint64_t digest) {
    if (mEnded) return;
    mEncoder.AddEnd(outcome, steps, wave, digest);
    mEnded = true;
    Hand();
}

void ReplayRecorder::Finish() {
    mWriter->Finish();
    ReportFailure();
}

void ReplayRecorder::Hand() {
    mEncoder.Flush();
    mWriter->Append(mEncoder.TakeBytes());
    mSinceChunk = 0;
    ReportFailure();
}

void ReplayRecorder::ReportFailure() {
    // Taken on every call, but only the first error reaches the log.
    const std::string error = mWriter->TakeError();
    if (error.empty() || mFailed) return;
    mFailed = true;
    mLog << "ReplayRecorder: the game is not recorded: " << error << std::endl;
}

}  // namespace KE
