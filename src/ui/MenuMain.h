#pragma once
#include <SFML/Graphics.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ui/ControlsPage.h"
#include "ui/MenuManager.h"
#include "ui/ScoresPage.h"
#include "base/TimeSource.h"
#include "ui/TScreen.h"
#include "render/BackdropCache.h"
#include "platform/ControlBindings.h"

namespace KE {

class GameMusic;
class GlowRenderer;
class SoundAsset;

// The title screen: the logo under a moving spotlight, the main page (play, options,
// credits, quit), the options page (full screen, sound and music with their volumes, the
// screen's shake and flashes, the hints in play), the controls page (every action's key,
// each rebound by choosing it and pressing the new key) and the credits picture; the
// maker's logo opens the maker's web page.
class MenuMain : public TScreen {
public:
    enum class PendingAction { None, Quit };

    MenuMain();
    ~MenuMain() override;

    void LoadContent() override;
    void UnloadContent() override;
    void HandleInput() override;
    void HandleEvent(const sf::Event& event) override;
    void HandleGameEvent(GameEvent event) override;
    void Update() override;
    void Draw(sf::RenderWindow& window) override;
    void OnActivate() override;

    MenuManager& Menu() { return mMenu; }
    bool SoundEnabled() const { return mSoundEnabled; }
    bool MusicEnabled() const { return mMusicEnabled; }
    bool Fullscreen() const { return mFullscreen; }
    bool Hints() const { return mHints; }
    float SoundVolume() const { return mSoundVolume; }
    float MusicVolume() const { return mMusicVolume; }
    float MakerLogoLift() const { return mMakerLogoLift; }
    PendingAction Pending() const { return mPendingAction; }
    // The action the controls page waits to bind to the next key or button pressed.
    std::optional<BoundAction> Capturing() const { return mControls ? mControls->Capturing() : std::nullopt; }
    const ControlsPage& Controls() const { return *mControls; }

    // The maker's web page the logo opens; an empty address opens nothing. The "makerpage"
    // setting overrides it.
    std::string mMakerAddress;

    static constexpr std::int64_t kCreditsGuardMillis = 75;

    // Draws the title through the spotlight shader only over the columns its light can reach
    // (within `reach` texture pixels of `spotX`); elsewhere the shader gives the picture
    // at 0.85, which a tinted plain draw gives too, for a fraction of the work. Most of the
    // time the light sweeps far off the title and the shader does not run at all.
    static void DrawSpotlit(sf::RenderTarget& target, const sf::Sprite& logo, const sf::Shader& spotlight,
                            float spotX, float reach);
    // Whether the spotlight reaches any column of the title (DrawSpotlit runs its shader).
    static bool SpotlightOnTitle(const sf::Sprite& logo, float spotX, float reach);

    // While the spotlight is off the title, the faded-in title lies as still as the crest and
    // is painted into the kept background as well. Tests switch that off to draw it anew and
    // compare; TitleKept tells whether the last frame took it from the kept background.
    bool mKeepStillTitle = true;
    bool TitleKept() const { return mTitleKept; }
    // Whether the last frame drew only the spotlight's band of the title over the kept one.
    bool BandRedrawn() const { return mBandRedrawn; }

private:
    // The columns [from, to) of the title's texture the spotlight's light can reach.
    static std::pair<int, int> LitColumns(const sf::Sprite& logo, float spotX, float reach);
    void DrawTitle(sf::RenderTarget& target);
    // The whole title as it looks off the light (what the kept background holds).
    void DrawUnlitTitle(sf::RenderTarget& target);
    // Puts the picture without the title back over the window columns the spotlight reaches
    // and draws the title there through the shader; false (nothing drawn) where the picture
    // without the title is not at hand.
    bool DrawLitBand(sf::RenderTarget& target);
    static sf::Color Unlit(sf::Color color);
    // The kept background's looks: plain, with the crest, with the crest and the tinted title.
    static constexpr int kCrestVariant = 1;
    static constexpr int kTitleVariant = 2;
    void BuildMainPage();
    void BuildOptionsPage();
    void ReadSettings();
    void ReadComfort();
    void ApplyOptions();
    void CancelOptions();
    void PlayConfirm();
    void OpenMakerPage();
    // Logs once a page when it takes every input, for the scripts that wait on it.
    void SayWhenTakingInput();
    void PlaceBackground();
    // The four faint lights in the menu's corners.
    void DrawCornerGlows(sf::RenderTarget& target);

    MenuManager mMenu;
    std::unique_ptr<ScoresPage> mScores;
    std::unique_ptr<ControlsPage> mControls;
    // Set while a best game plays: the menu opens on the best games again when it comes back.
    bool mBackToScores = false;
    const sf::Font* mFont = nullptr;
    std::unique_ptr<sf::Sprite> mBackground;
    BackdropCache mBackdrop;
    std::unique_ptr<sf::Sprite> mLogo;
    std::unique_ptr<sf::Sprite> mMakerLogo;
    std::unique_ptr<sf::Sprite> mPartnerCrest;
    std::unique_ptr<sf::Sprite> mCreditsImage;
    sf::Shader* mSpotlight = nullptr;
    float mSpotlightX = 0.0f;
    SoundAsset* mSelectSound = nullptr;
    SoundAsset* mConfirmSound = nullptr;
    // Both the world core's, borrowed.
    GlowRenderer* mGlowRenderer = nullptr;
    GameMusic* mMusic = nullptr;
    bool mSoundEnabled = true;
    bool mMusicEnabled = true;
    bool mFullscreen = false;
    bool mSavedMusicEnabled = true;
    float mSoundVolume = 1.0f;
    float mMusicVolume = 0.8f;
    // The screen shake's word (a ShakeLevel), the flashes and the hints, as the options page
    // shows them.
    int mShake = 2;
    bool mFlashes = true;
    bool mHints = true;
    GameClock mMenuClock;
    float mMakerLogoLift = 0.0f;
    bool mTitleKept = false;
    bool mBandRedrawn = false;
    PendingAction mPendingAction = PendingAction::None;
    bool mFirstActivation = true;
    // The page last said to take input; empty while fading or between pages. The log line
    // is what scripts driving the game wait on before they press anything.
    std::string mPageTakingInput;
};

}  // namespace KE
