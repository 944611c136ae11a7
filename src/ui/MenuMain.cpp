/*
 * Runs the title screen: its pages, the options with their apply and cancel paths, the crossing
 * spotlight, and the ways on to a game, a replay or the desktop. LoadContent builds the pages and
 * the helpers that HandleInput, Update and Draw use without testing, so it has to run first. The
 * option items write straight into this screen's fields, and ApplyOptions or CancelOptions then
 * settles those fields against the stored configuration. Update moves the light and notes its
 * column in mSpotlightX, from which Draw decides what can come from a kept picture and what is
 * drawn anew.
 */
#include "ui/MenuMain.h"

#include "ui/GameMain.h"
#include "ui/PlayHints.h"
#include "base/GamePaths.h"

#include <iterator>
#include <algorithm>
#include <cmath>

#include "assets/FontAsset.h"
#include "assets/ShaderAsset.h"
#include "assets/SoundAsset.h"
#include "assets/TextureAsset.h"
#include "assets/AssetManager.h"
#include "base/ComfortSettings.h"
#include "base/ConfigManager.h"
#include "platform/KeyNames.h"
#include "ui/ScreenHost.h"
#include "world/GameCore.h"
#include "world/GameMusic.h"
#include "platform/InputManager.h"
#include "ui/ScreenManager.h"
#include "world/GameEvent.h"
#include "platform/WebLauncher.h"
#include "render/GlowBatch.h"
#include "render/GlowRenderer.h"
#include "platform/AudioDevice.h"

