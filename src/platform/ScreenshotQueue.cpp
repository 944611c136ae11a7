/*
 * Passes pictures to one worker thread through a queue guarded by mMutex, and the worker's log
 * text back under the same lock. The worker releases the lock while it saves, so Push does not
 * wait for encoding or disk.
 */
#include "platform/ScreenshotQueue.h"

#include <sstream>

namespace KE {

ScreenshotQueue::ScreenshotQueue(std::ostream& log, GamePaths paths, ScreenshotWriter::FileWriter writer)
    : mLog(log), mPaths(std::move(paths)), mWriter(std::move(writer)), mThread([this] { Run(); }) {}

ScreenshotQueue::~ScreenshotQueue() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    mThread.join();
    FlushLog();
}

void ScreenshotQueue::Push(std::shared_ptr<const sf::Image> picture, int copies) {
    if (!picture || copies <= 0) return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // The copies share one image; only the pointer is repeated.
        for (int i = 0; i < copies; ++i) mPictures.push_back(picture);
    }
    mWake.notify_one();
}

void ScreenshotQueue::FlushLog() {
    std::string lines;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Swapping keeps the lock short, as the stream is written after its release.
        lines.swap(mWorkerLog);
    }
    if (!lines.empty()) mLog << lines << std::flush;
}

void ScreenshotQueue::Finish() {
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // mBusy accounts for the picture already taken off the queue but still being saved.
        mIdle.wait(lock, [this] { return mPictures.empty() && !mBusy; });
    }
    FlushLog();
}

void ScreenshotQueue::Run() {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        // Asked to stop, the worker still saves what was pressed for.
        mWake.wait(lock, [this] { return mStop || !mPictures.empty(); });
        // The wait has ended with nothing queued, so mStop must be set.
        if (mPictures.empty()) return;
        const std::shared_ptr<const sf::Image> picture = std::move(mPictures.front());
        mPictures.pop_front();
        mBusy = true;
        lock.unlock();
        std::ostringstream log;
        ScreenshotWriter(log, mPaths, mWriter).Save(*picture);
        lock.lock();
        mWorkerLog += log.str();
        mBusy = false;
        if (mPictures.empty()) mIdle.notify_all();
    }
}

}  // namespace KE
