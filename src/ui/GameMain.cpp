#include "ui/GameMain.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "assets/Animation.h"
#include "assets/AssetManager.h"
#include "base/LaunchOptions.h"
#include "ui/ScreenHost.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "platform/InputManager.h"
#include "ui/ScreenManager.h"
#include "world/bullets/BulletBase.h"
#include "world/enemies/EnemyBase.h"
#include "world/items/DropItem.h"
#include "world/particles/EnemyExplosionSystem.h"
#include "world/Player.h"
#include "world/GameEvent.h"
#include "platform/InputState.h"
#include "ui/DeviceControls.h"
#include "ui/GameHud.h"
#include "world/GameSession.h"
#include "render/GlowRenderer.h"

namespace KE {

namespace {
// The content of the game screen: textures (smooth or not), sounds, in loading order.
struct TextureEntry {
    const char* id;
    const char* file;
    bool smooth;
};
constexpr TextureEntry kTextures[] = {
    {"tex_bg", "background.png", true},          {"tex_ship", "pacman.png", true},
    {"tex_nova", "novawave.png", true},          {"tex_flare", "flare.png", true},
    {"tex_chargebutton", "player_charge.png", true}, {"tex_playerlife", "player_lifenode.png", true},
    {"tex_powerup_screen", "powerup.png", false}, {"tex_deathscreen", "deathscreen.png", false},
    {"tex_victoryscreen", "victory.png", false},  {"enemy_basic", "enemy_basic.png", true},
    {"enemy_heavy", "enemy_heavy.png", true},     {"enemy_sniper", "enemy_sniper.png", true},
    {"enemy_kamikaze", "enemy_blodge.png", true}, {"enemy_ricochet", "enemy_ricochet.png", true},
    {"enemy_homing", "enemy_homing.png", true},   {"enemy_volatile", "enemy_volatile.png", true},
    {"enemy_boss_1", "enemy_boss1.png", true},    {"enemy_boss_2", "enemy_boss2.png", true},
    {"enemy_boss_2_charge", "boss2_charge.png", true}, {"enemy_boss_3", "enemy_boss3.png", true},
    {"enemy_boss_4", "enemy_boss4.png", true},    {"boss_4_smoke", "boss4_smoke.png", true},
    {"boss_4_laser", "boss4_laser.png", true},    {"tex_shield_regen", "item_shieldregen.png", true},
};
struct SoundEntry {
    const char* id;
    const char* file;
};
constexpr SoundEntry kSounds[] = {
    {"snd_flak", "data/flak.wav"},
    {"snd_player_laser", "data/playerlaser.wav"},
    {"snd_boss1_gatling", "data/boss1_gatling.wav"},
    {"snd_boss2_charge", "data/boss2_charge.wav"},
    {"snd_boss2_chargehit", "data/boss2_chargehit.wav"},
    {"snd_boss3_cannon", "data/boss3_cannon.wav"},
    {"snd_boss4_cannon", "data/boss4_cannon.wav"},
    {"snd_boss4_charge", "data/boss4_charge.wav"},
    {"snd_boss_death", "data/boss_death.wav"},
    {"snd_bignova", "data/bignova.wav"},
    {"snd_homing_bomb", "data/homing_explosion.wav"},
    {"snd_sniper", "data/sniper.wav"},
    {"snd_pickup", "data/itempickup.wav"},
    {"snd_exp1", "data/explosion1.wav"},
    {"snd_exp2", "data/explosion2.wav"},
    {"snd_exp3", "data/explosion1.wav"},
};

}  // namespace

GameMain::GameMain() : mHud(std::make_unique<GameHud>(*this)) {}

GameMain::~GameMain() = default;

void GameMain::LoadContent() {
    mHost->Log() << "GameArcade::LoadContent() Loading content..." << std::endl;
    mHost->SetQuitOnEscape(false);
    mGameCore = mHost->World();
    AssetManager& assets = *mAssetManager;
    FontAsset* font = assets.LoadFont("font_upheaval", "data/upheaval.ttf");
    mFont = font && font->IsLoaded() ? font->GetAsset() : nullptr;
    for (const TextureEntry& entry : kTextures) assets.LoadTexture(entry.id, entry.file, entry.smooth);
    for (const SoundEntry& entry : kSounds) assets.LoadSound(entry.id, entry.file);
    mPartialFade = assets.LoadShader("shader_partialfade", "partialfade.fx");

    auto sprite = [&](const char* id, bool centred) -> std::unique_ptr<sf::Sprite> {
        TextureAsset* texture = assets.GetTexture(id);
        return texture ? texture->GetSprite(centred) : nullptr;
    };
    mBackground = sprite("tex_bg", false);
    mNovaSprite = sprite("tex_nova", true);
    mFlareSprite = sprite("tex_flare", true);
    mChargeButton = sprite("tex_chargebutton", true);
    mLifeNode = sprite("tex_playerlife", true);
    mPowerupScreen = sprite("tex_powerup_screen", true);
    mDeathScreen = sprite("tex_deathscreen", true);
    mVictoryScreen = sprite("tex_victoryscreen", true);
    if (mBackground) {
        if (mHost->LogicalWidth() == 1600) mBackground->setScale(0.8333333f, 0.8333333f);
        if (mHost->LogicalHeight() == 900) mBackground->setPosition(0.0f, -50.0f);
    }

    std::unique_ptr<Animation> ship;
    if (TextureAsset* texture = assets.GetTexture("tex_ship")) ship = texture->GetAnimation(120, 120, 60.0f, 60.0f);
    if (ship) {
        ship->AddAnimation("idle", 0, 0, 100, false);
        ship->AddAnimation("open", 1, 12, 17, false, "open_idle");
        ship->AddAnimation("open_idle", 12, 12, 100, true);
        ship->AddAnimation("close", 13, 24, 22, false, "idle");
    }
    if (!mGameCore->thePlayer) mGameCore->InitPlayer(std::move(ship));
    mPlayer = mGameCore->thePlayer.get();
    mSession = std::make_unique<GameSession>(*mGameCore);
    mSession->Attach();
    mGlowRenderer = &mGameCore->glowRenderer;
    mHost->Log() << "GameArcade::LoadContent() Content loaded" << std::endl;
}

void GameMain::UnloadContent() { mHost->Log() << "GameArcade::UnloadContent() Unloading content" << std::endl; }

void GameMain::OnActivate() {
    const LaunchOptions& options = mHost->Options();
    const std::uint32_t seed =
        options.seedGiven ? options.seed : static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
    mSession->NewGame(seed);
    mHost->Log() << "GameArcade::OnActivate() Starting a new game with seed " << seed << std::endl;
    // The start wave of the command line serves the first game of the run only.
    if (options.play && options.startWave > 1 && !mStartWaveUsed) mSession->StartAtWave(options.startWave);
    mStartWaveUsed = true;
}

const InputState& GameMain::Input() const { return *mHost->HeldInput(); }

bool GameMain::Paused() const { return IsGamePaused(); }

bool GameMain::HasFocus() const { return mHost->WindowActive(); }

void GameMain::Pause() {
    if (!mScreenManager->FindScreen("game_pause")) return;
    mScreenManager->SetScreenAcceptsInput("game_main", false);
    mScreenManager->ActivateScreen("game_pause", true);
}

void GameMain::LeaveToMenu() {
    mSession->ClearLeaveRequest();
    SetGamePaused(false);
    mGameCore->Clear();
    mScreenManager->DeactivateScreen(this);
    mScreenManager->ActivateScreen("menu_main", true);
}

void GameMain::HandleInput() {
    if (mInputManager->ConsumeKey(sf::Keyboard::Escape)) {
        Pause();
        return;
    }
    DeviceControls controls(*mInputManager, Input());
    mSession->Control(controls);
    if (mSession->LeaveRequested()) LeaveToMenu();
}

void GameMain::HandleGameEvent(int code) {
    if (code == GameEvent::kBossDestroyed) mSession->OnBossDestroyed();
}

void GameMain::Update() {
    const bool focus = HasFocus();
    if (!focus && !Paused()) Pause();
    mSession->Step(Paused(), focus, Input().AimPoint());
    if (mSession->LeaveRequested()) LeaveToMenu();
}

std::uint64_t GameMain::Digest() const { return mSession->Digest(); }

int GameMain::Checkpoint() const { return mSession->Checkpoint(); }

void GameMain::HandleEvent(const sf::Event& event) {
    if (event.type == sf::Event::Closed) mHost->Window().close();
}

void GameMain::DrawNovaAndFlare() {
    const GameSession& session = *mSession;
    sf::RenderWindow& window = mHost->Window();
    if (session.mNovaActive && mNovaSprite) {
        const float k = (GameSession::kNovaMaxRadius - session.mNovaRadius) / GameSession::kNovaMaxRadius;
        mNovaSprite->setPosition(session.mNovaCentreX, session.mNovaCentreY);
        mNovaSprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(Clamp(k, 0, 1) * 190.0f)));
        mNovaSprite->setScale(session.mNovaRadius / 100.0f, session.mNovaRadius / 100.0f);
        window.draw(*mNovaSprite, sf::RenderStates(sf::BlendAdd));
        mNovaSprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(Clamp(k, 0, 1) * 240.0f)));
        mNovaSprite->setScale(session.mNovaRadius / 105.0f, session.mNovaRadius / 105.0f);
        window.draw(*mNovaSprite, sf::RenderStates(sf::BlendAdd));
        mGlowRenderer->Draw(session.mNovaCentreX, session.mNovaCentreY, session.mNovaRadius / 120.0f * 750.0f, 0.67f * k, 0.4f * k, 0.35f * k,
                            1.0f, 1.0f, 0.0f);
    }
    if (session.mFlash > 0.0f && mFlareSprite) {
        const float s = std::min(7.0f * session.mNovaRadius * 1.5f / 150.0f * session.mFlash / 100.0f, 5.0f);
        mFlareSprite->setPosition(session.mNovaCentreX, session.mNovaCentreY);
        mFlareSprite->setScale(s, s);
        window.draw(*mFlareSprite, sf::RenderStates(sf::BlendAdd));
    }
}