namespace KE {

namespace {
// Where things sit on the title screen (logical units) and how they move.
struct TitleLayout {
    float backgroundScale = 0.8333333f;
    float backgroundY = -50.0f;         // on a 900-high view
    float logoScale = 0.9f;
    float logoDrop = 40.0f;             // below a quarter of the height
    sf::Vector2f crestOrigin{856.0f, 0.0f};
    sf::Vector2f crestPosition{1000.0f, 420.0f};
    // The height does a second job: Draw and its helpers pass it as the light's reach, the number
    // of title columns lit on each side of the spot.
    sf::Vector2f logoSpotlightSize{1300.0f, 406.0f};
    sf::Vector2f spotlightRest{400.0f, 0.0f};
    // Scales the tangent sweep in Update, in columns of the title's texture: the light stands at 0
    // when the tangent is -1, at 1300 when it is 0 and at 2600 when it is 1.
    float spotlightSweep = 2600.0f;
    float spotlightHeight = 130.0f;
    float makerLeft = 7.0f;
    float makerAreaTop = 67.0f;         // above the bottom edge
    sf::Vector2f makerAreaSize{340.0f, 60.0f};
    float makerTop = 70.0f;             // the logo's resting top, above the bottom edge
    float makerLiftMax = 6.0f;
    // Each Update covers a fifth of the way left to the target lift, so the logo starts quickly
    // and settles softly.
    float makerLiftDivisor = 5.0f;
    float glowRadius = 620.0f;
    float glowInset = 50.0f;            // the corner glows sit this far outside the screen
    unsigned pageCharacterSize = 45;
};
const TitleLayout kLayout{};

struct PageSpot {
    float x, y, valueOffset, lineSpacing;
};
constexpr PageSpot kMainPage{1100.0f, 470.0f, 400.0f, 50.0f};
// The value column sits further right than a narrower face would need: the long labels
// ("Screen Shake") of this wide face would otherwise run into the values. The lines sit
// closer than the main page's so that all twelve fit between the title and the bottom.
constexpr PageSpot kOptionsPage{430.0f, 370.0f, 530.0f, 41.0f};

struct CornerGlow {
    bool right, bottom;
    float red, green, blue;
};
constexpr CornerGlow kCornerGlows[] = {
    {false, false, 0.02f, 0.07f, 0.15f},
    {false, true, 0.03f, 0.07f, 0.17f},
    {true, false, 0.01f, 0.08f, 0.14f},
    {true, true, 0.02f, 0.07f, 0.18f},
};

constexpr const char* kDefaultMakerAddress = "https://talymar.example.org/";

int Percent(float fraction) { return static_cast<int>(fraction * 100.0f + 0.5f); }
}  // namespace

// The built-in address holds until LoadContent finds a non-empty one in the configuration.
MenuMain::MenuMain() : mMakerAddress(kDefaultMakerAddress) {}

// The option items hold pointers to this screen's fields, so they are dropped here, while those
// fields still exist.
MenuMain::~MenuMain() { mMenu.Clear(); }

void MenuMain::PlaceBackground() {
    if (!mBackground) return;
    // Other widths leave the sprite at the scale it already has.
    if (mHost->LogicalWidth() == 1600) mBackground->setScale(kLayout.backgroundScale, kLayout.backgroundScale);
    mBackground->setPosition(0.0f, mHost->LogicalHeight() == 900 ? kLayout.backgroundY : 0.0f);
}

// The order matters in places: the font comes before the pages, whose layouts take it, and all
// pages are added before menu_main is chosen as the one to show.
void MenuMain::LoadContent() {
    mHost->Log() << "MenuMain::LoadContent() Loading content..." << std::endl;
    mMenu.SetHost(mHost);
    mMenu.SetOwner(this);

    FontAsset* font = mAssetManager->LoadFont("font_upheaval", "data/upheaval.ttf");
    mFont = font && font->IsLoaded() ? font->GetAsset() : nullptr;
    mBackground = mAssetManager->LoadTexture("tex_bg", "background.png", true)->GetSprite(false);
    PlaceBackground();

    // Without a world there are no corner glows and no music; the code that uses either pointer
    // tests it first.
    if (mHost->World()) {
        mGlowRenderer = &mHost->World()->glowRenderer;
        mMusic = mHost->World()->Music();
    }

    const float w = static_cast<float>(mHost->LogicalWidth());
    const float h = static_cast<float>(mHost->LogicalHeight());
    mMakerLogo = mAssetManager->LoadTexture("tex_cvlogo", "corvale_logo.png", true)->GetSprite(false);
    mMakerLogoLift = 0.0f;
    mLogo = mAssetManager->LoadTexture("tex_logo", "menulogo.png", true)->GetSprite(true);
    if (mLogo) {
        mLogo->setPosition(w / 2.0f, h / 4.0f + kLayout.logoDrop);
        mLogo->setScale(kLayout.logoScale, kLayout.logoScale);
    }
    mPartnerCrest = mAssetManager->LoadTexture("tex_pcrest", "partnercrest.png", true)->GetSprite(false);
    if (mPartnerCrest) {
        mPartnerCrest->setOrigin(kLayout.crestOrigin);
        mPartnerCrest->setPosition(kLayout.crestPosition);
    }
    mCreditsImage = mAssetManager->LoadTexture("tex_credits", "credits.png", true)->GetSprite(true);
    if (mCreditsImage) mCreditsImage->setPosition(w / 2.0f, h / 2.0f);

    BuildMainPage();
    ReadSettings();
    BuildOptionsPage();
    // The callback captures this screen, so the controls page must not outlive it. The page id
    // given is where the controls page leads back to.
    mControls = std::make_unique<ControlsPage>(*this, mMenu, "menu_options", [this] { PlayConfirm(); });
    mControls->AddPage(mFont);
    mMenu.AddMenu("menu_credits");  // the picture is the page: no layout, no items
    ScoresPage::AddPage(mMenu, mFont);
    mScores = std::make_unique<ScoresPage>(mHost->Paths().PlayerDataFolder() + "/scores.txt",
                                           mHost->Paths().PlayerDataFolder() + "/replays");
    mMenu.SetMenu("menu_main");
    // HandleInput gives Escape a meaning for each page, so the host must not end the program on
    // that key by itself.
    mHost->SetQuitOnEscape(false);

    mSelectSound = mAssetManager->LoadSound("sound_menu_select", "data/menuSelect.wav");
    mConfirmSound = mAssetManager->LoadSound("sound_menu_confirm", "data/menuConfirm.wav");
    TextureAsset* orb = mAssetManager->LoadTexture("tex_gloworb", "gloworb.png", true);
    ShaderAsset* spotlight = mAssetManager->LoadShader("shader_spotlight", "data/spotlight.fx");
    // A shader that failed to load leaves this null; the title is then drawn plainly, with neither
    // light nor tint.
    mSpotlight = spotlight && spotlight->IsLoaded() ? spotlight->GetAsset() : nullptr;
    if (mSpotlight) {
        // SFML shaders refer to a texture uniform without copying it, so the orb's texture has to
        // stay alive as long as the shader draws with it.
        if (orb && orb->IsLoaded()) mSpotlight->setUniform("glowTex", *orb->GetAsset());
        mSpotlight->setUniform("targetDim", sf::Glsl::Vec2(kLayout.logoSpotlightSize));
        mSpotlight->setUniform("offset", sf::Glsl::Vec2(kLayout.spotlightRest));
    }
    // An empty setting keeps the constructor's address. What is read here is not checked until
    // OpenMakerPage is about to use it.
    const std::string address = mConfigManager->GetValue("makerpage");
    if (!address.empty()) mMakerAddress = address;
    mHost->Log() << "MenuMain::LoadContent() Content loaded" << std::endl;
}

// SetPageLayout and AddMenuItem name no page, so they have to follow the AddMenu call of the page
// they are meant for.
void MenuMain::BuildMainPage() {
    mMenu.AddMenu("menu_main");
    mMenu.SetPageLayout(kMainPage.x, kMainPage.y, kMainPage.valueOffset, kMainPage.lineSpacing, mFont,
                        kLayout.pageCharacterSize);
    mMenu.AddMenuItem(std::make_unique<MenuItem>("play", "Play"));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("options", "Options", std::string("menu_options")));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("scores", "Scores", std::string(ScoresPage::kPageId)));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("credits", "Credits", std::string("menu_credits")));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("quit", "Quit"));
}

