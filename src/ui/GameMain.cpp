#include "ui/GameMain.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

#include <boost/filesystem.hpp>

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
#include "world/ParticleManager.h"
#include "world/Player.h"
#include "world/GameEvent.h"
#include "platform/InputState.h"
#include "ui/DeviceControls.h"
#include "ui/GameHud.h"
#include "ui/PlayHints.h"
#include "world/GameSession.h"
#include "render/GlowBatch.h"
#include "ui/BossSheets.h"
#include "render/GlowRenderer.h"
#include "base/ConfigManager.h"
#include "base/GamePaths.h"
#include "base/ReplayFolder.h"
#include "world/RecordingControls.h"
#include "world/ReplayPlayback.h"
#include "world/ReplayRecorder.h"
#include "world/ScoreTable.h"

namespace KE {

namespace {
// The content of the game screen: textures (smooth or not), sounds, in loading order. The
// bosses' sheets come and go with their waves (BossSheets).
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
    {"enemy_boss_2_charge", "boss2_charge.png", true}, {"tex_shield_regen", "item_shieldregen.png", true},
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

// The controls of a step in which the game takes no input (the guard after activation, the
// pause menu's hand-over): nothing held, nothing pressed.
class NoControls : public ShipControls {
public:
    bool Held(ShipControl) const override { return false; }
    bool Take(ShipControl) override { return false; }
};

constexpr int kMaxPlaybackSpeed = 8;
// How far ahead of the ship the pad's aim stick puts the aim point: far enough that the ship's
// turn toward it reads as the stick's direction wherever the ship sits.
constexpr float kPadAimReach = 240.0f;
constexpr float kPlaybackBarLeft = 24.0f;
constexpr float kPlaybackBarTop = 30.0f;

}  // namespace

GameMain::GameMain() : mHud(std::make_unique<GameHud>(*this)), mHints(std::make_unique<PlayHints>()) {}

GameMain::~GameMain() = default;

void GameMain::LoadContent() {
    mHost->Log() << "GameArcade::LoadContent() Loading content..." << std::endl;
    mHost->SetQuitOnEscape(false);
    mGameCore = mHost->World();
    AssetManager& assets = *mAssetManager;
    FontAsset* font = assets.LoadFont("font_upheaval", "data/upheaval.ttf");
    mFont = font && font->IsLoaded() ? font->GetAsset() : nullptr;
    for (const TextureEntry& entry : kTextures) assets.LoadTexture(entry.id, entry.file, entry.smooth);
    BossSheets::Register(assets);
    mBossSheets = std::make_unique<BossSheets>(assets);
    for (const SoundEntry& entry : kSounds) assets.LoadSound(entry.id, entry.file);
    mPartialFade = assets.LoadShader("shader_partialfade", "partialfade.fx");

    auto sprite = [&](const char* id, bool centred) -> std::unique_ptr<sf::Sprite> {
        TextureAsset* texture = assets.GetTexture(id);
        return texture ? texture->GetSprite(centred) : nullptr;
    };
    mBackground = sprite("tex_bg", false);
    PlaceBackground();
    mNovaSprite = sprite("tex_nova", true);
    mFlareSprite = sprite("tex_flare", true);
    mChargeButton = sprite("tex_chargebutton", true);
    mLifeNode = sprite("tex_playerlife", true);
    mPowerupScreen = sprite("tex_powerup_screen", true);
    mDeathScreen = sprite("tex_deathscreen", true);
    mVictoryScreen = sprite("tex_victoryscreen", true);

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

void GameMain::UnloadContent() {
    // The window closed during a game: it ends as a quit, and its replay is complete.
    if (mActive) EndAsQuit();
    mHost->Log() << "GameArcade::UnloadContent() Unloading content" << std::endl;
}

void GameMain::PlaceBackground() {
    if (!mBackground) return;
    const bool large = mHost->LogicalWidth() == 1600;
    mBackground->setScale(large ? 0.8333333f : 1.0f, large ? 0.8333333f : 1.0f);
    mBackground->setPosition(0.0f, mHost->LogicalHeight() == 900 ? -50.0f : 0.0f);
}

void GameMain::OnActivate() {
    mFinishedRecorder.reset();  // long done writing by now
    mFirstFrameDrawn = false;
    mPlaybackSpeed = 1;
    mPlaybackPaused = false;
    if (!mStartReplayUsed && mHost->StartReplay()) QueueReplay(mHost->StartReplay(), std::string());
    mStartReplayUsed = true;
    if (mQueuedReplay) {
        // The recorded game runs in the arena it was played in, drawn to fit this window.
        mLiveArena = sf::Vector2u(mHost->LogicalWidth(), mHost->LogicalHeight());
        mHost->UseLogicalSize(mQueuedReplay->header.arenaWidth, mQueuedReplay->header.arenaHeight);
        PlaceBackground();
        mHints->Begin(false);  // the recorded player needs no telling
        mPlayback = std::make_unique<ReplayPlayback>(std::move(mQueuedReplay), *mSession, mHost->Log());
        mPlaybackReturnTo = std::move(mReplayReturnTo);
        mQueuedReplay.reset();
        mPlayback->Begin();
        return;
    }
    mResultTaken = false;
    mNewBestRank = 0;
    const LaunchOptions& options = mHost->Options();
    const std::uint32_t seed =
        options.seedGiven ? options.seed : static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
    mSession->NewGame(seed);
    mHints->Begin(PlayHints::Wanted(*mConfigManager));
    mHost->Log() << "GameArcade::OnActivate() Starting a new game with seed " << seed << std::endl;
    // The start wave of the command line serves the first game of the run only.
    if (options.play && options.startWave > 1 && !mStartWaveUsed) mSession->StartAtWave(options.startWave);
    mStartWaveUsed = true;
}

void GameMain::OnDeactivate() {
    // Left through the pause menu (or the program is closing): the game ends as a quit.
    EndAsQuit();
    EndPlayback();
    // Nothing of the game stays behind in the menu, nor shows at the start of the next one.
    mGameCore->Clear();
    if (mParticleManager) mParticleManager->Clear();
    if (mBossSheets) mBossSheets->ReleaseAll();
}

void GameMain::OnDisplayLost() {
    // The window went with the X connection: the game ends as a quit, as a closed window's
    // does, and its replay and best-game entry reach the disk before the process ends.
    if (!mActive) return;
    EndAsQuit();
    if (mFinishedRecorder) mFinishedRecorder->Finish();
}

void GameMain::EndAsQuit() {
    if (!mPlayback && !mResultTaken && mSession->Steps() > 0) TakeResult(ReplayOutcome::Quit);
    EndRecording(ReplayOutcome::Quit);
}

void GameMain::QueueReplay(std::shared_ptr<const Replay> replay, std::string returnTo) {
    mQueuedReplay = std::move(replay);
    mReplayReturnTo = std::move(returnTo);
}

void GameMain::StartRecording() {
    ReplayHeader header;
    header.gameVersion = LaunchOptions::Version();
    header.seed = mGameCore->Seed();
    header.startWave = static_cast<std::uint16_t>(mSession->StartWave());
    header.date = static_cast<std::int64_t>(std::time(nullptr));
    header.arenaWidth = static_cast<std::uint16_t>(mHost->LogicalWidth());
    header.arenaHeight = static_cast<std::uint16_t>(mHost->LogicalHeight());
    header.undying = mSession->mUndying;
    std::string path = std::move(mRecordPath);
    mRecordPath.clear();
    const ReplayFolder folder(ReplaysFolder());
    if (path.empty()) {
        if (!folder.Prepare(mHost->Log())) return;  // logged; the game goes on unrecorded
        path = folder.NewPath(std::time(nullptr));
        // The replays of the best games are kept whatever their age.
        ScoreTable table(ScoresPath());
        table.Load(mHost->Log());
        folder.Prune(ReplayFolder::kKeep - 1, table.Replays(), mHost->Log());
    }
    mHost->Log() << "GameArcade::StartRecording() Recording the game to " << path << std::endl;
    mRecorder = std::make_unique<ReplayRecorder>(path, header, mHost->Log());
}

std::string GameMain::ScoresPath() const { return mHost->Paths().PlayerDataFolder() + "/scores.txt"; }

std::string GameMain::ReplaysFolder() const { return mHost->Paths().PlayerDataFolder() + "/replays"; }

void GameMain::TakeResult(ReplayOutcome outcome) {
    mResultTaken = true;
    const GameSession& s = *mSession;
    GameResult result;
    result.outcome = outcome;
    result.wave = mGameCore->waveNumber;
    result.bossesBeaten = s.BossesBeaten();
    result.kills = s.GameKills();
    result.continuesUsed = s.ContinuesUsed();
    result.steps = s.Steps();
    result.seed = mGameCore->Seed();
    result.startWave = s.StartWave();
    result.date = static_cast<std::int64_t>(std::time(nullptr));
    if (mRecorder) result.replay = boost::filesystem::path(mRecorder->Path()).filename().string();
    mHost->Log() << "GameArcade::TakeResult() " << OutcomeName(outcome) << " at wave " << result.wave << ", "
                 << result.kills << " kills, " << result.PlayTime() << std::endl;
    // A practice start is not a whole game, and the test runner's undying ship is no game at all.
    if (result.startWave != 1 || s.mUndying) return;
    boost::system::error_code ec;
    boost::filesystem::create_directories(mHost->Paths().PlayerDataFolder(), ec);
    ScoreTable table(ScoresPath());
    table.Load(mHost->Log());
    mNewBestRank = table.Insert(result);
    if (mNewBestRank == 0) return;
    mHost->Log() << "GameArcade::TakeResult() New best game: " << mNewBestRank << std::endl;
    table.Save(mHost->Log());
}

void GameMain::EndRecording(ReplayOutcome outcome) {
    if (!mRecorder) return;
    mRecorder->End(outcome, mSession->Steps(), mGameCore->waveNumber, mSession->Digest());
    mHost->Log() << "GameArcade::EndRecording() Recorded " << mSession->Steps() << " steps, "
                 << OutcomeName(outcome) << " at wave " << mGameCore->waveNumber << std::endl;
    mFinishedRecorder = std::move(mRecorder);
}

void GameMain::EndPlayback() {
    if (!mPlayback) return;
    mPlayback.reset();
    mSession->mUndying = false;
    mHost->UseLogicalSize(mLiveArena.x, mLiveArena.y);
    PlaceBackground();
}

const InputState& GameMain::Input() const { return *mHost->HeldInput(); }

sf::Vector2i GameMain::AimPoint() const {
    const std::optional<sf::Vector2f> stick = mInputManager->PadAimDirection();
    if (!stick || !mPlayer) return Input().AimPoint();
    // Ahead of the ship in the stick's direction, whole units as the mouse's point is.
    const sf::Vector2f ship(mPlayer->x, mPlayer->y);
    const sf::Vector2f point = ship + *stick * kPadAimReach;
    return sf::Vector2i(static_cast<int>(point.x), static_cast<int>(point.y));
}

bool GameMain::Paused() const { return IsGamePaused(); }

bool GameMain::HasFocus() const { return mHost->WindowActive(); }

bool GameMain::WaitsToContinue() const { return mSession->mDead || mSession->mVictory; }

void GameMain::Pause() {
    if (!mScreenManager->FindScreen("game_pause")) return;
    mScreenManager->SetScreenAcceptsInput("game_main", false);
    mScreenManager->ActivateScreen("game_pause", true);
}

void GameMain::LeaveToMenu() {
    mSession->ClearLeaveRequest();
    SetGamePaused(false);
    const std::string next = mPlayback ? mPlaybackReturnTo : std::string("menu_main");
    const bool diverged = mPlayback && mPlayback->Status() == ReplayPlayback::State::Diverged;
    mScreenManager->DeactivateScreen(this);
    if (next.empty())
        mHost->Quit(diverged ? 1 : 0);
    else
        mScreenManager->ActivateScreen(next, true);
}

void GameMain::HandleInput() {
    if (mPlayback) {
        HandlePlaybackInput();
        return;
    }
    // On the death and victory screens the pad's Start goes on instead (see DeviceControls).
    if (mInputManager->ConsumeBound(BoundAction::Pause) ||
        (!WaitsToContinue() && mInputManager->ConsumePadBound(BoundAction::Pause)))
        Pause();
}

void GameMain::HandlePlaybackInput() {
    InputManager& keys = *mInputManager;
    if (keys.ConsumeKey(sf::Keyboard::Escape)) {
        LeaveToMenu();
        return;
    }
    if (keys.ConsumeKey(sf::Keyboard::Space)) mPlaybackPaused = !mPlaybackPaused;
    if (keys.ConsumeKey(sf::Keyboard::Right)) mPlaybackSpeed = std::min(mPlaybackSpeed * 2, kMaxPlaybackSpeed);
    if (keys.ConsumeKey(sf::Keyboard::Left)) mPlaybackSpeed = std::max(mPlaybackSpeed / 2, 1);
}

void GameMain::HandleGameEvent(GameEvent event) { (void)event; }

void GameMain::Update() {
    if (mPlayback)
        StepPlayback();
    else
        StepLive();
    if (mActive && mBossSheets) mBossSheets->Follow(mGameCore->waveNumber, mGameCore->enemies);
}

void GameMain::StepLive() {
    const bool focus = HasFocus();
    if (!focus && !Paused()) Pause();
    NoControls none;
    if (Paused()) {
        mSession->Step(true, focus, AimPoint(), none);
        return;
    }
    // Input reaches the game as it reaches every screen: with the focus, once the screen takes
    // input, after the guard that keeps the key that opened it from acting here.
    const bool takesInput = focus && mAcceptsInput && ActivationMillis() >= ScreenManager::kInputGuardMillis;
    DeviceControls devices(*mInputManager, Input(), WaitsToContinue());
    StepInput input;
    input.focus = focus;
    input.aim = AimPoint();
    RecordingControls controls(takesInput ? static_cast<ShipControls&>(devices) : none, input);
    if (!mRecorder && mSession->Steps() == 0) StartRecording();
    mSession->Step(false, focus, input.aim, controls);
    StepHints();
    if (mRecorder) {
        mRecorder->Step(input);
        if (mSession->BossFellThisStep())
            mRecorder->Check({mSession->Steps(), mGameCore->waveNumber, mSession->Digest()});
    }
    // A press of A or Start from before the death or the victory is no answer to its screen.
    const bool waits = WaitsToContinue();
    if (waits && !mWaitedToContinue) {
        mInputManager->ConsumePadButton(GamePad::kButtonA);
        mInputManager->ConsumePadButton(GamePad::kButtonStart);
    }
    mWaitedToContinue = waits;
    if (!mResultTaken && (mSession->mVictory || (mSession->mDead && mSession->mLives == 0)))
        TakeResult(mSession->mVictory ? ReplayOutcome::Victory : ReplayOutcome::GameOver);
    if (mSession->LeaveRequested()) {
        EndRecording(mSession->mVictory ? ReplayOutcome::Victory : ReplayOutcome::GameOver);
        LeaveToMenu();
    }
}

void GameMain::StepPlayback() {
    NoControls none;
    ReplayPlayback& playback = *mPlayback;
    if (mPlaybackPaused || playback.Status() != ReplayPlayback::State::Playing) {
        // The music plays on; the recorded game stands still.
        mSession->Step(true, true, sf::Vector2i(), none);
        if (playback.Status() == ReplayPlayback::State::Finished) LeaveToMenu();
        return;
    }
    for (int i = 0; i < mPlaybackSpeed && playback.StepOnce() == ReplayPlayback::State::Playing; ++i) {
    }
    if (playback.Status() == ReplayPlayback::State::Finished) LeaveToMenu();
}

void GameMain::StepHints() {
    // A game without hints never shows the first ones either.
    if (!mHints->Enabled()) return;
    mHints->Step(PlayHints::Moment::Of(*mSession));
    if (!mHints->TakeFirstHintsShown()) return;
    // Only the first game on a new config tells the controls; the options can bring them back.
    mConfigManager->SetIntValue(PlayHints::kSettingKey, 0);
    if (!mConfigManager->SaveConfig())
        mHost->Log() << "GameArcade::StepHints() The hints setting could not be saved" << std::endl;
    mHost->Log() << "GameArcade::StepHints() First hints shown; later games go without them" << std::endl;
}

std::uint64_t GameMain::Digest() const { return mSession->Digest(); }

int GameMain::Checkpoint() const { return mSession->Checkpoint(); }

void GameMain::HandleEvent(const sf::Event& event) {
    if (event.type == sf::Event::Closed) mHost->Window().close();
}

void GameMain::DrawNovaAndFlare(GlowBatch& lights) {
    const GameSession& session = *mSession;
    sf::RenderTarget& window = lights.Target();
    if (session.mNovaActive && mNovaSprite) {
        const float k = (GameSession::kNovaMaxRadius - session.mNovaRadius) / GameSession::kNovaMaxRadius;
        mNovaSprite->setPosition(session.mNovaCentreX, session.mNovaCentreY);
        mNovaSprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(Clamp(k, 0, 1) * 190.0f)));
        mNovaSprite->setScale(session.mNovaRadius / 100.0f, session.mNovaRadius / 100.0f);
        window.draw(*mNovaSprite, sf::RenderStates(sf::BlendAdd));
        mNovaSprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(Clamp(k, 0, 1) * 240.0f)));
        mNovaSprite->setScale(session.mNovaRadius / 105.0f, session.mNovaRadius / 105.0f);
        window.draw(*mNovaSprite, sf::RenderStates(sf::BlendAdd));
        lights.Add({session.mNovaCentreX, session.mNovaCentreY, session.mNovaRadius / 120.0f * 750.0f, 0.67f * k,
                    0.4f * k, 0.35f * k});
    }
    if (session.mFlash > 0.0f && mFlareSprite) {
        lights.Flush();
        const float s = std::min(7.0f * session.mNovaRadius * 1.5f / 150.0f * session.mFlash / 100.0f, 5.0f);
        mFlareSprite->setPosition(session.mNovaCentreX, session.mNovaCentreY);
        mFlareSprite->setScale(s, s);
        window.draw(*mFlareSprite, sf::RenderStates(sf::BlendAdd));
    }
}

