#pragma once
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>
#include <functional>
#include <optional>
#include <string>

#include "platform/ControlBindings.h"
#include "platform/GamePad.h"
#include "platform/PadInput.h"

namespace KE {

class MenuManager;
class TScreen;

// The page of the controls, in whichever menu holds it (the main menu's Options, the pause
// menu): every action with the keys and the pad control that work it, and the pad's aim stick;
// each rebound by choosing it and pressing the new key, mouse button or pad button, or leaning
// the new axis (Escape, or the pad's B, gives up the wait), and "Restore Defaults". A binding is
// saved to config.cfg as soon as it is made.
class ControlsPage {
public:
    static constexpr const char* kPageId = "menu_controls";

    // `backPage` is the page "< Back" leads to; `confirm` plays the menu's confirm sound.
    ControlsPage(TScreen& owner, MenuManager& menu, std::string backPage, std::function<void()> confirm);

    // Adds the page to the menu (the owner's other pages keep their own layouts).
    void AddPage(const sf::Font* font);
    // The owner's per-frame input, before its own: true while the page waits for a key, when
    // the frame's input is the page's alone. Chosen items, Restore Defaults and the pad's B
    // during a wait are taken here.
    bool HandleInput();
    // The owner's window events: a key or button pressed during the wait is the new binding
    // (Escape gives up the wait); nobody else takes it.
    void HandleEvent(const sf::Event& event);
    // Gives up a wait (the owner leaves the page).
    void Cancel();
    // The line under the page that says what to do, at the menu's alpha.
    void DrawHint(sf::RenderTarget& target, const sf::Font& font, float width, int alpha) const;

    const std::string& BackPage() const { return mBackPage; }
    // The action the page waits to bind to the next key or button pressed.
    std::optional<BoundAction> Capturing() const { return mCapturing; }
    // The page waits for a stick to lean, to aim with it.
    bool CapturingAim() const { return mCapturingAim; }
    // Each action's line shows the keys bound to it now (or the wait for one).
    void ShowBindings();

private:
    void BindCaptured(const BoundInput& input);
    void BindCaptured(const PadInput& input);
    // The pad control pressed or leant since the wait began, if any.
    std::optional<PadInput> PadMoved(const PadState& now);
    void StartWaiting(std::optional<BoundAction> action);
    void SaveBindings();
    void StopWaiting();

    TScreen& mOwner;
    MenuManager& mMenu;
    std::string mBackPage;
    std::function<void()> mConfirm;
    std::optional<BoundAction> mCapturing;
    bool mCapturingAim = false;
    PadState mPadAtRest;  // the pad as the wait began: what moves from there is the answer
};

}  // namespace KE