// The toggles, sliders and the choice get the addresses of this screen's fields and change them at
// once, while most of the configuration waits for ApplyOptions. Counted from 370 at 41 a line, the
// twelfth line falls at 821, which leaves little room for more on a 900-high view.
void MenuMain::BuildOptionsPage() {
    mMenu.AddMenu("menu_options");
    mMenu.SetPageLayout(kOptionsPage.x, kOptionsPage.y, kOptionsPage.valueOffset, kOptionsPage.lineSpacing, mFont,
                        kLayout.pageCharacterSize);
    mMenu.AddMenuItem(std::make_unique<MenuItem>("fullscreen", "Fullscreen", &mFullscreen));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("soundtoggle", "Sound", &mSoundEnabled));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("soundvol", "Sound Volume", &mSoundVolume));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("musictoggle", "Music", &mMusicEnabled));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("musicvol", "Music Volume", &mMusicVolume));
    // The chosen index is cast straight to and from ShakeLevel in ApplyOptions and ReadComfort, so
    // these words must keep the order of that enum's values.
    mMenu.AddMenuItem(std::make_unique<MenuItem>("screenshake", "Screen Shake", &mShake,
                                                 std::vector<std::string>{"OFF", "HALF", "FULL"}));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("flashes", "Flashes", &mFlashes));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("hints", "Hints", &mHints));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("controls", "Controls >", std::string("menu_controls")));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("dummy", ""));
    // This line and the next are links, so the menu changes the page by itself; HandleInput sees
    // the activation by id and does the work on the settings.
    mMenu.AddMenuItem(std::make_unique<MenuItem>("cancel_changes", "< Cancel Changes", std::string("menu_main")));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("apply_options", "< Apply Changes", std::string("menu_main")));
}

void MenuMain::ReadSettings() {
    mSoundEnabled = mConfigManager->GetBoolValue("soundenabled");
    mMusicEnabled = mConfigManager->GetBoolValue("musicenabled");
    mFullscreen = mConfigManager->GetBoolValue("fullscreen");
    mHints = PlayHints::Wanted(*mConfigManager);
    // The music toggle overwrites the stored value at once, so the value from before any editing
    // is kept here for CancelOptions to restore.
    mSavedMusicEnabled = mMusicEnabled;
    // Volumes are stored as whole percents and edited as shares: 75 becomes 0.75 for the slider.
    mSoundVolume = static_cast<float>(mConfigManager->GetIntValue("soundvolume")) / 100.0f;
    mMusicVolume = static_cast<float>(mConfigManager->GetIntValue("musicvolume")) / 100.0f;
    ReadComfort();
}

// Used both at load and on cancel, so that the two fields are derived from the configuration in
// the same way.
void MenuMain::ReadComfort() {
    const ComfortSettings comfort = ComfortSettings::From(*mConfigManager);
    mShake = static_cast<int>(comfort.shake);
    mFlashes = comfort.flashes;
}

// Releases nothing: the menu's items go in the destructor.
void MenuMain::UnloadContent() { mHost->Log() << "MenuMain::UnloadContent() Unloading content" << std::endl; }

// Runs on each return to the title. It forgets a pending quit, so that a later fade cannot end the
// program, and forgets the announced page, so that the log line about taking input is written
// again.
void MenuMain::OnActivate() {
    StartScreenFade();
    mMenu.Show(1.0f);
    mPendingAction = PendingAction::None;
    mPageTakingInput.clear();
    // A game may have turned the hints off since: the page must not put them back on.
    mHints = PlayHints::Wanted(*mConfigManager);
    if (mBackToScores && mScores) {
        // Back from watching a best game: on the page it was chosen from.
        mBackToScores = false;
        mMenu.SetMenu(ScoresPage::kPageId);
        // The list is filled anew because this path opens the page without the "scores" item,
        // whose activation fills it otherwise.
        mScores->Fill(mMenu, mHost->Log());
    }
    // The focus is asked for once a run, so coming back from a game does not pull it from another
    // window.
    if (mFirstActivation) {
        mHost->Window().requestFocus();
        mFirstActivation = false;
    }
    if (mSpotlight) {
        mSpotlight->setUniform("targetDim", sf::Glsl::Vec2(kLayout.logoSpotlightSize));
        mSpotlight->setUniform("offset", sf::Glsl::Vec2(kLayout.spotlightRest));
    }
}

void MenuMain::PlayConfirm() {
    if (mConfirmSound) mConfirmSound->Play(100.0f, 1.0f);
}

// Compares the fields with the stored values before overwriting them: the window is recreated and
// the audio device retried on a real change alone. For music the comparison uses
// mSavedMusicEnabled, since the toggle has already changed the stored value. Moving the writes up
// would make both tests come out as unchanged.
void MenuMain::ApplyOptions() {
    ConfigManager& config = *mConfigManager;
    if (config.GetBoolValue("fullscreen") != mFullscreen) {
        mHost->RecreateWindow(mFullscreen);
        config.SetIntValue("fullscreen", mFullscreen ? 1 : 0);
    }
    // Switching sound or music back on is the player's word that a device may be there now.
    if ((mSoundEnabled && !config.GetBoolValue("soundenabled")) || (mMusicEnabled && !mSavedMusicEnabled))
        AudioDevice::Retry(mHost->Log());
    config.SetIntValue("soundvolume", Percent(mSoundVolume));
    config.SetIntValue("soundenabled", mSoundEnabled ? 1 : 0);
    config.SetIntValue("musicvolume", Percent(mMusicVolume));
    config.SetIntValue("musicenabled", mMusicEnabled ? 1 : 0);
    // From here on a later cancel goes back to the value just applied.
    mSavedMusicEnabled = mMusicEnabled;
    config.SetIntValue(PlayHints::kSettingKey, mHints ? 1 : 0);
    ComfortSettings comfort;
    comfort.shake = static_cast<ShakeLevel>(mShake);
    comfort.flashes = mFlashes;
    comfort.Store(config);
    mHost->ApplyComfort(comfort);
    // The stored volume is now the slider's, so the tracks go back to all of it (a share of
    // the new value would lower the music twice until the next track starts).
    if (mMusic) {
        mMusic->SetMusicVolume(100.0f);
        if (!mMusicEnabled) mMusic->StopMusic();
    }
    // A failed save is not fatal: the values are already set in the configuration object and in
    // effect, so the failure is just logged.
    if (!config.SaveConfig())
        mHost->Log() << "MenuMain::HandleInput() Settings could not be saved; they apply for this run" << std::endl;
}

