/*
 * Lays the pause screen over a halted game and leads the player back to it, to the main menu or
 * out of the program. HandleInput turns keys, pad and mouse into a pending action and an animation
 * state; Update eases the panel and the question towards that state. Leaving is finished in
 * HandleGameEvent: a resume waits for the PauseTransition event Update posts once the panel has
 * rolled up, the way to the main menu waits for FadedOut. LoadContent must run before HandleInput,
 * which uses the controls page without a null test.
 */
#include "ui/GamePauseMenu.h"

#include <cmath>

#include "assets/FontAsset.h"
#include "assets/ShaderAsset.h"
#include "assets/SoundAsset.h"
#include "assets/TextureAsset.h"
#include "assets/AssetManager.h"
#include "ui/ScreenHost.h"
#include "platform/InputManager.h"
#include "ui/ScreenManager.h"
#include "ui/PauseState.h"
#include "world/GameEvent.h"

namespace KE {

namespace {
// The pause screen's layout (logical units) and animation rates.
struct PauseLayout {
    sf::Vector2f menuPosition{250.0f, 380.0f};
    float lineSpacing = 40.0f;
    unsigned characterSize = 40;
    float panelX = 200.0f;
    float panelHeight = 10.0f;          // the panel picture's height, stretched to the screen
    sf::Color panelTint{0, 0, 0, 150};
    sf::Vector2f titlePosition{200.0f, 200.0f};
    sf::Vector2f titleSpotlightSize{600.0f, 150.0f};
    // The title's light stands here until the first Update, which moves it along x and sets its
    // height to spotlightHeight.
    sf::Vector2f spotlightRest{400.0f, 0.0f};
    float spotlightSweep = 1200.0f;
    float spotlightHeight = 50.0f;
    // Each step adds (target - openness) / divisor. The targets lie beyond 1 and 0 because an ease
    // aimed exactly at the end would only creep towards it. From 0 the first step gives 1.2 / 19.5
    // = 0.06 and the 35th passes 1; closing from 1 passes 0 on the 15th.
    float openTarget = 1.2f, openDivisor = 19.5f;
    float closeTarget = -0.2f, closeDivisor = 8.5f;
    float darkenDepth = 0.5f;           // the game below dims to half brightness
    float controlsDarkenDepth = 0.9f;   // and nearly out under the controls page's long lines
    // The same ease with overshooting targets, for the question's slide between 0 and 100. It
    // opens in 104 steps, the first adding 100.5 / 20 = 5.025, and goes back in about 28.
    float slideTarget = 100.5f, slideInDivisor = 20.0f;
    float slideOutTarget = -10.0f, slideOutDivisor = 12.0f;
    float dialogCentre = 0.75f;         // of the logical width
    sf::FloatRect dialogBox{-300.0f, 300.0f, 600.0f, 280.0f};  // left relative to the centre
    float dialogFill = 0.42f, dialogOutline = 0.55f, dialogOutlineThickness = 2.0f;
    float textOutlineShare = 0.2f;
    // Mouse areas with left relative to the dialog's centre and top absolute, as in dialogBox.
    // Their middles match the dx of the words below: -170 + 120 / 2 = -110 for Yes, -20 + 220 / 2
    // = 90 for Cancel. Move one and the other must follow.
    sf::FloatRect yesArea{-170.0f, 482.0f, 120.0f, 46.0f};
    sf::FloatRect cancelArea{-20.0f, 482.0f, 220.0f, 46.0f};
    float hoverVolume = 80.0f;
};
const PauseLayout kLayout{};

// One line of the question: dx counts from the dialog's centre, y is absolute. The hover values
// replace size and y while the mouse is over the word, so Yes and Cancel grow from 50 to 55 and
// rise by 2.
struct DialogText {
    const char* text;
    unsigned size, hoverSize;
    float dx, y, hoverY;
    sf::Color colour, outline;
};
const DialogText kQuestion{"Are you sure?", 55, 55, 0.0f, 360.0f, 360.0f, {255, 255, 255}, {0, 0, 0}};
const DialogText kWarning{"You will lose all progress.", 34, 34, 0.0f, 440.0f, 440.0f, {255, 255, 255}, {0, 0, 0}};
const DialogText kYes{"Yes", 50, 55, -110.0f, 492.0f, 490.0f, {191, 233, 131}, {40, 64, 5}};
const DialogText kCancel{"Cancel", 50, 55, 90.0f, 492.0f, 490.0f, {218, 89, 85}, {70, 14, 12}};

// Treats the mouse as a 1 by 1 box, so a point exactly on the area's right or bottom edge is
// outside.
bool Hit(const sf::FloatRect& area, sf::Vector2i p) {
    return area.intersects(sf::FloatRect(static_cast<float>(p.x), static_cast<float>(p.y), 1.0f, 1.0f));
}
}  // namespace

GamePauseMenu::GamePauseMenu() = default;

// The body runs before any member is destroyed, so the menu is cleared while the controls page
// built on it still exists.
GamePauseMenu::~GamePauseMenu() { mMenu.Clear(); }

void GamePauseMenu::LoadContent() {
    mHost->Log() << "GamePauseMenu::LoadContent() Loading content..." << std::endl;
    // A shader, font or orb that fails to load leaves its pointer null, and the code using it
    // skips that effect or text.
    ShaderAsset* darken = mAssetManager->LoadShader("shader_darken", "fade.fx");
    mDarken = darken && darken->IsLoaded() ? darken->GetAsset() : nullptr;
    // Phase 1 is full brightness: it is what Update computes for a closed panel.
    if (mDarken) mDarken->setUniform("phase", 1.0f);
    FontAsset* font = mAssetManager->LoadFont("font_upheaval", "data/upheaval.ttf");
    mFont = font && font->IsLoaded() ? font->GetAsset() : nullptr;
    mTitle = mAssetManager->LoadTexture("tex_pause_title", "paused.png", true)->GetSprite(false);
    if (mTitle) mTitle->setPosition(kLayout.titlePosition);

    mMenu.SetHost(mHost);
    mMenu.SetOwner(this);
    mMenu.AddMenu("pause_menu");
    mMenu.SetPageLayout(kLayout.menuPosition.x, kLayout.menuPosition.y, 0.0f, kLayout.lineSpacing, mFont,
                        kLayout.characterSize);
    mMenu.AddMenuItem(std::make_unique<MenuItem>("resume", "Resume"));
    // The third argument names the page this item leads to, so HandleInput has no more to do for
    // it than play the sound.
    mMenu.AddMenuItem(std::make_unique<MenuItem>("controls", "Controls", std::string(ControlsPage::kPageId)));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("backmenu", "Quit to main menu"));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("quit", "Quit to windows"));
    mSelectSound = mAssetManager->LoadSound("sound_menu_select", "data/menuSelect.wav");
    mConfirmSound = mAssetManager->LoadSound("sound_menu_confirm", "data/menuConfirm.wav");
    // The main menu's page of the controls, its "< Back" leading here.
    mControls = std::make_unique<ControlsPage>(*this, mMenu, "pause_menu", [this] { PlaySound(mConfirmSound, 100.0f); });
    mControls->AddPage(mFont);
    // Back to the pause page, whichever page the building above left current.
    mMenu.SetMenu("pause_menu");
    mMenu.Show(1.0f);

    const float h = static_cast<float>(mHost->LogicalHeight());
    mPanel = mAssetManager->LoadTexture("tex_pausebg", "bg_pause.png", true)->GetSprite(false);
    if (mPanel) {
        mPanel->setColor(kLayout.panelTint);
        // Stretches the picture to the full height: at a logical height of 600 the scale is 600 /
        // 10 = 60.
        mPanel->setScale(1.0f, h / kLayout.panelHeight);
        mPanel->setPosition(kLayout.panelX, 0.0f);
    }
    TextureAsset* orb = mAssetManager->LoadTexture("tex_gloworb", "gloworb.png", true);
    mGlowOrb = orb && orb->IsLoaded() ? orb->GetAsset() : nullptr;
    ShaderAsset* spotlight = mAssetManager->LoadShader("shader_spotlight", "data/spotlight.fx");
    mSpotlight = spotlight && spotlight->IsLoaded() ? spotlight->GetAsset() : nullptr;
    if (mSpotlight) {
        // SFML keeps a pointer to a texture uniform, not a copy, so the orb's texture must outlive
        // its use in the shader.
        if (mGlowOrb) mSpotlight->setUniform("glowTex", *mGlowOrb);
        mSpotlight->setUniform("targetDim", sf::Glsl::Vec2(kLayout.titleSpotlightSize));
        mSpotlight->setUniform("offset", sf::Glsl::Vec2(kLayout.spotlightRest));
    }
    mHost->Log() << "GamePauseMenu::LoadContent() Content loaded" << std::endl;
}