void GameMain::Draw(sf::RenderWindow& window) {
    GameCore& g = *mGameCore;
    const GameSession& session = *mSession;
    mGlowRenderer->SetTarget(&window);
    mGlowRenderer->BeginSoftLights();
    // The corner lights lie still over the whole arena: painted into the kept background they
    // cost nothing per frame. Under a shaken view the background is drawn straight, and they
    // go into the frame's light layer instead.
    const int shimmer = mHud->CornerShimmer();
    const bool cornersLit =
        mBackground && mBackdrop.Draw(window, *mBackground, shimmer,
                                      [this, shimmer](sf::RenderTarget& target) { mHud->DrawCornerGlows(target, shimmer); });
    for (const auto& item : g.dropItems) item->Draw(window);
    g.DrawEnemies(window);
    if (mPlayer->health > 0.0f && session.mIntroDone)
        mPlayer->Draw(window, g.whiterShader && g.whiterShader->IsLoaded() ? g.whiterShader->GetAsset() : nullptr);
    BulletBase::DrawBullets(g.bullets, window);
    DrawNovaAndFlare();
    if (session.mIntroDone && !session.mDead) mGlowRenderer->Draw(mPlayer->x, mPlayer->y, 60.0f, 0.31f, 0.25f, 0.0f, 1.0f, 1.0f, 0.0f);
    if (g.explosionSystem) g.explosionSystem->Draw();
    g.DrawGlows(window);
    g.ApplyShockwaves(window);
    if (!cornersLit) mHud->DrawCornerGlows(window, shimmer);
    mGlowRenderer->EndSoftLights(window);
    g.DrawMessage(window);
    mHud->DrawOverlay(window);
    g.DrawEnemyArrows(window);
}

}  // namespace KE
