#pragma once
#include <SFML/Window.hpp>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/ControlBindings.h"
#include "platform/GamePad.h"
#include "platform/PadBindings.h"

namespace KE {


// Keyboard, mouse and pad state for the screens. A press is consumable: the first query that
// uses it clears it, and it re-arms only after a release, so held keys never repeat actions.
// A press released before anyone asked (a quick tap between two frames) still counts once,
// until the end of the first frame that ran the game's steps after it.
class InputManager {
public:
    // Stick direction codes for IsPadDirection.
    enum PadDirection {
        kLeftUp = 65568, kLeftRight, kLeftDown, kLeftLeft,
        kRightUp, kRightRight, kRightDown, kRightLeft
    };
    static constexpr int kLeftDeadZone = 7849;
    static constexpr int kRightDeadZone = 8689;
    static constexpr double kDirectionThreshold = 0.45;

    explicit InputManager(std::unique_ptr<GamePad> pad = std::make_unique<SfmlGamePad>());

    void HandleEvent(const sf::Event& event);
    void PollGamepad();
    bool IsKeyDown(sf::Keyboard::Key key) const;
    bool ConsumeKey(sf::Keyboard::Key key);
    bool IsMouseButtonDown(sf::Mouse::Button button) const;
    bool ConsumeMouseButton(sf::Mouse::Button button);
    // Which keys and buttons work the player's actions (see ControlBindings).
    ControlBindings& Bindings() { return mBindings; }
    const ControlBindings& Bindings() const { return mBindings; }
    // A press of any key or button bound to the action, used up as ConsumeKey does.
    bool ConsumeBound(BoundAction action);
    // Which of the pad's buttons and axes work the player's actions (see PadBindings).
    PadBindings& PadBinds() { return mPadBindings; }
    const PadBindings& PadBinds() const { return mPadBindings; }
    // How far the action's pad control is pressed this frame, 0 to 1 (0 without a pad).
    float PadAmount(BoundAction action) const;
    // The action's pad control is pressed (past PadFeel's press point, until let go).
    bool IsPadBoundHeld(BoundAction action) const;
    // A press of the action's pad control, used up as ConsumeBound's are.
    bool ConsumePadBound(BoundAction action);
    // Counts the action's pad control as already pressed and taken, until it is let go: a
    // control just bound to it while held must not act at once.
    void HoldPadPressUntilReleased(BoundAction action) { mPadPresses[static_cast<std::size_t>(action)] = {true, false}; }
    // The aim stick's direction (y down, as the screen's) while it leans past its dead zone.
    std::optional<sf::Vector2f> PadAim() const;
    // The device's own state as last polled, for the Controls page to bind what moves.
    const PadState& RawPad() const { return mPadState; }
    static constexpr PadFeel kPadFeel{};
    // The pad was used since the mouse last moved or clicked: the game aims by the pad's stick
    // then, and hides the mouse's cursor.
    bool PadInUse() const { return mPadInUse; }
    // How many pointer moves the window has reported: a change is a move, where a change of
    // the pointer's reading alone may be the window made anew under a still pointer.
    std::uint64_t PointerMoves() const { return mPointerMoves; }
    // The aim stick's last direction past its dead zone while the pad is in use; a centred stick
    // keeps it.
    std::optional<sf::Vector2f> PadAimDirection() const { return mPadInUse ? mLastPadAim : std::nullopt; }
    bool IsPadConnected() const;
    bool ConsumePadButton(std::uint16_t mask);
    bool IsPadDirection(int code);
    // Drops the presses whose key or button is already up again and that nobody took; the
    // main loop calls it after a frame that ran its steps, so a stale tap never acts later.
    void ExpireReleasedPresses();
    // Forgets every held key and button: after the focus is lost or the window re-created,
    // the releases would never arrive and the presses would stick.
    void ClearHeld();

    double LeftX() const { return mAxes[0]; }
    double LeftY() const { return mAxes[1]; }
    double RightX() const { return mAxes[2]; }
    double RightY() const { return mAxes[3]; }


    struct Press {
        bool held = false;
        bool pending = false;  // pressed and not yet consumed
    };

private:
    ControlBindings mBindings;
    std::map<sf::Keyboard::Key, Press> mKeys;
    std::map<sf::Mouse::Button, Press> mButtons;
    std::unique_ptr<GamePad> mPad;
    PadState mPadState;
    bool mPadConnected = false;
    std::uint16_t mPreviousButtons = 0;
    std::uint16_t mCurrentButtons = 0;
    std::array<double, 4> mAxes{};    // left x, left y, right x, right y
    std::array<int, 4> mLatches{};
    PadBindings mPadBindings;
    std::array<Press, ControlBindings::kActionCount> mPadPresses{};
    bool mPadInUse = false;
    std::uint64_t mPointerMoves = 0;
    std::optional<sf::Vector2f> mLastPadAim;
};

}  // namespace KE