void GamePauseMenu::UnloadContent() {
    mHost->Log() << "GamePauseMenu::UnloadContent() Unloading content" << std::endl;
}

// Keeps the menu in step with the question: at a slide of 100 it stands at x 150 instead of 250.
void GamePauseMenu::PlaceMenu() {
    mMenu.SetPagePosition("pause_menu", kLayout.menuPosition.x - mDialogSlide, kLayout.menuPosition.y);
}

// Clears what the last pause left behind, so that an old question or pending action can't act on
// this one. The openness is not reset: the panel opens from wherever it was left.
void GamePauseMenu::OnActivate() {
    mConfirmOpen = false;
    mOverYes = false;
    mOverCancel = false;
    mDialogSlide = 0.0f;
    mPendingAction = Action::None;
    mSaidTakingInput = false;
    // A pause always opens on its own page, with the bindings as they are now.
    if (mControls) {
        mControls->Cancel();
        mControls->ShowBindings();
    }
    mMenu.SetMenu("pause_menu");
    PlaceMenu();
    mMenu.Show(2.0f);
    SetGamePaused(true);
    mAnimState = AnimState::Opening;
    if (mSpotlight) {
        // The main menu shares the shader: take it back for the title.
        if (mGlowOrb) mSpotlight->setUniform("glowTex", *mGlowOrb);
        mSpotlight->setUniform("targetDim", sf::Glsl::Vec2(kLayout.titleSpotlightSize));
        mSpotlight->setUniform("offset", sf::Glsl::Vec2(kLayout.spotlightRest));
    }
}

