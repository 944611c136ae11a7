#pragma once
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/PauseState.h"
#include "ui/TScreen.h"
#include "render/BackdropCache.h"
#include "world/Replay.h"

namespace KE {

class BossSheets;
class GameCore;
class GameHud;
class GameSession;
class GlowBatch;
class GlowRenderer;
class InputState;
class Player;
class PlayHints;
class ReplayPlayback;
class ReplayRecorder;
class ShaderAsset;
class SoundAsset;

// The playing screen ("game_main"): loads the game's content, reads the controls, hands them
// to the game session that drives the world one fixed step at a time, and draws it all; it
// pauses and goes back to the menu. Its log lines call it "GameArcade".
class GameMain : public TScreen {
public:
    GameMain();
    ~GameMain() override;
    void OnDisplayLost() override;

    void LoadContent() override;
    void UnloadContent() override;
    void HandleInput() override;
    void HandleEvent(const sf::Event& event) override;
    void HandleGameEvent(GameEvent event) override;
    void Update() override;
    void Draw(sf::RenderWindow& window) override;
    void OnActivate() override;
    void OnDeactivate() override;

    // The next activation plays this recorded game instead of a new one; at its end the screen
    // hands over to `returnTo` (empty: the program quits, as after --replay FILE).
    void QueueReplay(std::shared_ptr<const Replay> replay, std::string returnTo);
    // The file the next game is recorded to, instead of a new one in the replays folder.
    void SetRecordPath(std::string path) { mRecordPath = std::move(path); }
    // The recorded game being played, or null in a game of the player's.
    const ReplayPlayback* Playback() const { return mPlayback.get(); }
    // The recording of the game in progress; null in playback and before a game's first step.
    const ReplayRecorder* Recorder() const { return mRecorder.get(); }
    // The rank the game just ended took in the best-games table (1 = best), or 0.
    int NewBestRank() const { return mNewBestRank; }
    // Playback's speed (1, 2, 4 or 8 steps a step) and pause.
    int PlaybackSpeed() const { return mPlaybackSpeed; }
    bool PlaybackPaused() const { return mPlaybackPaused; }

    // The game in progress: its rules and state (tests and the headless runner reach in).
    GameSession& Session() { return *mSession; }
    const GameSession& Session() const { return *mSession; }
    // The last boss wave beaten (0 before the first): a lost life continues after it.
    int Checkpoint() const;
    // A fingerprint of the game in progress (the world and this screen's state).
    std::uint64_t Digest() const;

    // Content.
    const sf::Font* mFont = nullptr;
    std::unique_ptr<BossSheets> mBossSheets;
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
    // The controls told to a new player over the first waves (none in a recorded game).
    const PlayHints& Hints() const { return *mHints; }

private:
    void StepLive();
    void StepPlayback();
    void HandlePlaybackInput();
    void StartRecording();
    // Writes the game's end into its replay; the writer finishes on its own thread.
    void EndRecording(ReplayOutcome outcome);
    void EndPlayback();
    // A game left before it was decided (the pause menu, the window closed) ends as a quit.
    void EndAsQuit();
    // The game is decided (or quit): its result goes to the best-games table when it may.
    void TakeResult(ReplayOutcome outcome);
    std::string ScoresPath() const;
    std::string ReplaysFolder() const;
    void PlaceBackground();
    void DrawPlaybackBar(sf::RenderWindow& window);
    void LeaveToMenu();
    void Pause();
    bool Paused() const;
    bool HasFocus() const;
    // The death or the victory screen shows: the nova's key, A or Start goes on from there.
    bool WaitsToContinue() const;
    const InputState& Input() const;
    // Where the ship aims: the mouse's point, or ahead of the ship along the pad's aim stick
    // while the pad is in use.
    sf::Vector2i AimPoint() const;
    void DrawNovaAndFlare(GlowBatch& lights);
    // The hints take their step after the game's; showing the first ones turns them off
    // for the games after this one.
    void StepHints();

    std::unique_ptr<GameHud> mHud;
    std::unique_ptr<PlayHints> mHints;
    std::unique_ptr<GameSession> mSession;
    bool mStartWaveUsed = false;
    bool mStartReplayUsed = false;
    // Reset at every activation; the first frame after it logs how long it took to come.
    bool mFirstFrameDrawn = false;
    bool mWaitedToContinue = false;

    std::unique_ptr<ReplayRecorder> mRecorder;
    // The last game's recorder, kept until the next game so its writer finishes unwaited.
    std::unique_ptr<ReplayRecorder> mFinishedRecorder;
    std::string mRecordPath;
    std::unique_ptr<ReplayPlayback> mPlayback;
    std::shared_ptr<const Replay> mQueuedReplay;
    std::string mReplayReturnTo;
    std::string mPlaybackReturnTo;
    bool mResultTaken = false;
    int mNewBestRank = 0;
    int mPlaybackSpeed = 1;
    bool mPlaybackPaused = false;
    // The logical size of live play, given back when a playback in another arena ends.
    sf::Vector2u mLiveArena;
};

}  // namespace KE
