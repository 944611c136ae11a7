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
// The page has no title above it: its fourteen lines start high. Labels, keys and the pad's
// controls in three columns, the keys' wide enough for "MouseRight".
struct PageSpot {
    float x = 270.0f, y = 160.0f, valueOffset = 480.0f, detailOffset = 950.0f, lineSpacing = 42.0f;
    unsigned characterSize = 45;
};
const PageSpot kPage{};

// The line under the page that says what to do.
struct Hint {
    float y = 790.0f;
    unsigned characterSize = 26;
    sf::Color colour{170, 200, 235};
    const char* choose = "Choose an action, then press its new key, button or pad control";
    const char* waiting = "Press the new key or button, or lean an axis  -  Escape cancels";
    const char* waitingAim = "Lean the stick to aim with  -  Escape cancels";
};
const Hint kHint{};
constexpr const char* kWaitingValue = "Press a key";
constexpr const char* kWaitingDetail = "or pad";
constexpr const char* kWaitingAim = "Lean a stick";
constexpr const char* kBindPrefix = "bind_";
constexpr const char* kAimItem = "bind_aim";
// How far an axis must move from where it rested when the wait began to be the answer: further
// than a worn stick drifts, less than a full lean or pull.
constexpr float kAxisAnswer = 60.0f;
// The pad's B gives up the wait, so it is never the answer.
constexpr int kCancelButton = 1;
}  // namespace

ControlsPage::ControlsPage(TScreen& owner, MenuManager& menu, std::string backPage, std::function<void()> confirm)
    : mOwner(owner), mMenu(menu), mBackPage(std::move(backPage)), mConfirm(std::move(confirm)) {}

void ControlsPage::AddPage(const sf::Font* font) {
    mMenu.AddMenu(kPageId);
    mMenu.SetPageLayout(kPage.x, kPage.y, kPage.valueOffset, kPage.lineSpacing, font, kPage.characterSize);
    mMenu.SetDetailColumn(kPage.detailOffset);
    for (const ControlBindings::Action& a : ControlBindings::Actions())
        mMenu.AddMenuItem(std::make_unique<MenuItem>(kBindPrefix + std::string(a.name), a.label));
    mMenu.AddMenuItem(std::make_unique<MenuItem>(kAimItem, "Aim"));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("dummy", ""));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("restore_bindings", "Restore Defaults"));
    mMenu.AddMenuItem(std::make_unique<MenuItem>("controls_back", "< Back", mBackPage));
    ShowBindings();
}

void ControlsPage::ShowBindings() {
    const ControlBindings& bindings = mOwner.mInputManager->Bindings();
    const PadBindings& pad = mOwner.mInputManager->PadBinds();
    // The page's items, whichever page is shown: SetMenu would move the selection.
    mMenu.ForEachItem(kPageId, [&](MenuItem& item) {
        if (item.mId == kAimItem) {
            item.mValue = "Mouse";
            item.mDetail = mCapturingAim ? kWaitingAim : PadBindings::AimLabel(pad.Aim());
            return;
        }
        if (item.mId.rfind(kBindPrefix, 0) != 0) return;
        for (const ControlBindings::Action& a : ControlBindings::Actions())
            if (item.mId == kBindPrefix + std::string(a.name)) {
                // Every key that works it, the arrows of the movements too: the page is the
                // player's reference of the controls.
                std::string keys;
                for (const BoundInput& input : bindings.Inputs(a.action))
                    keys += (keys.empty() ? "" : " / ") + KeyNames::NameOf(input);
                const bool waiting = mCapturing == a.action;
                item.mValue = waiting ? kWaitingValue : keys;
                item.mDetail = waiting ? kWaitingDetail : pad.Of(a.action).Label();
            }
    });
}

void ControlsPage::StartWaiting(std::optional<BoundAction> action) {
    mConfirm();
    mCapturing = action;
    mCapturingAim = !action;
    // The press that chose the item is still down: only what moves from here answers.
    mPadAtRest = mOwner.mInputManager->RawPad();
    ShowBindings();
}

void ControlsPage::StopWaiting() {
    mCapturing.reset();
    mCapturingAim = false;
    ShowBindings();
}

void ControlsPage::Cancel() {
    if (mCapturing || mCapturingAim) StopWaiting();
}