// Reached from the Cancel Changes item and from Escape or the pad's B. The latter two follow no
// link, so the page is set here. The fields are read back from the configuration, except the music
// switch, which comes from mSavedMusicEnabled and is written back over what the toggle stored.
void MenuMain::CancelOptions() {
    ConfigManager& config = *mConfigManager;
    mMenu.SetMenu("menu_main");
    mSoundEnabled = config.GetBoolValue("soundenabled");
    mMusicEnabled = mSavedMusicEnabled;
    config.SetIntValue("musicenabled", mMusicEnabled ? 1 : 0);
    if (!mMusicEnabled && mMusic) mMusic->StopMusic();
    mFullscreen = config.GetBoolValue("fullscreen");
    mSoundVolume = static_cast<float>(config.GetIntValue("soundvolume")) / 100.0f;
    mMusicVolume = static_cast<float>(config.GetIntValue("musicvolume")) / 100.0f;
    mHints = PlayHints::Wanted(config);
    ReadComfort();
    // Ends the preview that HandleInput gives while the slider moves: 100 means all of the stored
    // volume.
    if (mMusic) mMusic->SetMusicVolume(100.0f);
}

// The address may come from the configuration, so it has to pass the launcher's test before it is
// opened. An empty one does nothing, and a refusal or a failed start shows up in the log alone.
void MenuMain::OpenMakerPage() {
    if (mMakerAddress.empty()) return;
    if (!WebLauncher::IsAcceptedAddress(mMakerAddress)) {
        mHost->Log() << "MenuMain::Update() Refusing to open the web page: " << mMakerAddress << std::endl;
        return;
    }
    const bool started = WebLauncher::Open(mMakerAddress);
    mHost->Log() << "MenuMain::Update() Opening web page " << mMakerAddress << (started ? ": started" : ": failed")
                << std::endl;
}

