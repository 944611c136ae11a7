#include "ui/ControlsPage.h"

#include <SFML/Graphics/Text.hpp>
#include <cmath>

#include "base/ConfigManager.h"
#include "platform/InputManager.h"
#include "platform/KeyNames.h"
#include "ui/MenuManager.h"
#include "ui/ScreenHost.h"
#include "ui/TScreen.h"

namespace KE {

namespace {
// The page has no title above it: its thirteen lines start high. The value column sits as far
// right as the options page's, for the wide face's long labels.
struct PageSpot {
    float x = 430.0f, y = 175.0f, valueOffset = 530.0f, lineSpacing = 44.0f;
    unsigned characterSize = 45;
};
const PageSpot kPage{};

// The line under the page that says what to do.
struct Hint {
    float y = 790.0f;
    unsigned characterSize = 26;
    sf::Color colour{170, 200, 235};
    const char* choose = "Choose an action, then press its new key or mouse button";
    const char* waiting = "Press the new key or mouse button  -  Escape cancels";
};
const Hint kHint{};
constexpr const char* kWaitingValue = "Press a key";
constexpr const char* kBindPrefix = "bind_";
}  // namespace

ControlsPage::ControlsPage(TScreen& owner, MenuManager& menu, std::string backPage, std::function<void()> confirm)
    : mOwner(owner), mMenu(menu), mBackPage(std::move(backPage)), mConfirm(std::move(confirm)) {}

void ControlsPage::AddPage(const sf::Font* font) {
    mMenu.AddMenu(kPageId);
    mMenu.SetPageLayout(kPage.x, kPage.y, kPage.valueOffset, kPage.lineSpacing, font, kPage.characterSize);
    for (const ControlBindings::Action& a : ControlBindings::Actions())
        mMenu.AddMenuItem(std::make_unique<MenuItem>(kBindPrefix + std::string(a.name), a.label));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("dummy", ""));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("restore_bindings", "Restore Defaults"));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("controls_back", "< Back", mBackPage));
    ShowBindings();
}

void ControlsPage::ShowBindings() {
    const ControlBindings& bindings = mOwner.mInputManager->Bindings();
    // The page's items, whichever page is shown: SetMenu would move the selection.
    mMenu.ForEachItem(kPageId, [&](MenuItem& item) {
        if (item.mId.rfind(kBindPrefix, 0) != 0) return;
        for (const ControlBindings::Action& a : ControlBindings::Actions())
            if (item.mId == kBindPrefix + std::string(a.name)) {
                // Every key that works it, the arrows of the movements too: the page is the
                // player's reference of the controls.
                std::string keys;
                for (const BoundInput& input : bindings.Inputs(a.action))
                    keys += (keys.empty() ? "" : " / ") + KeyNames::NameOf(input);
                item.mValue = mCapturing == a.action ? kWaitingValue : keys;
            }
    });
}

void ControlsPage::StopWaiting() {
    mCapturing.reset();
    ShowBindings();
}

void ControlsPage::Cancel() {
    if (mCapturing) StopWaiting();
}

bool ControlsPage::HandleInput() {
    InputManager& in = *mOwner.mInputManager;
    // While the page waits for a key, the key is the page's alone (see HandleEvent); the pad
    // binds nothing, and its B gives up the wait as Escape does.
    if (mCapturing) {
        if (in.ConsumePadButton(GamePad::kButtonB)) StopWaiting();
        return true;
    }
    for (const ControlBindings::Action& a : ControlBindings::Actions()) {
        if (!mMenu.WasActivated(kBindPrefix + std::string(a.name))) continue;
        mConfirm();
        mCapturing = a.action;
        ShowBindings();
        return true;
    }
    if (mMenu.WasActivated("restore_bindings")) {
        mConfirm();
        in.Bindings().RestoreDefaults();
        mOwner.mHost->Log() << "ControlsPage::HandleInput() Every key back to its default" << std::endl;
        SaveBindings();
        ShowBindings();
    }
    if (mMenu.WasActivated("controls_back")) mConfirm();
    return false;
}

void ControlsPage::HandleEvent(const sf::Event& event) {
    if (!mCapturing) return;
    const std::optional<BoundInput> pressed = BoundInput::PressedBy(event);
    if (!pressed) return;
    // The press is the new binding (or the cancel), not a menu key as well: nobody else takes it.
    InputManager& in = *mOwner.mInputManager;
    if (pressed->device == BoundInput::Device::Mouse)
        in.ConsumeMouseButton(pressed->button);
    else
        in.ConsumeKey(pressed->key);
    if (*pressed == BoundInput::Key(sf::Keyboard::Escape)) {
        StopWaiting();
        return;
    }
    BindCaptured(*pressed);
}

void ControlsPage::SaveBindings() {
    ConfigManager& config = *mOwner.mConfigManager;
    mOwner.mInputManager->Bindings().Store(config);
    if (!config.SaveConfig())
        mOwner.mHost->Log() << "ControlsPage::SaveBindings() The keys could not be saved; they apply for this run"
                            << std::endl;
}

void ControlsPage::BindCaptured(const BoundInput& input) {
    const BoundAction action = *mCapturing;
    mCapturing.reset();
    ControlBindings& bindings = mOwner.mInputManager->Bindings();
    const std::optional<BoundAction> swapped = bindings.Bind(action, input);
    std::ostream& log = mOwner.mHost->Log();
    log << "ControlsPage::BindCaptured() " << ControlBindings::ConfigKey(action) << "=" << KeyNames::NameOf(input);
    if (swapped)
        log << "; " << ControlBindings::ConfigKey(*swapped) << " takes " << KeyNames::NameOf(bindings.Primary(*swapped))
            << " in exchange";
    log << std::endl;
    SaveBindings();
    ShowBindings();
}

void ControlsPage::DrawHint(sf::RenderTarget& target, const sf::Font& font, float width, int alpha) const {
    const std::string line = mCapturing ? kHint.waiting : kHint.choose;
    sf::Text text(line, font, kHint.characterSize);
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setPosition(std::floor((width - bounds.width) / 2.0f - bounds.left), kHint.y);
    sf::Color colour = kHint.colour;
    colour.a = static_cast<sf::Uint8>(alpha);
    text.setFillColor(colour);
    target.draw(text);
}

}  // namespace KE