void GameMain::Draw(sf::RenderWindow& window) {
    GameCore& g = *mGameCore;
    const GameSession& session = *mSession;
    // Every light of the frame goes through one pass: the wide ones are gathered into the
    // half-size layer and added back after the shock waves, with the corner lights.
    GlowBatch lights(*mGlowRenderer, window, GlowBatch::WideLights::Gathered);
    // The corner lights lie still over the whole arena: painted into the kept background they
    // cost nothing per frame. Under a shaken view the background is drawn straight, and they
    // go into the frame's light layer instead.
    const int shimmer = mHud->CornerShimmer();
    const bool cornersLit =
        mBackground && mBackdrop.Draw(window, *mBackground, shimmer,
                                      [this, shimmer](sf::RenderTarget& target) {
                                          GlowBatch kept(*mGlowRenderer, target);
                                          mHud->DrawCornerGlows(kept, shimmer);
                                      });
    for (const auto& item : g.dropItems) item->Draw(window);
    g.DrawEnemies(window);
    if (mPlayer->health > 0.0f && session.mIntroDone)
        mPlayer->Draw(window, g.whiterShader && g.whiterShader->IsLoaded() ? g.whiterShader->GetAsset() : nullptr);
    BulletBase::DrawBullets(g.bullets, lights);
    DrawNovaAndFlare(lights);
    if (session.mIntroDone && !session.mDead) lights.Add({mPlayer->x, mPlayer->y, 60.0f, 0.31f, 0.25f, 0.0f});
    lights.Flush();
    if (g.explosionSystem) g.explosionSystem->DrawTo(window);
    g.DrawGlows(lights);
    g.ApplyShockwaves(window);
    if (!cornersLit) mHud->DrawCornerGlows(lights, shimmer);
    lights.Finish();
    g.DrawMessage(window);
    mHud->DrawOverlay(window);
    if (!mPlayback && mFont)
        mHints->Draw(window, *mFont, mInputManager->Bindings(),
                     mInputManager->IsPadConnected() ? &mInputManager->PadBinds() : nullptr,
                     sf::Vector2f(mPlayer->x, mPlayer->y), static_cast<float>(mHost->LogicalWidth()),
                     static_cast<float>(mHost->LogicalHeight()));
    g.DrawEnemyArrows(window);
    if (mPlayback) DrawPlaybackBar(window);
    if (!mFirstFrameDrawn) {
        // Everything the game draws is loaded before the menu shows: from the choice of Play
        // (the activation) to this frame should take no longer than any other frame.
        mFirstFrameDrawn = true;
        mHost->Log() << "GameArcade::Draw() First frame drawn " << ActivationMillis() << " ms after the screen was activated"
                     << std::endl;
    }
}