// Handles one frame's input in a fixed order: fade, controls page, activated items, closing the
// credits, going back, then moving the selection. Branches that leave the screen or quit return at
// once, so nothing further acts on the same frame.
void MenuMain::HandleInput() {
    if (mHost->Fading()) {
        // Forgetting the page makes SayWhenTakingInput announce it again once the fade is over.
        mPageTakingInput.clear();
        return;
    }
    InputManager& in = *mInputManager;
    // While the controls page waits for a key, the frame's input is the page's alone.
    if (mControls->HandleInput()) return;
    const std::string& page = mMenu.CurrentPage();

    // The item is a link, so the sound is all that is left to do.
    if (mMenu.WasActivated("controls")) PlayConfirm();

    if (mMenu.WasActivated("play")) {
        PlayConfirm();
        mScreenManager->DeactivateScreen(this);
        mScreenManager->ActivateScreen("game_main", true);
        return;
    }
    if (mMenu.WasActivated("scores")) {
        PlayConfirm();
        mScores->Fill(mMenu, mHost->Log());
    }
    if (page == ScoresPage::kPageId) {
        // A null result means no replay to show this frame, and the page stays as it is.
        if (std::shared_ptr<const Replay> replay = mScores->TakeChosen(mMenu, mHost->Log())) {
            PlayConfirm();
            // The cast gives null when the screen is absent or of another type; the replay is then
            // let go and the menu stays up.
            auto* game = dynamic_cast<GameMain*>(mScreenManager->FindScreen("game_main"));
            if (game) {
                // Queued before the game screen is activated, so that the replay is already
                // waiting when the game starts. The name passed along is this screen's, to come
                // back to.
                game->QueueReplay(std::move(replay), "menu_main");
                mBackToScores = true;
                mScreenManager->DeactivateScreen(this);
                mScreenManager->ActivateScreen("game_main", true);
                return;
            }
        }
    }
    if (mMenu.WasActivated("options") || mMenu.WasActivated("credits")) {
        PlayConfirm();
        // Starts the credits' guard time, so that the very click or key that opened the picture
        // does not close it again.
        mMenuClock.Restart();
    } else if (mMenu.WasActivated("quit")) {
        PlayConfirm();
        mHost->Quit(0);
        return;
    } else if (mMenu.WasActivated("apply_options")) {
        PlayConfirm();
        ApplyOptions();
    } else if (mMenu.WasActivated("musictoggle")) {
        // The switch works at once rather than on Apply, so it can be heard. The stored value
        // changes without being saved to disk, and CancelOptions can still take it back.
        mConfigManager->SetIntValue("musicenabled", mMusicEnabled ? 1 : 0);
        if (mMusicEnabled) AudioDevice::Retry(mHost->Log());
        if (!mMusicEnabled && mMusic) mMusic->StopMusic();
    }

    if (page == "menu_credits" && mMenuClock.ElapsedMillis() >= kCreditsGuardMillis) {
        // The chain stops at the first input found, so one at most is consumed: with a click and
        // Space in the same frame, the click closes the page and Space is left for others.
        const char* closedBy = in.ConsumeMouseButton(sf::Mouse::Left)     ? "click"
                               : in.ConsumeMouseButton(sf::Mouse::Right)  ? "right click"
                               : in.ConsumeKey(sf::Keyboard::Return)      ? "Return"
                               : in.ConsumeKey(sf::Keyboard::Space)       ? "Space"
                               : in.ConsumePadButton(GamePad::kButtonA)   ? "pad A"
                                                                          : nullptr;
        if (closedBy) {
            mHost->Log() << "MenuMain::HandleInput() menu_credits took " << closedBy << ": back to menu_main"
                         << std::endl;
            mMenu.SetMenu("menu_main");
        }
    }
    // Lets the slider be heard while it moves, in whole percents: 0.456 plays as 46. Both
    // ApplyOptions and CancelOptions set the volume back to 100 afterwards.
    if (mMenu.CurrentPage() == "menu_options" && mMusic) mMusic->SetMusicVolume(std::floor(mMusicVolume * 100.0f + 0.5f));

    // The pad's B goes back a page as Escape does, but never quits from the first page.
    const bool escape = in.ConsumeKey(sf::Keyboard::Escape);
    // The order of the tests keeps the pad's B unconsumed when Escape was pressed too, and on the
    // first page.
    if (escape || (page != "menu_main" && in.ConsumePadButton(GamePad::kButtonB))) {
        std::ostream& log = mHost->Log();
        log << "MenuMain::HandleInput() " << page << " took " << (escape ? "Escape" : "pad B") << ": ";
        if (page == "menu_credits" || page == ScoresPage::kPageId) {
            mMenu.SetMenu("menu_main");
            log << "back to menu_main";
        } else if (page == "menu_main") {
            // The quit itself waits for the FadedOut event in HandleGameEvent; until then the fade
            // blocks further input at the top of this method.
            mPendingAction = PendingAction::Quit;
            mHost->StartFade(1.0f, 0.0f, 3.0f);
            log << "fading out to quit";
        } else if (page == "menu_options") {
            CancelOptions();
            log << "changes given up, back to menu_main";
        } else if (page == ControlsPage::kPageId) {
            mMenu.SetMenu(mControls->BackPage());
            log << "back to " << mControls->BackPage();
        }
        log << std::endl;
    }
    if (mMenu.WasActivated("cancel_changes")) {
        PlayConfirm();
        CancelOptions();
    }
    if (in.ConsumeKey(sf::Keyboard::Up)) mMenu.SelectPrevious();
    if (in.ConsumeKey(sf::Keyboard::Down)) mMenu.SelectNext();
    SayWhenTakingInput();
}

// mPageTakingInput names the page last announced, so the line comes once a visit instead of once a
// frame. A transition, a fade or an activation clears it, and returning to the same page is then
// announced anew.
void MenuMain::SayWhenTakingInput() {
    const std::string& page = mMenu.CurrentPage();
    if (mMenu.IsTransitioning()) {
        mPageTakingInput.clear();
    } else if (page != mPageTakingInput && mMenu.PageGuardOver() &&
               (page != "menu_credits" || mMenuClock.ElapsedMillis() >= kCreditsGuardMillis)) {
        // Said once the page takes every input (after this frame's, which may have restarted
        // the credits' guard): a confirm or a click right after the line is taken.
        mPageTakingInput = page;
        mHost->Log() << "MenuMain::HandleInput() Taking input on " << page << std::endl;
    }
}

// Closing the window quits without a fade. The controls page gets every event, since the key or
// button it waits for can arrive here.
void MenuMain::HandleEvent(const sf::Event& event) {
    if (event.type == sf::Event::Closed) mHost->Quit(0);
    mControls->HandleEvent(event);
}

void MenuMain::HandleGameEvent(GameEvent event) {
    if (event == GameEvent::MenuSelectionMoved) {
        if (mSelectSound) mSelectSound->Play(100.0f, 1.0f);
    } else if (event == GameEvent::FadedOut && mPendingAction == PendingAction::Quit) {
        mHost->Quit(0);
    }
}