void GamePauseMenu::PlaySound(SoundAsset* sound, float volume) {
    if (sound) sound->Play(volume, 1.0f);
}

// Lets the game run at once but keeps this screen active until the panel is shut. The pending
// action tells HandleGameEvent that the coming PauseTransition means a resume, and the game screen
// gets its input back there.
void GamePauseMenu::Resume(bool confirmSound) {
    mHost->Log() << "GamePauseMenu::HandleInput() Resuming the game" << std::endl;
    mAnimState = AnimState::Closing;
    mPendingAction = Action::Resume;
    mMenu.Hide(3.0f);
    if (confirmSound) PlaySound(mConfirmSound, 100.0f);
    SetGamePaused(false);  // the game runs again while the panel rolls up
}

// Carries out the action AskBefore stored; `input` only names the key or click in the log. For the
// main menu the pending action stays set, since HandleGameEvent needs it when the fade ends.
void GamePauseMenu::Confirm(const char* input) {
    mHost->Log() << "GamePauseMenu::HandleInput() The question took " << input << ": confirmed" << std::endl;
    if (mPendingAction == Action::BackToMenu) {
        mAnimState = AnimState::Closing;
        mMenu.Hide(3.0f);
        mHost->StartFade(1.0f, 0.0f, 1.0f);
        SetGamePaused(false);
    } else if (mPendingAction == Action::Quit) {
        mHost->Quit(0);
    }
    PlaySound(mConfirmSound, 100.0f);
}

// Follows the dialog as it slides. At a logical width of 800 the centre is 600, so at a slide of
// 100 Yes spans x 330 to 450.
sf::FloatRect GamePauseMenu::YesArea() const {
    const float x = kLayout.dialogCentre * static_cast<float>(mHost->LogicalWidth()) - mDialogSlide;
    return {x + kLayout.yesArea.left, kLayout.yesArea.top, kLayout.yesArea.width, kLayout.yesArea.height};
}

sf::FloatRect GamePauseMenu::CancelArea() const {
    const float x = kLayout.dialogCentre * static_cast<float>(mHost->LogicalWidth()) - mDialogSlide;
    return {x + kLayout.cancelArea.left, kLayout.cancelArea.top, kLayout.cancelArea.width, kLayout.cancelArea.height};
}

