#pragma once
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "assets/TAsset.h"

namespace KE {

class Animation;

// A texture, and the factory of the sprites and animations that draw it. The caller owns
// what it asks for; the texture object stays with the AssetManager for the whole run, though
// a deferred texture's pixels come and go (the bosses' large sheets are held only around
// their waves).
class TextureAsset : public TAsset<sf::Texture> {
public:
    TextureAsset(const std::string& filename, bool smooth) : TAsset(filename), mSmooth(smooth) {}
    void LoadAsset() override;
    void LoadAsset(PakReader& reader);
    // The same load from an image decoded elsewhere (null: the file could not be read). Only
    // the texture stays: the caller drops the image once this returns.
    void LoadDecoded(const sf::Image* image);
    // Where LoadAsset reads the file from.
    static std::string DataPath(const std::string& filename) {
        return filename.compare(0, 5, "data/") == 0 ? filename : "data/" + filename;
    }

    // Null when the texture did not load (the game is then already quitting with -2).
    std::unique_ptr<sf::Sprite> GetSprite(bool centered);
    std::unique_ptr<Animation> GetAnimation(std::uint16_t frameWidth, std::uint16_t frameHeight, float originX,
                                            float originY);

    bool IsSmooth() const { return mSmooth; }

    // A load from a decoded image in strips of rows, for a picture too large to upload within
    // one frame: Begin makes the texture without pixels (false, and the failure told, when
    // there is no image or no texture), each strip uploads rows [from, to), End makes it
    // loaded. Until End the texture is not loaded and nothing may draw it.
    bool BeginStrips(const sf::Image* image);
    void UploadStrip(const sf::Image& image, unsigned from, unsigned to);
    void EndStrips();

    // Registered without its pixels: they come by a load when they are wanted.
    void Defer() { mDeferred = true; }
    // Deferred and without its pixels now: the next load brings them.
    bool WaitsForPixels() const { return mDeferred && !mLoaded; }
    // Gives a deferred texture's pixels back; it waits for a load again. The texture object
    // stays, so sprites made from it keep a valid pointer, but they must not be drawn until
    // it is loaded again: only a texture nothing shows any more is released.
    void Release();

private:
    void ReportMissing(const char* method);
    // The texture object, made once: a reload fills the same object its sprites point to.
    void Prepare();
    // Every load from the data folder: the texture object, the log line, the folder's prefix.
    void StartLoad();
    void Fail();
    bool mSmooth;
    bool mDeferred = false;
};

}  // namespace KE