void MenuMain::Update() {
    if (mMusic) mMusic->UpdateMusic();
    if (mSpotlight) {
        const double t = mRunningTime;
        // The tangent makes the light cross and then stay away: it repeats every 10π (about 31.4)
        // of running time and spends half of that between columns 0 and 2600. At time 0 it stands
        // at 1300.
        const float x = static_cast<float>((std::tan(t / 10.0) * 0.5 + 0.5) * kLayout.spotlightSweep);
        mSpotlight->setUniform("offset", sf::Glsl::Vec2(x, kLayout.spotlightHeight));
        // Draw picks the lit columns from this value while the shader lights around its offset
        // uniform, so the two must be set together.
        mSpotlightX = x;
    }
    mMenu.UpdateTransition();
    // The menu stands still while the window is in the background, while pages change and while
    // the controls page waits for a key, so that a press meant for binding does not also activate
    // an item.
    if (mHost->WindowActive() && !mMenu.IsTransitioning() && !mControls->Capturing()) mMenu.Update();

    const float h = static_cast<float>(mHost->LogicalHeight());
    const sf::Vector2i mouse = mHost->GetMousePosition();
    // On a 900-high view this covers x 7 to 347 and y 833 to 893. It is fixed and does not follow
    // the logo's lift, so the logo cannot slide away from under the mouse.
    const sf::FloatRect area(kLayout.makerLeft, h - kLayout.makerAreaTop, kLayout.makerAreaSize.x,
                             kLayout.makerAreaSize.y);
    const bool over =
        area.intersects(sf::FloatRect(static_cast<float>(mouse.x), static_cast<float>(mouse.y), 1.0f, 1.0f));
    if (over) {
        // From rest the lift goes 0, 1.2, 2.16 and on towards 6, one step for each Update.
        mMakerLogoLift += (kLayout.makerLiftMax - mMakerLogoLift) / kLayout.makerLiftDivisor;
        // The click is consumed only with the mouse over the area; elsewhere it is left for the
        // menu.
        if (mInputManager->ConsumeMouseButton(sf::Mouse::Left)) OpenMakerPage();
    } else {
        mMakerLogoLift += (0.0f - mMakerLogoLift) / kLayout.makerLiftDivisor;
    }
    if (mMakerLogo) mMakerLogo->setPosition(kLayout.makerLeft, h - kLayout.makerTop - mMakerLogoLift);
}

void MenuMain::Draw(sf::RenderWindow& window) {
    // Clamped first, because converting a float outside a byte's range has no defined result.
    const sf::Uint8 fade = static_cast<sf::Uint8>(255.0f * std::clamp(mFadeFraction, 0.0f, 1.0f));
    const std::string& page = mMenu.CurrentPage();
    // The corner lights lie still over the whole menu, and so does the crest once it has faded
    // in (it shares no pixel with the title), and the title as the spotlight leaves it (tinted):
    // painted into the kept background, they cost nothing per frame. Each of those three
    // pictures has a kept copy of its own, so the title coming and going costs no remake.
    // While the light crosses the title, only the band of columns it reaches is drawn anew,
    // over the picture without the title (put back in that band first).
    const bool crestStill = page == "menu_main" && mPartnerCrest && fade == 255;
    const bool spotlightOn =
        mSpotlight && mLogo && SpotlightOnTitle(*mLogo, mSpotlightX, kLayout.logoSpotlightSize.y);
    // With the light on the title, the picture without it must already be held, since DrawLitBand
    // restores the band from there. Until it is, the title is drawn live over the crest variant,
    // which is what brings that picture into being.
    const bool titleStill = crestStill && mKeepStillTitle && mLogo && mBackground &&
                            (!spotlightOn || mBackdrop.Holds(window, *mBackground, kCrestVariant));
    const int variant = titleStill ? kTitleVariant : crestStill ? kCrestVariant : 0;
    // True means the background with its extras came through the backdrop, corner glows included;
    // false, also without a background, leaves crest, title and glows to be drawn straight to the
    // window below.
    const bool cornersLit =
        mBackground &&
        mBackdrop.Draw(window, *mBackground, variant, [this, crestStill, titleStill](sf::RenderTarget& target) {
            if (crestStill) {
                // The sprite may still carry a partial alpha from a fade, which would otherwise be
                // fixed into the kept picture. The title is reset for the same reason.
                mPartnerCrest->setColor(sf::Color::White);
                target.draw(*mPartnerCrest);
            }
            DrawCornerGlows(target);
            if (titleStill) {
                mLogo->setColor(sf::Color::White);
                DrawUnlitTitle(target);
            }
        });
    // Asking for the title variant is not enough: the title counts as kept when the backdrop
    // really drew it, and otherwise it is drawn live below.
    mTitleKept = titleStill && cornersLit;
    mBandRedrawn = false;
    if (page == "menu_main") {
        if (mLogo && !mTitleKept) {
            mLogo->setColor(sf::Color(255, 255, 255, fade));
            DrawTitle(window);
        } else if (spotlightOn) {
            // Should the picture without the title not be at hand after all, the tinted title
            // stays for this frame: nothing is drawn twice.
            mBandRedrawn = DrawLitBand(window);
        }
        // During a fade crestStill is false, so the crest is drawn here with the fade's alpha; at
        // full fade it is normally in the kept picture already.
        if (mPartnerCrest && !(crestStill && cornersLit)) {
            mPartnerCrest->setColor(sf::Color(255, 255, 255, fade));
            window.draw(*mPartnerCrest);
        }
    } else if (page == "menu_options") {
        if (mLogo) {
            mLogo->setColor(sf::Color(255, 255, 255, fade));
            window.draw(*mLogo);
        }
    } else if (page == "menu_credits") {
        if (mCreditsImage) window.draw(*mCreditsImage);
    } else if (page == ScoresPage::kPageId && mFont) {
        mScores->DrawNotes(*this, *mFont, static_cast<float>(mHost->LogicalWidth()),
                           static_cast<float>(mHost->LogicalHeight()), fade);
    } else if (page == ControlsPage::kPageId && mFont) {
        mControls->DrawHint(window, *mFont, static_cast<float>(mHost->LogicalWidth()), mMenu.Alpha());
    }

    mMenu.Draw();

    if (!cornersLit) DrawCornerGlows(window);
    if (mMakerLogo) window.draw(*mMakerLogo);
}

