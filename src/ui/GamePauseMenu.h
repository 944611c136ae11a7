#pragma once
#include <SFML/Graphics.hpp>
#include <memory>

#include "ui/ControlsPage.h"
#include "ui/MenuManager.h"
#include "ui/TScreen.h"

namespace KE {

class SoundAsset;

// The pause screen over the game: it freezes the game through the global paused flag,
// darkens it, unrolls a side panel with resume, the controls page (the main menu's own, back
// to this menu), quit to the main menu and quit the game, and asks in a sliding dialog before
// either quit.
class GamePauseMenu : public TScreen {
public:
    enum class AnimState { Idle, Opening, Closing };
    enum class Action { None, Resume, BackToMenu, Quit };

    GamePauseMenu();
    ~GamePauseMenu() override;

    void LoadContent() override;
    void UnloadContent() override;
    void HandleInput() override;
    void HandleEvent(const sf::Event& event) override;
    void HandleGameEvent(GameEvent event) override;
    void Update() override;
    void Draw(sf::RenderWindow& window) override;
    void OnActivate() override;

    MenuManager& Menu() { return mMenu; }
    // The action the controls page waits to bind to the next key or button pressed.
    std::optional<BoundAction> Capturing() const { return mControls ? mControls->Capturing() : std::nullopt; }
    float Openness() const { return mOpenness; }
    AnimState State() const { return mAnimState; }
    Action PendingAction() const { return mPendingAction; }
    bool ConfirmOpen() const { return mConfirmOpen; }
    float DialogSlide() const { return mDialogSlide; }
    // The dialog's buttons (left, top, width, height) at the current slide.
    sf::FloatRect YesArea() const;
    sf::FloatRect CancelArea() const;

    static constexpr std::int64_t kInputDelayMillis = 50;

private:
    void Resume(bool confirmSound);
    // The question before a quit: opened for the action, answered yes (Confirm) or not; each
    // says so in the log, with the input that answered.
    void AskBefore(Action action);
    void Confirm(const char* input);
    void CloseQuestion(const char* input);
    void PlaySound(SoundAsset* sound, float volume);
    void PlaceMenu();
    bool OnControlsPage() const { return mMenu.CurrentPage() == ControlsPage::kPageId; }

    MenuManager mMenu;
    std::unique_ptr<ControlsPage> mControls;
    sf::Shader* mDarken = nullptr;
    sf::Shader* mSpotlight = nullptr;
    const sf::Texture* mGlowOrb = nullptr;
    const sf::Font* mFont = nullptr;
    std::unique_ptr<sf::Sprite> mTitle;
    std::unique_ptr<sf::Sprite> mPanel;
    SoundAsset* mSelectSound = nullptr;
    SoundAsset* mConfirmSound = nullptr;
    float mOpenness = 0.0f;
    AnimState mAnimState = AnimState::Idle;
    Action mPendingAction = Action::None;
    bool mConfirmOpen = false;
    float mDialogSlide = 0.0f;
    bool mOverYes = false;
    bool mOverCancel = false;
    // Said once an opening: scripts driving the game wait on the log line before pressing.
    bool mSaidTakingInput = false;
};

}  // namespace KE
