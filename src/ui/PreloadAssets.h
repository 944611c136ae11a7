#pragma once
#include <SFML/Graphics/Sprite.hpp>
#include <memory>
#include <string>
#include <vector>

#include "ui/TScreen.h"

namespace KE {

class ImageDecodeQueue;

// The first screen: shows the "loading" picture, loads everything the menus and the game
// will ask for, so no later screen ever waits for a file, then fades to black and hands
// over to the main menu.
class PreloadAssets : public TScreen {
public:
    enum class Kind { Font, Texture, Sound, Shader };
    struct Entry {
        const char* id;
        const char* file;  // textures and most shaders relative to data/, the rest with it
        Kind kind;
        bool smooth;  // textures only
    };

    // What the menus and the game load, in loading order.
    static const std::vector<Entry>& MenuAssets();
    static const std::vector<Entry>& GameAssets();
    static constexpr const char* kLoadingId = "tex_loading_text";
    static constexpr const char* kLoadingFile = "loading.png";
    // Where the loading picture sits in the logical screen.
    static void PlaceLoadingSprite(sf::Sprite& sprite, unsigned logicalWidth, unsigned logicalHeight);
    // The image files of both tables, in loading order, as they are read from the disk.
    static std::vector<std::string> TextureFiles();

    void LoadContent() override;
    void UnloadContent() override;
    void HandleInput() override {}
    // Every window event is ignored, the close request too: loading is not interrupted.
    void HandleEvent(const sf::Event&) override {}
    void HandleGameEvent(GameEvent event) override;
    void Update() override;
    void Draw(sf::RenderWindow& window) override;

    // Null when "loading.png" did not load.
    const sf::Sprite* LoadingSprite() const { return mLoadingSprite.get(); }
    bool FadeStarted() const { return mFadeStarted; }

private:
    void LoadAll(const std::vector<Entry>& entries, ImageDecodeQueue& images, std::size_t& nextImage);
    // Drops one event waiting at the window: a key pressed while the game loads is not
    // taken as a command once the first screen is up.
    void DiscardPendingEvent();

    std::unique_ptr<sf::Sprite> mLoadingSprite;
    bool mFadeStarted = false;
};

}  // namespace KE