void GamePauseMenu::HandleInput() {
    // Returns before anything is consumed, so a press made just as the pause opens has no effect
    // here during the delay.
    if (ActivationMillis() < kInputDelayMillis) return;
    InputManager& in = *mInputManager;
    // This test holds back the log line alone, which is written once per activation; it does not
    // gate the input below.
    if (!mSaidTakingInput && mAnimState != AnimState::Closing && !mMenu.IsTransitioning() && mMenu.PageGuardOver()) {
        mSaidTakingInput = true;
        mHost->Log() << "GamePauseMenu::HandleInput() Taking input" << std::endl;
    }

    // While the controls page waits for a key, the frame's input is the page's alone.
    if (mControls->HandleInput()) return;
    if (mMenu.WasActivated("controls")) PlaySound(mConfirmSound, 100.0f);
    if (OnControlsPage()) {
        if (in.ConsumeKey(sf::Keyboard::Up)) mMenu.SelectPrevious();
        if (in.ConsumeKey(sf::Keyboard::Down)) mMenu.SelectNext();
        // Escape and the pad's B go back to the pause menu's own page, not out of the pause.
        const bool escape = in.ConsumeKey(sf::Keyboard::Escape);
        // The || stops at Escape, so a B pressed in the same frame is not consumed.
        if (escape || in.ConsumePadButton(GamePad::kButtonB)) {
            mHost->Log() << "GamePauseMenu::HandleInput() " << ControlsPage::kPageId << " took "
                         << (escape ? "Escape" : "pad B") << ": back to pause_menu" << std::endl;
            PlaySound(mConfirmSound, 100.0f);
            mMenu.SetMenu("pause_menu");
        }
        // Leaves before the pause page's handling, so nothing on the controls page can resume the
        // game or open the question.
        return;
    }

    // While the panel closes, the menu no longer starts anything, so a resume or a fade under way
    // can't have its pending action replaced from here.
    if (mAnimState != AnimState::Closing) {
        if (in.ConsumeKey(sf::Keyboard::Up)) mMenu.SelectPrevious();
        if (in.ConsumeKey(sf::Keyboard::Down)) mMenu.SelectNext();
        // The pad's B backs out as Escape does: closes the question, or resumes.
        // The pad's pause control (Start) resumes as it paused.
        const bool escape = in.ConsumeKey(sf::Keyboard::Escape) || in.ConsumePadButton(GamePad::kButtonB) ||
                            in.ConsumePadBound(BoundAction::Pause);
        const bool resume = mMenu.WasActivated("resume");
        if (resume) {
            // A chosen Resume item wins over an Escape in the same frame. It is silent only when
            // that Escape came too and no question was open, as with a plain Escape.
            Resume(!escape || mConfirmOpen);
        } else if (escape) {
            if (mConfirmOpen)
                CloseQuestion("Escape");
            else
                Resume(false);
        }
        // Tested again because Resume may just have started the closing. Without it, another item
        // activated in the same frame would replace the pending resume and open the question on a
        // closing menu.
        if (mAnimState != AnimState::Closing) {
            if (mMenu.WasActivated("backmenu")) {
                AskBefore(Action::BackToMenu);
            } else if (mMenu.WasActivated("quit")) {
                AskBefore(Action::Quit);
            }
        }
    }

    if (!mConfirmOpen) return;
    const sf::Vector2i mouse = mHost->GetMousePosition();
    const bool overYes = Hit(YesArea(), mouse);
    const bool overCancel = Hit(CancelArea(), mouse);
    // Sounds on entering a word, not while resting on it: the flags still hold the last frame's
    // state here.
    if ((overYes && !mOverYes) || (overCancel && !mOverCancel)) PlaySound(mSelectSound, kLayout.hoverVolume);
    mOverYes = overYes;
    mOverCancel = overCancel;
    // Consumed wherever it lands, so a click beside both words is used up too.
    const bool clicked = in.ConsumeMouseButton(sf::Mouse::Left);
    // Y comes first, then a click on Yes, then the refusals. The first match ends the search and
    // leaves the later keys unconsumed.
    if (in.ConsumeKey(sf::Keyboard::Y)) {
        Confirm("Y");
    } else if (clicked && mOverYes) {
        Confirm("a click on Yes");
    } else {
        const char* no = in.ConsumeKey(sf::Keyboard::N)   ? "N"
                         : in.ConsumeKey(sf::Keyboard::C) ? "C"
                         : clicked && mOverCancel         ? "a click on Cancel"
                                                          : nullptr;
        if (no) {
            CloseQuestion(no);
            PlaySound(mConfirmSound, 100.0f);
        }
    }
}

