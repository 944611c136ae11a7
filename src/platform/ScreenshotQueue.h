#pragma once
#include <SFML/Graphics/Image.hpp>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "platform/ScreenshotWriter.h"

namespace KE {

// Saves screenshots on a thread of its own, in the order they were taken, so encoding and
// writing a picture never holds up a frame. The main thread hands over pictures and, once a
// frame, the worker's log lines (the log itself is only ever written by the main thread).
// Destroying the queue saves whatever is still waiting, then joins the worker.
class ScreenshotQueue {
public:
    ScreenshotQueue(std::ostream& log, GamePaths paths, ScreenshotWriter::FileWriter writer = ScreenshotWriter::WriteNewFile);
    ~ScreenshotQueue();
    ScreenshotQueue(const ScreenshotQueue&) = delete;
    ScreenshotQueue& operator=(const ScreenshotQueue&) = delete;

    // One file per copy: several presses seen in one frame each get that frame.
    void Push(std::shared_ptr<const sf::Image> picture, int copies = 1);
    // Writes the worker's log lines into the log; main thread only.
    void FlushLog();
    // Waits until every picture handed over is saved (or failed), then flushes the log.
    void Finish();

private:
    void Run();

    std::ostream& mLog;
    // The worker keeps a copy of its own: nothing it reads is shared with the main thread.
    const GamePaths mPaths;
    ScreenshotWriter::FileWriter mWriter;
    std::mutex mMutex;
    std::condition_variable mWake, mIdle;
    std::deque<std::shared_ptr<const sf::Image>> mPictures;
    std::string mWorkerLog;
    bool mBusy = false;
    bool mStop = false;
    std::thread mThread;  // last: starts once everything it reads exists
};

}  // namespace KE
