#pragma once
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Timer.h"
#include "ui/TScreen.h"
#include "render/BackdropCache.h"

namespace KE {

class GameCore;
class GameHud;
class GameSession;
class GlowRenderer;
class InputState;
class Player;
class ShaderAsset;
class SoundAsset;

// The playing screen ("game_main"): loads the game's content, reads the controls, hands them
// to the game session that drives the world one fixed step at a time, and draws it all; it
// pauses and goes back to the menu. Its log lines call it "GameArcade".
class GameMain : public TScreen {
public:
    GameMain();
    ~GameMain() override;

    void LoadContent() override;
    void UnloadContent() override;
    void HandleInput() override;
    void HandleEvent(const sf::Event& event) override;
    void HandleGameEvent(int code) override;
    void Update() override;
    void Draw(sf::RenderWindow& window) override;
    void OnActivate() override;

    // The game in progress: its rules and state (tests and the headless runner reach in).
    GameSession& Session() { return *mSession; }
    const GameSession& Session() const { return *mSession; }
    // The last boss wave beaten (0 before the first): a lost life continues after it.
    int Checkpoint() const;
    // A fingerprint of the game in progress (the world and this screen's state).
    std::uint64_t Digest() const;

    // Content.
    const sf::Font* mFont = nullptr;
    std::unique_ptr<sf::Sprite> mBackground;
    BackdropCache mBackdrop;
    std::unique_ptr<sf::Sprite> mNovaSprite, mFlareSprite, mChargeButton, mLifeNode;
    std::unique_ptr<sf::Sprite> mPowerupScreen, mDeathScreen, mVictoryScreen;
    ShaderAsset* mPartialFade = nullptr;
    Player* mPlayer = nullptr;
    GlowRenderer* mGlowRenderer = nullptr;
    GameCore* mGameCore = nullptr;

    // What is drawn over the world (tests draw it alone and read its kept gauges).
    GameHud& Hud() { return *mHud; }

private:
    void LeaveToMenu();
    void Pause();
    bool Paused() const;
    bool HasFocus() const;
    const InputState& Input() const;
    void DrawNovaAndFlare();

    std::unique_ptr<GameHud> mHud;
    std::unique_ptr<GameSession> mSession;
    bool mStartWaveUsed = false;
};

}  // namespace KE
