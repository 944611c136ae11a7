#pragma once
#include <SFML/Graphics.hpp>
#include <deque>
#include <string>

#include "render/OutlinedTextBatch.h"
#include "world/GameEvent.h"
#include "base/TimeSource.h"

namespace KE {

class ScreenHost;
class ScreenManager;
class AssetManager;
class InputManager;
class ConfigManager;
class ParticleManager;
class MusicPlayer;

// A screen of the game (preload, menus, game, pause). The ScreenManager owns the screens
// and the Core's loop drives the active ones in registration order.
class TScreen {
public:
    TScreen() = default;
    virtual ~TScreen() = default;
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    virtual void LoadContent() = 0;
    virtual void UnloadContent() = 0;
    virtual void HandleInput() = 0;
    virtual void HandleEvent(const sf::Event& event) = 0;
    virtual void HandleGameEvent(GameEvent event) { (void)event; }
    virtual void Update() = 0;
    virtual void Draw(sf::RenderWindow& window) = 0;
    virtual void OnResolutionChanged() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // The display is gone and the process is about to end: save what must not be lost, without
    // drawing or touching the window.
    virtual void OnDisplayLost() {}

    // Starts the screen's own fade-in (advanced by the main loop, read through mFadeFraction).
    void StartScreenFade();
    // One step of the screen fade; the main loop calls it while mFadeMoving.
    void AdvanceScreenFade();

    void DrawOutlinedText(const sf::Font& font, const std::string& text, const sf::Color& color,
                          const sf::Color& outline, int radius, float rotation, bool bold,
                          unsigned size, float x, float y, float ox, float oy);
    void DrawOutlinedTextTo(sf::RenderTarget& target, const sf::Font& font, const std::string& text,
                            const sf::Color& color, const sf::Color& outline, int radius, float rotation, bool bold,
                            unsigned size, float x, float y, float ox, float oy);
    void DrawOutlinedText(const sf::Font& font, const std::string& text, const sf::Color& color,
                          const sf::Color& outline, int radius, float rotation, unsigned size,
                          float x, float y, float ox, float oy) {
        DrawOutlinedText(font, text, color, outline, radius, rotation, false, size, x, y, ox, oy);
    }

    // Milliseconds since the last activation.
    std::int64_t ActivationMillis() const { return mActivationClock.ElapsedMillis(); }

    ScreenHost* mHost = nullptr;
    ScreenManager* mScreenManager = nullptr;
    AssetManager* mAssetManager = nullptr;
    InputManager* mInputManager = nullptr;
    ConfigManager* mConfigManager = nullptr;
    ParticleManager* mParticleManager = nullptr;
    std::deque<GameEvent>* mGameEvents = nullptr;
    MusicPlayer* mMusicPlayer = nullptr;
    float mStepSeconds = 1.0f / 120.0f;
    // Seconds × 5 of active time; a double so it keeps advancing however long a screen runs.
    double mRunningTime = 0.0;
    GameClock mActivationClock;
    std::string mId;
    bool mActive = false;
    bool mLoaded = false;
    bool mAcceptsInput = false;
    float mFadeValue = 100.0f;
    float mFadeFraction = 1.0f;
    bool mFadeMoving = false;

private:
    OutlinedTextBatch mOutlinedText;
};

}  // namespace KE
