/*
 * Reads pictures from disk, either directly or through a process-wide store of earlier decodes.
 * With sharing on, the file is still read in full each time, because its size and hash form the
 * key; only the decoding is saved.
 */
#include "assets/DecodedImages.h"

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

namespace KE {

namespace {
std::atomic<bool> gShared{false};

struct Shared {
    std::mutex mutex;
    // (size, hash of the bytes) -> the decoded picture
    std::map<std::pair<std::size_t, std::size_t>, sf::Image> images;
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}
}  // namespace

void DecodedImages::ShareDecodes(bool on) { gShared = on; }

bool DecodedImages::Load(const std::string& path, sf::Image& image) {
    if (!gShared) return image.loadFromFile(path);
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::pair<std::size_t, std::size_t> key(bytes.size(), std::hash<std::string_view>()(bytes));
    Shared& shared = TheShared();
    {
        // The lock covers the lookup and the copy but not the decode below, so threads can decode
        // different pictures at once. If two decode the same bytes, emplace keeps the first result
        // and both callers still get their picture.
        std::lock_guard<std::mutex> lock(shared.mutex);
        const auto it = shared.images.find(key);
        if (it != shared.images.end()) {
            image = it->second;
            return true;
        }
    }
    sf::Image decoded;
    if (bytes.empty() || !decoded.loadFromMemory(bytes.data(), bytes.size())) return false;
    image = decoded;
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.images.emplace(key, std::move(decoded));
    return true;
}

}  // namespace KE