// Stores what a yes will do. The menu stays live under the question, so choosing the other item
// swaps the action: "backmenu" and then "quit" makes Yes quit the program.
void GamePauseMenu::AskBefore(Action action) {
    mPendingAction = action;
    mConfirmOpen = true;
    mHost->Log() << "GamePauseMenu::HandleInput() Asking before "
                 << (action == Action::Quit ? "quitting the game" : "going back to the main menu") << ": y/n"
                 << std::endl;
}

// Only lowers the flag; Update then slides the dialog away. The refused action stays stored until
// the next AskBefore or Resume overwrites it.
void GamePauseMenu::CloseQuestion(const char* input) {
    mConfirmOpen = false;
    mHost->Log() << "GamePauseMenu::HandleInput() The question took " << input << ": not confirmed" << std::endl;
}

void GamePauseMenu::HandleEvent(const sf::Event& event) {
    // Closing the window quits at once, without the question.
    if (event.type == sf::Event::Closed) mHost->Quit(0);
    if (mControls) mControls->HandleEvent(event);
}

// Ends what HandleInput began. Each event counts only with its own pending action, so the
// PauseTransition posted while going to the main menu is ignored. The action is cleared first, so
// a repeated event does nothing.
void GamePauseMenu::HandleGameEvent(GameEvent event) {
    if (event == GameEvent::MenuSelectionMoved) {
        PlaySound(mSelectSound, 100.0f);
    } else if (event == GameEvent::PauseTransition && mPendingAction == Action::Resume) {
        mPendingAction = Action::None;
        mScreenManager->DeactivateScreen(this);
        // Input only: activating the game screen again would start a new game.
        mScreenManager->SetScreenAcceptsInput("game_main", true);
        mHost->Log() << "GamePauseMenu::HandleGameEvent() Back to the game" << std::endl;
    } else if (event == GameEvent::FadedOut && mPendingAction == Action::BackToMenu) {
        mPendingAction = Action::None;
        mScreenManager->DeactivateScreen("game_main");
        mScreenManager->DeactivateScreen(this);
        mScreenManager->ActivateScreen("menu_main", true);
        mHost->StartFade(0.0f, 1.0f, 1.0f);
    }
}

void GamePauseMenu::Update() {
    if (mSpotlight) {
        // Sweeps the light with a tangent: x is 600 at time 0, 1200 where the tangent is 1 and 0
        // where it is -1. It crosses the middle slowest, races out at one side and comes back from
        // the other.
        const float x = static_cast<float>((std::tan(mRunningTime / 10.0) * 0.5 + 0.5) * kLayout.spotlightSweep);
        mSpotlight->setUniform("offset", sf::Glsl::Vec2(x, kLayout.spotlightHeight));
    }
    mMenu.UpdateTransition();

    if (mAnimState == AnimState::Opening) {
        if (mOpenness < 1.0f) {
            mOpenness += (kLayout.openTarget - mOpenness) / kLayout.openDivisor;
        } else {
            mOpenness = 1.0f;
            mAnimState = AnimState::Idle;
        }
    } else if (mAnimState == AnimState::Closing) {
        if (mOpenness > 0.0f) {
            mOpenness += (kLayout.closeTarget - mOpenness) / kLayout.closeDivisor;
        } else {
            mOpenness = 0.0f;
            mAnimState = AnimState::Idle;
            // Posted once per closing, since the state turns Idle in the same step.
            mHost->PostGameEvent(GameEvent::PauseTransition);
        }
    }
    const float depth = OnControlsPage() ? kLayout.controlsDarkenDepth : kLayout.darkenDepth;
    // With the panel open this gives 1 - 0.5 = 0.5, or 0.1 on the controls page. The clamp is
    // needed because the ease overshoots, to about 1.01 on opening and below 0 on closing.
    if (mDarken) mDarken->setUniform("phase", 1.0f - depth * std::clamp(mOpenness, 0.0f, 1.0f));

    const float before = mDialogSlide;
    if (mConfirmOpen && mDialogSlide < 100.0f) {
        mDialogSlide += (kLayout.slideTarget - mDialogSlide) / kLayout.slideInDivisor;
    } else if (!mConfirmOpen && mDialogSlide > 0.0f) {
        mDialogSlide += (kLayout.slideOutTarget - mDialogSlide) / kLayout.slideOutDivisor;
        // Only the lower end is cut here; the slight overshoot past 100 stays, and Draw clamps it
        // for the opacity.
        if (mDialogSlide < 0.0f) mDialogSlide = 0.0f;
    }
    if (mDialogSlide != before) PlaceMenu();

    const float h = static_cast<float>(mHost->LogicalHeight());
    if (mPanel) {
        mPanel->setPosition(kLayout.panelX - mDialogSlide, 0.0f);
        // The closing ease dips below 0 for a step, and a negative scale would draw the panel
        // mirrored above the screen's top edge.
        mPanel->setScale(1.0f, h / kLayout.panelHeight * std::max(mOpenness, 0.0f));
    }
    if (mSpotlight) mSpotlight->setUniform("alpha", std::clamp(mOpenness, 0.0f, 1.0f));
    // The menu stands still while the window is inactive or the controls page is catching a key,
    // so that key does not move the selection as well.
    if (mHost->WindowActive() && !(mControls && mControls->Capturing())) mMenu.Update();
}

