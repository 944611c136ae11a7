#include "assets/TextureStreamer.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>

#include "assets/ImageDecodeQueue.h"
#include "assets/TextureAsset.h"

namespace KE {

TextureStreamer::TextureStreamer() = default;

// The queues join their workers: a decode under way finishes before its textures go.
TextureStreamer::~TextureStreamer() = default;

bool TextureStreamer::OnItsWay(const TextureAsset& texture) const {
    if (mUpload.texture == &texture) return true;
    for (const Batch& batch : mBatches)
        for (std::size_t i = batch.next; i < batch.textures.size(); ++i)
            if (batch.textures[i] == &texture) return true;
    return false;
}

void TextureStreamer::Fetch(const std::vector<Item>& items) {
    Batch batch;
    std::vector<std::string> files;
    for (const Item& item : items) {
        if (!item.texture->WaitsForPixels() || OnItsWay(*item.texture)) continue;
        batch.textures.push_back(item.texture);
        files.push_back(item.path);
    }
    if (files.empty()) return;
    // One worker: the frames being drawn meanwhile keep the other cores. The whole batch may
    // wait decoded, so the worker never stops for the uploads.
    const std::size_t count = files.size();
    batch.queue = std::make_unique<ImageDecodeQueue>(std::move(files), 1, count);
    mBatches.push_back(std::move(batch));
}

void TextureStreamer::StartNext() {
    Batch& batch = mBatches.front();
    std::unique_ptr<sf::Image> image = batch.queue->Take(batch.next);
    TextureAsset& texture = *batch.textures[batch.next++];
    if (batch.next == batch.textures.size()) mBatches.pop_front();
    // Loaded meanwhile (asked for before its turn): the picture is not needed.
    if (!texture.WaitsForPixels() || !texture.BeginStrips(image.get())) return;
    mUpload.texture = &texture;
    mUpload.image = std::move(image);
    mUpload.nextRow = 0;
}

const TextureAsset* TextureStreamer::UploadStrip() {
    const sf::Vector2u size = mUpload.image->getSize();
    const unsigned rows = std::max(1u, kStripPixels / std::max(1u, size.x));
    const unsigned to = std::min(size.y, mUpload.nextRow + rows);
    mUpload.texture->UploadStrip(*mUpload.image, mUpload.nextRow, to);
    mUpload.nextRow = to;
    if (to < size.y) return nullptr;
    const TextureAsset* loaded = mUpload.texture;
    mUpload.texture->EndStrips();
    mUpload = Upload();
    return loaded;
}

void TextureStreamer::FinishUpload() {
    while (mUpload.texture) UploadStrip();
}

TextureStreamer::Step TextureStreamer::UploadOne() {
    Step step;
    if (!mUpload.texture) {
        if (mBatches.empty() || !mBatches.front().queue->Ready(mBatches.front().next)) return step;
        StartNext();
        step.worked = true;
        // Nothing to upload after all (a failure told, or loaded meanwhile); else the making of
        // the texture is this call's work, the strips follow.
        return step;
    }
    step.worked = true;
    step.loaded = UploadStrip();
    return step;
}

void TextureStreamer::LoadNow(TextureAsset& texture) {
    // What is under way and the batches ahead of the one holding the texture go first: their
    // pictures come in order, and whatever they hold is wanted soon anyway.
    FinishUpload();
    while (texture.WaitsForPixels() && OnItsWay(texture)) {
        StartNext();
        FinishUpload();
    }
    // Not after a failed decode: its failure has been told once already.
    if (texture.WaitsForPixels()) texture.LoadAsset();
}

}  // namespace KE