void GameMain::DrawPlaybackBar(sf::RenderWindow& window) {
    if (!mFont) return;
    const ReplayPlayback& playback = *mPlayback;
    const float w = static_cast<float>(mHost->LogicalWidth());
    const float h = static_cast<float>(mHost->LogicalHeight());
    const int percent = playback.Steps() > 0 ? static_cast<int>(playback.Step() * 100 / playback.Steps()) : 100;
    std::string line = "REPLAY  " + std::to_string(mPlaybackSpeed) + "x  wave " + std::to_string(mGameCore->waveNumber) +
                       "  " + std::to_string(percent) + "%";
    if (mPlaybackPaused) line += "  PAUSED";
    const sf::Color gold(255, 220, 120), outline(40, 20, 0);
    // Top left, clear of the gauges below and the boss's bar above the middle.
    DrawOutlinedTextTo(window, *mFont, line, gold, outline, 2, 0.0f, false, 26, kPlaybackBarLeft, kPlaybackBarTop, 0.0f,
                       0.5f);
    DrawOutlinedTextTo(window, *mFont, "Space pause   Left/Right speed   Escape leave", sf::Color(200, 200, 200), outline, 2,
                       0.0f, false, 16, kPlaybackBarLeft, kPlaybackBarTop + 28.0f, 0.0f, 0.5f);
    if (playback.Status() == ReplayPlayback::State::Diverged) {
        DrawOutlinedTextTo(window, *mFont, playback.LastLine(), sf::Color(255, 90, 80), outline, 3, 0.0f, false, 44,
                           w / 2.0f, h / 2.0f - 30.0f, 0.5f, 0.5f);
        DrawOutlinedTextTo(window, *mFont, "This recording no longer plays the same. Escape to leave.",
                           sf::Color(230, 230, 230), outline, 2, 0.0f, false, 22, w / 2.0f, h / 2.0f + 20.0f, 0.5f, 0.5f);
    }
}

}  // namespace KE
