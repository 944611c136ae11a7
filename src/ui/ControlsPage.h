#pragma once
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>
#include <functional>
#include <optional>
#include <string>

#include "platform/ControlBindings.h"

namespace KE {

class MenuManager;
class TScreen;

// The page of the controls, in whichever menu holds it (the main menu's Options, the pause
// menu): every action with the keys that work it, each rebound by choosing it and pressing the
// new key or mouse button (Escape, or the pad's B, gives up the wait), and "Restore
// Defaults". A binding is saved to config.cfg as soon as it is made.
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
    // Each action's line shows the keys bound to it now (or the wait for one).
    void ShowBindings();

private:
    void BindCaptured(const BoundInput& input);
    void SaveBindings();
    void StopWaiting();

    TScreen& mOwner;
    MenuManager& mMenu;
    std::string mBackPage;
    std::function<void()> mConfirm;
    std::optional<BoundAction> mCapturing;
};

}  // namespace KE