std::optional<PadInput> ControlsPage::PadMoved(const PadState& now) {
    if (!mOwner.mInputManager->IsPadConnected()) return std::nullopt;
    // A button let go since may be the answer when pressed again.
    mPadAtRest.rawButtons &= now.rawButtons;
    const std::uint32_t pressed = now.rawButtons & ~mPadAtRest.rawButtons & ~(1u << kCancelButton);
    if (!mCapturingAim && pressed != 0)
        for (int b = 0; b < PadInput::kButtonCount; ++b)
            if ((pressed >> b) & 1u) return PadInput::Button(b);
    for (std::size_t a = 0; a < PadState::kAxisCount; ++a) {
        const float moved = now.axes[a] - mPadAtRest.axes[a];
        if (std::fabs(moved) >= kAxisAnswer) return PadInput::Axis(static_cast<int>(a), moved > 0.0f);
    }
    return std::nullopt;
}

bool ControlsPage::HandleInput() {
    InputManager& in = *mOwner.mInputManager;
    // While the page waits for a key, the key is the page's alone (see HandleEvent); the pad
    // binds nothing, and its B gives up the wait as Escape does.
    if (mCapturing || mCapturingAim) {
        if (in.ConsumePadButton(GamePad::kButtonB)) {
            StopWaiting();
        } else if (const std::optional<PadInput> moved = PadMoved(in.RawPad())) {
            BindCaptured(*moved);
        }
        return true;
    }
    for (const ControlBindings::Action& a : ControlBindings::Actions()) {
        if (!mMenu.WasActivated(kBindPrefix + std::string(a.name))) continue;
        StartWaiting(a.action);
        return true;
    }
    if (mMenu.WasActivated(kAimItem)) {
        StartWaiting(std::nullopt);
        return true;
    }
    if (mMenu.WasActivated("restore_bindings")) {
        mConfirm();
        in.Bindings().RestoreDefaults();
        in.PadBinds().RestoreDefaults();
        mOwner.mHost->Log() << "ControlsPage::HandleInput() Every key back to its default" << std::endl;
        SaveBindings();
        ShowBindings();
    }
    if (mMenu.WasActivated("controls_back")) mConfirm();
    return false;
}

void ControlsPage::HandleEvent(const sf::Event& event) {
    if (!mCapturing && !mCapturingAim) return;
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
    if (mCapturingAim) return;  // the mouse aims by itself: only a stick answers
    BindCaptured(*pressed);
}

void ControlsPage::SaveBindings() {
    ConfigManager& config = *mOwner.mConfigManager;
    mOwner.mInputManager->Bindings().Store(config);
    mOwner.mInputManager->PadBinds().Store(config);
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

void ControlsPage::BindCaptured(const PadInput& input) {
    InputManager& in = *mOwner.mInputManager;
    PadBindings& pad = in.PadBinds();
    std::ostream& log = mOwner.mHost->Log();
    if (mCapturingAim) {
        pad.SetAim(PadBindings::PairOf(input.index));
        log << "ControlsPage::BindCaptured() " << PadBindings::kAimKey << "=" << PadBindings::AimName(pad.Aim())
            << std::endl;
    } else {
        const BoundAction action = *mCapturing;
        const std::optional<BoundAction> swapped = pad.Bind(action, input);
        // The press that answered is no press of the action it now works.
        in.HoldPadPressUntilReleased(action);
        log << "ControlsPage::BindCaptured() " << PadBindings::ConfigKey(action) << "=" << input.Name();
        if (swapped)
            log << "; " << PadBindings::ConfigKey(*swapped) << " takes " << pad.Of(*swapped).Name() << " in exchange";
        log << std::endl;
    }
    mCapturing.reset();
    mCapturingAim = false;
    SaveBindings();
    ShowBindings();
}

void ControlsPage::DrawHint(sf::RenderTarget& target, const sf::Font& font, float width, int alpha) const {
    const std::string line = mCapturingAim ? kHint.waitingAim : mCapturing ? kHint.waiting : kHint.choose;
    sf::Text text(line, font, kHint.characterSize);
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setPosition(std::floor((width - bounds.width) / 2.0f - bounds.left), kHint.y);
    sf::Color colour = kHint.colour;
    colour.a = static_cast<sf::Uint8>(alpha);
    text.setFillColor(colour);
    target.draw(text);
}

}  // namespace KE
