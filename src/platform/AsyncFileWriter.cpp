/*
 * Passes byte chunks from the caller to a worker thread through a queue guarded by one mutex.
 * Append wakes the worker through mWake, and the worker reports an empty queue through mIdle,
 * which Finish waits on. The file is opened, written and closed by the worker alone.
 */
#include "platform/AsyncFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace KE {

AsyncFileWriter::AsyncFileWriter(std::string path) : mPath(std::move(path)), mThread([this] { Run(); }) {}

AsyncFileWriter::~AsyncFileWriter() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    mThread.join();
}

void AsyncFileWriter::Append(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mFailed) return;  // nothing more can reach the file
        mChunks.push_back(std::move(bytes));
    }
    mWake.notify_all();
}

void AsyncFileWriter::Finish() {
    std::unique_lock<std::mutex> lock(mMutex);
    // The chunk being written has already left the queue, so mBusy is needed to keep Finish
    // waiting for it.
    mIdle.wait(lock, [this] { return mChunks.empty() && !mBusy; });
}

std::string AsyncFileWriter::TakeError() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mError.empty() || mErrorTaken) return std::string();
    mErrorTaken = true;
    return mError;
}

void AsyncFileWriter::Run() {
    std::FILE* file = nullptr;
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        // A stop request does not end the loop while chunks remain; they are written first.
        mWake.wait(lock, [this] { return mStop || !mChunks.empty(); });
        if (mChunks.empty()) break;  // stopping with nothing left
        std::vector<std::uint8_t> chunk = std::move(mChunks.front());
        mChunks.pop_front();
        mBusy = true;
        // The disk work runs without the lock, so Append does not wait for it.
        lock.unlock();

        std::string error;
        if (!file) {
            file = std::fopen(mPath.c_str(), "wb");
            if (!file) error = "cannot create " + mPath + ": " + std::strerror(errno);
        }
        if (file && (std::fwrite(chunk.data(), 1, chunk.size(), file) != chunk.size() || std::fflush(file) != 0))
            error = "cannot write " + mPath + ": " + std::strerror(errno);

        lock.lock();
        mBusy = false;
        if (!error.empty() && !mFailed) {
            mFailed = true;
            mError = error;
            // Dropping the waiting chunks lets Finish return after a failure.
            mChunks.clear();
        }
        if (mChunks.empty()) mIdle.notify_all();
    }
    mBusy = false;
    mIdle.notify_all();
    lock.unlock();
    if (file) std::fclose(file);
}

}  // namespace KE
