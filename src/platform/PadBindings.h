#pragma once
#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "platform/ControlBindings.h"
#include "platform/PadInput.h"

namespace KE {

// How the pad's analogue controls are read, in shares of their full travel.
struct PadFeel {
    float moveDeadZone = 0.24f;  // a movement stick leaning less moves nothing: worn sticks rest off centre
    float aimDeadZone = 0.27f;   // an aim stick leaning less keeps the last direction
    float pressAt = 0.25f;       // a trigger pulled, or an axis leant, this far is a press...
    float releaseAt = 0.15f;     // ...let go only below this, so a trembling trigger fires once
};

// Which of the pad's buttons and axes work each action, and which two axes aim. Kept in
// config.cfg as padbind_<action>=<PadInput name> and padbind_aim=<axis>,<axis>. The defaults suit
// the layout Linux reports for the common pads: the left stick (X, Y) moves, the right one (U, V)
// aims, the right trigger (R) fires the laser, the left (Z) throws a mini nova, the right shoulder
// (button 5) sets off the nova, the left (4) charges, Start (7) pauses and Back (6) takes a
// screenshot.
class PadBindings {
public:
    struct AimAxes {
        int horizontal = PadState::U;
        int vertical = PadState::V;
        bool operator==(const AimAxes& o) const { return horizontal == o.horizontal && vertical == o.vertical; }
    };
    static constexpr const char* kAimKey = "padbind_aim";

    PadBindings() { RestoreDefaults(); }

    static PadInput Preset(BoundAction action);
    static std::string ConfigKey(BoundAction action);
    // The aim pair a stick's axis belongs to: X with Y, Z with R, U with V, the hat's two.
    static AimAxes PairOf(int axis);
    static std::string AimName(const AimAxes& aim);
    // The aim stick as the Controls page shows it: "RS", "LS", "D-pad", or the axes' names.
    static std::string AimLabel(const AimAxes& aim);

    const PadInput& Of(BoundAction action) const { return mInputs[static_cast<std::size_t>(action)]; }
    const AimAxes& Aim() const { return mAim; }
    // Binds the action to input; an action bound to it before takes the action's old input in
    // exchange, so no button works two actions. That action is returned.
    std::optional<BoundAction> Bind(BoundAction action, const PadInput& input);
    void SetAim(const AimAxes& aim) { mAim = aim; }
    void RestoreDefaults();

    // Takes each padbind_<action> and padbind_aim of the config; one missing or naming nothing
    // keeps the default, and the log says which.
    void Load(const ConfigManager& config, std::ostream* log);
    void Store(ConfigManager& config) const;

private:
    std::array<PadInput, ControlBindings::kActionCount> mInputs;
    AimAxes mAim;
};

}  // namespace KE