void MenuMain::DrawTitle(sf::RenderTarget& target) {
    if (!mSpotlight) {
        target.draw(*mLogo);
        return;
    }
    mSpotlight->setUniform("alpha", 1.0f);
    DrawSpotlit(target, *mLogo, *mSpotlight, mSpotlightX, kLayout.logoSpotlightSize.y);
}

// Must give the same colour as the unlit pieces in DrawSpotlit, or the edges of the lit band would
// show against the kept title.
void MenuMain::DrawUnlitTitle(sf::RenderTarget& target) {
    if (!mSpotlight) {
        target.draw(*mLogo);
        return;
    }
    // Tints a copy: darkening the title's own colour would carry over into later draws.
    sf::Sprite tinted(*mLogo);
    tinted.setColor(Unlit(mLogo->getColor()));
    target.draw(tinted);
}

// Redraws just the lit columns over the kept picture: finds them, turns them into window pixels,
// restores that band without the title, then draws the title there through the shader. It returns
// false without having drawn the title, and the caller then leaves the tinted one standing.
bool MenuMain::DrawLitBand(sf::RenderTarget& target) {
    const sf::IntRect whole = mLogo->getTextureRect();
    const auto [from, to] = LitColumns(*mLogo, mSpotlightX, kLayout.logoSpotlightSize.y);
    if (from >= to || !mSpotlight) return false;
    const sf::View& view = target.getView();
    const sf::IntRect port = target.getViewport(view);
    // Title pixels (left, top of its texture rectangle at 0, 0) to window pixels and back; the
    // title and the view are not turned.
    const sf::Transform toScreen = view.getTransform() * mLogo->getTransform();
    const sf::Transform fromScreen = toScreen.getInverse();
    // The view's transform yields -1 to 1 with y pointing up, hence the flip for y: with a
    // 1600-wide viewport at 0, n.x = 0 becomes pixel 800, and n.y = 1 becomes the top row.
    const auto pixelOf = [&](float u, float v) {
        const sf::Vector2f n = toScreen.transformPoint(u, v);
        return sf::Vector2f(static_cast<float>(port.left) + (n.x + 1.0f) / 2.0f * static_cast<float>(port.width),
                            static_cast<float>(port.top) + (1.0f - n.y) / 2.0f * static_cast<float>(port.height));
    };
    // The way back, for x alone: pixel 800 of 1600 gives 0, then the title column lying there. The
    // y passed in has no influence because nothing is turned.
    const auto columnOf = [&](int x) {
        const float nx = (static_cast<float>(x - port.left) / static_cast<float>(port.width)) * 2.0f - 1.0f;
        return fromScreen.transformPoint(nx, 0.0f).x;
    };
    const float width = static_cast<float>(whole.width), height = static_cast<float>(whole.height);
    // LitColumns answers in texture columns, while the transform expects positions counted from
    // the texture rectangle's left side.
    const sf::Vector2f a = pixelOf(static_cast<float>(from - whole.left), 0.0f);
    const sf::Vector2f b = pixelOf(static_cast<float>(to - whole.left), height);
    const sf::Vector2u size = target.getSize();
    // The cast cuts off the fraction, so callers apply floor or ceil first; the limits keep the
    // band inside the target.
    const auto clampTo = [](float v, unsigned most) {
        return std::clamp(static_cast<int>(v), 0, static_cast<int>(most));
    };
    // The band: whole window columns around the lit ones, over the title's height and a row
    // more on each side (outside the title both pictures are the same).
    const int x0 = clampTo(std::floor(std::min(a.x, b.x)), size.x), x1 = clampTo(std::ceil(std::max(a.x, b.x)), size.x);
    const int y0 = clampTo(std::floor(std::min(a.y, b.y)) - 1.0f, size.y);
    const int y1 = clampTo(std::ceil(std::max(a.y, b.y)) + 1.0f, size.y);
    // The lit columns can lie wholly outside the window, and an empty rectangle has nothing to
    // restore or draw.
    if (x0 >= x1 || y0 >= y1) return false;
    // The tinted title has to be gone before the lit one is drawn, because blending one over the
    // other would make half-transparent pixels too dense.
    if (!mBackdrop.Restore(target, kCrestVariant, sf::IntRect(x0, y0, x1 - x0, y1 - y0))) return false;

    // The title over exactly those columns: the quad's sides fall on the pixels' edges, half a
    // pixel from any pixel's centre, so it covers the band's columns and no others; at the
    // title's own sides it keeps the title's edges.
    const float u0 = std::clamp(columnOf(x0), 0.0f, width), u1 = std::clamp(columnOf(x1), 0.0f, width);
    const sf::Transform& place = mLogo->getTransform();
    const sf::Color color = mLogo->getColor();
    const float left = static_cast<float>(whole.left), top = static_cast<float>(whole.top);
    // Corners in strip order: top left, top right, bottom left, bottom right. The positions
    // already include the title's transform, so the render states carry none, and the texture
    // coordinates are in pixels of the whole texture.
    const sf::Vertex quad[4] = {
        sf::Vertex(place.transformPoint(u0, 0.0f), color, sf::Vector2f(left + u0, top)),
        sf::Vertex(place.transformPoint(u1, 0.0f), color, sf::Vector2f(left + u1, top)),
        sf::Vertex(place.transformPoint(u0, height), color, sf::Vector2f(left + u0, top + height)),
        sf::Vertex(place.transformPoint(u1, height), color, sf::Vector2f(left + u1, top + height)),
    };
    mSpotlight->setUniform("alpha", 1.0f);
    sf::RenderStates states(mSpotlight);
    // Bare vertices bring no texture along as a sprite does, so it has to be named here.
    states.texture = mLogo->getTexture();
    target.draw(quad, 4, sf::TriangleStrip, states);
    return true;
}

