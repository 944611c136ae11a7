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
// what it asks for; the texture stays with the AssetManager for the whole run.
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

private:
    void ReportMissing(const char* method);
    bool mSmooth;
};

}  // namespace KE
