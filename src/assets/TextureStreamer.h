#pragma once
#include <cstddef>
#include <SFML/Graphics/Image.hpp>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace KE {

class ImageDecodeQueue;
class TextureAsset;

// Brings deferred textures in while a game runs. Their files are decoded on a worker thread
// of their own; the thread that owns GL makes each texture in one frame and copies its rows
// in strips over the next ones, so no frame waits for a decode and a large picture's copy
// is spread out. (Making the texture is what remains in one frame: on a software renderer
// that is the driver's first touch of the new memory, 40-50 ms for a 12 MB sheet on the
// development machine, while each strip's copy takes under a tenth of a millisecond.) A
// texture asked for before its picture is in is loaded at once, from its decode when one
// is under way.
class TextureStreamer {
public:
    struct Item {
        TextureAsset* texture;
        std::string path;  // the file as it is read from the disk
    };

    TextureStreamer();
    ~TextureStreamer();
    TextureStreamer(const TextureStreamer&) = delete;
    TextureStreamer& operator=(const TextureStreamer&) = delete;

    // Starts decoding the items' files, in order, on one worker thread (items already on their
    // way or loaded are skipped).
    void Fetch(const std::vector<Item>& items);
    // What one call of UploadOne did.
    struct Step {
        bool worked = false;                  // a texture made, a strip uploaded, or a failure told
        const TextureAsset* loaded = nullptr;  // the texture that strip completed
    };
    // Uploads one strip of the oldest decoded picture, if it is ready.
    Step UploadOne();
    // Nothing being uploaded and nothing asked for: UploadOne would find no work.
    bool Idle() const { return !mUpload.texture && mBatches.empty(); }
    // Rows of a strip: about this many pixels (1 MiB), a few milliseconds of upload.
    static constexpr unsigned kStripPixels = 256 * 1024;
    // Loads texture now: from its decode, waited for, when one is under way, else from its file.
    void LoadNow(TextureAsset& texture);
    bool OnItsWay(const TextureAsset& texture) const;

private:
    struct Batch {
        std::vector<TextureAsset*> textures;
        std::unique_ptr<ImageDecodeQueue> queue;
        std::size_t next = 0;  // the first texture not yet uploaded
    };
    // A picture being uploaded in strips.
    struct Upload {
        TextureAsset* texture = nullptr;
        std::unique_ptr<sf::Image> image;
        unsigned nextRow = 0;
    };
    // Takes the next picture of the oldest batch (waiting for it) and starts its upload.
    void StartNext();
    // Uploads the next strip of the picture under way; at its last, the texture is loaded
    // and returned.
    const TextureAsset* UploadStrip();
    // The picture under way, every strip of it.
    void FinishUpload();

    std::deque<Batch> mBatches;
    Upload mUpload;
};

}  // namespace KE