// Works in whole numbers: 255 becomes 217 and 200 becomes 170. Alpha stays as it is, so a fading
// title fades evenly in its lit and unlit parts.
sf::Color MenuMain::Unlit(sf::Color c) {
    // The shader's 0.85 off the light, as near as a colour byte comes.
    return sf::Color(static_cast<sf::Uint8>(c.r * 217 / 255), static_cast<sf::Uint8>(c.g * 217 / 255),
                     static_cast<sf::Uint8>(c.b * 217 / 255), c.a);
}

// Draws to the window or into a kept picture, whichever target is given. On a 1600 by 900 view the
// centres lie at x -50 or 1650 and y -50 or 950, so a radius of 620 reaches 570 units in from each
// edge.
void MenuMain::DrawCornerGlows(sf::RenderTarget& target) {
    if (!mGlowRenderer) return;
    const float w = static_cast<float>(mHost->LogicalWidth());
    const float h = static_cast<float>(mHost->LogicalHeight());
    GlowLight lights[std::size(kCornerGlows)];
    std::size_t count = 0;
    for (const CornerGlow& g : kCornerGlows) {
        const float x = g.right ? w + kLayout.glowInset : -kLayout.glowInset;
        const float y = g.bottom ? h + kLayout.glowInset : -kLayout.glowInset;
        lights[count++] = {x, y, kLayout.glowRadius, g.red, g.green, g.blue};
    }
    GlowBatch(*mGlowRenderer, target).AddKeptLights(lights, count);
}

// Gives the half-open range of texture columns the light can reach, clamped to the title. For a
// title 1000 columns wide from 0, a spot at 1300 with reach 406 gives 893 to 1000; a spot at 2600
// gives 1000 to 1000, which callers read as no light.
std::pair<int, int> MenuMain::LitColumns(const sf::Sprite& logo, float spotX, float reach) {
    const sf::IntRect whole = logo.getTextureRect();
    const int left = whole.left, right = whole.left + whole.width;
    // The shader's light is zero from `reach` away on; a column of margin for its filtering.
    return {std::clamp(static_cast<int>(std::floor(spotX - reach)) - 1, left, right),
            std::clamp(static_cast<int>(std::ceil(spotX + reach)) + 1, left, right)};
}

bool MenuMain::SpotlightOnTitle(const sf::Sprite& logo, float spotX, float reach) {
    const auto [from, to] = LitColumns(logo, spotX, reach);
    return from < to;
}

// Cuts the title into up to three side-by-side pieces, so that the shader runs over the lit
// columns alone. With the light away, one unlit piece covers the whole title.
void MenuMain::DrawSpotlit(sf::RenderTarget& target, const sf::Sprite& logo, const sf::Shader& spotlight,
                           float spotX, float reach) {
    const sf::IntRect whole = logo.getTextureRect();
    const int left = whole.left, right = whole.left + whole.width;
    const auto [from, to] = LitColumns(logo, spotX, reach);
    const auto piece = [&](int a, int b, const sf::Shader* shader) {
        if (b <= a) return;
        sf::Sprite part(logo);
        part.setTextureRect(sf::IntRect(a, whole.top, b - a, whole.height));
        // The pieces share the title's position, so each origin is shifted by the piece's start:
        // with an origin at 650, a piece starting 893 columns in gets -243 and lands 243 to the
        // right of that position.
        part.setOrigin(logo.getOrigin().x - static_cast<float>(a - left), logo.getOrigin().y);
        if (!shader) part.setColor(Unlit(logo.getColor()));
        target.draw(part, sf::RenderStates(shader));
    };
    piece(left, from, nullptr);
    piece(from, to, &spotlight);
    piece(to, right, nullptr);
}

}  // namespace KE
