#pragma once
#include <SFML/Graphics/Image.hpp>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace KE {

// Decodes image files on worker threads, in list order, a bounded number ahead of the one
// taking them; the taker (the main thread, which alone talks to GL) uploads each as it comes.
// Decoding is most of what loading a texture costs, and it needs no GL context.
class ImageDecodeQueue {
public:
    // threads 0: one per core. ahead: how many decoded images may wait untaken at most.
    ImageDecodeQueue(std::vector<std::string> files, unsigned threads, std::size_t ahead);
    ~ImageDecodeQueue();
    ImageDecodeQueue(const ImageDecodeQueue&) = delete;
    ImageDecodeQueue& operator=(const ImageDecodeQueue&) = delete;

    // The image of files[index], waiting for it if need be; null when it could not be read.
    // Indexes are taken in increasing order; the queue keeps no copy of what it hands out.
    std::unique_ptr<sf::Image> Take(std::size_t index);
    // Whether Take(index) would return at once: the file is decoded (or failed to be).
    bool Ready(std::size_t index);

    std::size_t Size() const { return mFiles.size(); }
    static unsigned DefaultThreads();

private:
    struct Slot {
        std::unique_ptr<sf::Image> image;
        bool done = false;
    };
    void Work();

    std::vector<std::string> mFiles;
    std::vector<Slot> mSlots;
    std::size_t mAhead;
    std::size_t mNext = 0;   // the next file a worker starts on
    std::size_t mTaken = 0;  // files below this were handed out
    bool mStopping = false;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<std::thread> mWorkers;
};

}  // namespace KE
