/*
 * Decodes a list of pictures on worker threads and hands them out by index. Workers claim files in
 * list order and stay within a window that Take moves forward. One mutex guards the slots and
 * counters, and one condition variable wakes both workers and takers.
 */
#include "assets/ImageDecodeQueue.h"

#include <algorithm>

#include "assets/DecodedImages.h"

namespace KE {

unsigned ImageDecodeQueue::DefaultThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// The window is at least 1, or Take would wait for a file that no worker may claim. With ahead 2,
// files 0 and 1 are decoded, and file 2 starts once file 0 is asked for and taken.
ImageDecodeQueue::ImageDecodeQueue(std::vector<std::string> files, unsigned threads, std::size_t ahead)
    : mFiles(std::move(files)), mSlots(mFiles.size()), mAhead(std::max<std::size_t>(ahead, 1)) {
    if (threads == 0) threads = DefaultThreads();
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, mFiles.size()));
    for (unsigned i = 0; i < threads; ++i) mWorkers.emplace_back([this] { Work(); });
}

ImageDecodeQueue::~ImageDecodeQueue() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    for (std::thread& worker : mWorkers) worker.join();
}

void ImageDecodeQueue::Work() {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        // Decoded images cost memory until they are taken: only so many run ahead.
        mChanged.wait(lock, [this] { return mStopping || mNext >= mFiles.size() || mNext < mTaken + mAhead; });
        if (mStopping || mNext >= mFiles.size()) return;
        const std::size_t index = mNext++;
        // The index was claimed under the lock, so the slow decode can run without it and no file
        // is decoded twice.
        lock.unlock();
        auto image = std::make_unique<sf::Image>();
        if (!DecodedImages::Load(mFiles[index], *image)) image.reset();
        lock.lock();
        mSlots[index].image = std::move(image);
        mSlots[index].done = true;
        mChanged.notify_all();
    }
}

std::unique_ptr<sf::Image> ImageDecodeQueue::Take(std::size_t index) {
    std::unique_lock<std::mutex> lock(mMutex);
    if (index >= mSlots.size()) return nullptr;
    if (mWorkers.empty()) {
        // No workers (an empty list never gets here): decode on the caller's thread.
        lock.unlock();
        auto image = std::make_unique<sf::Image>();
        return DecodedImages::Load(mFiles[index], *image) ? std::move(image) : nullptr;
    }
    // Files skipped over are never waited for: let the workers move on to this one.
    mTaken = std::max(mTaken, index);
    mChanged.notify_all();
    // A failed decode is also marked done, so this ends and returns null. Taking an index again
    // returns null too, its image having moved out.
    mChanged.wait(lock, [&] { return mSlots[index].done; });
    mTaken = std::max(mTaken, index + 1);
    std::unique_ptr<sf::Image> image = std::move(mSlots[index].image);
    mChanged.notify_all();
    return image;
}

bool ImageDecodeQueue::Ready(std::size_t index) {
    std::lock_guard<std::mutex> lock(mMutex);
    // Without workers Take decodes on the spot, so it has nothing to wait for.
    return index < mSlots.size() && (mWorkers.empty() || mSlots[index].done);
}

}  // namespace KE