void GamePauseMenu::Draw(sf::RenderWindow& window) {
    const float w = static_cast<float>(mHost->LogicalWidth());
    const float x = kLayout.dialogCentre * w;
    const float s = mDialogSlide;
    // The controls page fills the screen: no panel and no title beside it.
    const bool controls = OnControlsPage();
    // Comes before all other drawing, so the game dims while the panel, question and menu keep
    // their own brightness.
    if (mDarken) mHost->ApplyScreenShader(mDarken, true);
    if (mPanel && !controls) window.draw(*mPanel);

    // Still drawn after the question closes, until the slide is back at 0, so it fades out instead
    // of vanishing.
    if ((mConfirmOpen || s > 0.0f) && mFont) {
        // The slide doubles as the opacity. At 50 the text's alpha is 127, its outline's 127 * 0.2
        // = 25 and the box's fill 127 * 0.42 = 53.
        const int a = static_cast<int>(std::clamp(s, 0.0f, 100.0f) / 100.0f * 255.0f);
        const int o = static_cast<int>(static_cast<float>(a) * kLayout.textOutlineShare);
        const auto alpha = [](sf::Color c, int value) {
            c.a = static_cast<sf::Uint8>(value);
            return c;
        };
        sf::RectangleShape box({kLayout.dialogBox.width, kLayout.dialogBox.height});
        box.setPosition(x + kLayout.dialogBox.left - s, kLayout.dialogBox.top);
        box.setFillColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(a * kLayout.dialogFill)));
        box.setOutlineColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(a * kLayout.dialogOutline)));
        box.setOutlineThickness(kLayout.dialogOutlineThickness);
        window.draw(box);
        const auto draw = [&](const DialogText& t, bool hover) {
            DrawOutlinedText(*mFont, t.text, alpha(t.colour, a), alpha(t.outline, o), 3, 0.0f, false,
                             hover ? t.hoverSize : t.size, x + t.dx - s, hover ? t.hoverY : t.y, 0.5f, 0.0f);
        };
        draw(kQuestion, false);
        draw(kWarning, false);
        draw(kYes, mOverYes);
        draw(kCancel, mOverCancel);
    }

    if (mTitle && !controls) {
        // The title makes room for the question by the same shift as the panel and the menu.
        mTitle->setPosition(kLayout.titlePosition.x - s, kLayout.titlePosition.y);
        if (mSpotlight)
            window.draw(*mTitle, sf::RenderStates(mSpotlight));
        else
            window.draw(*mTitle);
    }
    mMenu.Draw();
    if (controls && mFont) mControls->DrawHint(window, *mFont, w, mMenu.Alpha());
}

}  // namespace KE
