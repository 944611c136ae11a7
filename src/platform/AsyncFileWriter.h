#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace KE {

// Writes one file on a thread of its own: the main thread hands over byte chunks and never
// waits on the disk. The file is created (emptied) by the first write; chunks are appended in
// order and flushed as they come, so a game cut short keeps what was written. A failure stops
// the writing and is reported once, through TakeError, on the main thread's own schedule.
// Destroying the writer writes what is still waiting, then joins the worker.
class AsyncFileWriter {
public:
    explicit AsyncFileWriter(std::string path);
    ~AsyncFileWriter();
    AsyncFileWriter(const AsyncFileWriter&) = delete;
    AsyncFileWriter& operator=(const AsyncFileWriter&) = delete;

    void Append(std::vector<std::uint8_t> bytes);
    // Waits until everything handed over is written (or has failed).
    void Finish();
    // The first failure ("cannot create ...: No space left on device"), once; empty otherwise.
    std::string TakeError();
    const std::string& Path() const { return mPath; }

private:
    void Run();

    const std::string mPath;
    std::mutex mMutex;
    std::condition_variable mWake, mIdle;
    std::deque<std::vector<std::uint8_t>> mChunks;
    std::string mError;
    bool mErrorTaken = false;
    bool mFailed = false;
    bool mBusy = false;
    bool mStop = false;
    std::thread mThread;  // last: starts once everything it reads exists
};

}  // namespace KE
