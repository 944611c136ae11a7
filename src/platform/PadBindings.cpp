/*
 * Keeps one pad control per action in an array indexed by the action's value, plus a pair of axes
 * for aiming, and carries both to and from the config as text. Load starts from the presets, lays
 * each readable value over them and then removes duplicates, so its result does not depend on
 * earlier bindings. Bind keeps controls unique in another way, by swapping. Store writes names in
 * the form that PadInput::Parse and ParseAxis read.
 */
#include "platform/PadBindings.h"

#include "base/ConfigManager.h"

namespace KE {

namespace {
// The game's own choice of pad controls, in the order of BoundAction.
const std::array<PadInput, ControlBindings::kActionCount> kPresets = {{
    PadInput::Axis(PadState::Y, false),  // move up: the stick's y runs down
    PadInput::Axis(PadState::Y, true),
    PadInput::Axis(PadState::X, false),
    PadInput::Axis(PadState::X, true),
    PadInput::Axis(PadState::R, true),   // laser: right trigger
    PadInput::Axis(PadState::Z, true),   // mini nova: left trigger
    PadInput::Button(5),        // nova: right shoulder
    PadInput::Button(4),        // charge: left shoulder
    PadInput::Button(7),        // pause: Start
    PadInput::Button(6),        // screenshot: Back
}};
}  // namespace

// The value is used as an index without a check, so it must lie below kActionCount, and kPresets
// must keep the order of the enum.
PadInput PadBindings::Preset(BoundAction action) { return kPresets[static_cast<std::size_t>(action)]; }

std::string PadBindings::ConfigKey(BoundAction action) {
    return std::string("padbind_") + ControlBindings::Describe(action).name;
}

// Rounds down to the even number that starts the pair. V is axis 5, so first is 5 - 1 = 4 and the
// pair is {4, 5}, U and V; passing U gives the same pair.
PadBindings::AimAxes PadBindings::PairOf(int axis) {
    const int first = axis - axis % 2;  // X,Y / Z,R / U,V / PovX,PovY sit side by side
    return {first, first + 1};
}

std::string PadBindings::AimName(const AimAxes& aim) {
    return PadInput::AxisName(aim.horizontal) + "," + PadInput::AxisName(aim.vertical);
}

// The order within the pair counts: {X, Y} reads "LS", but {Y, X} matches none of the sticks and
// is shown as "Y,X".
std::string PadBindings::AimLabel(const AimAxes& aim) {
    if (aim == AimAxes{PadState::X, PadState::Y}) return "LS";
    if (aim == AimAxes{PadState::U, PadState::V}) return "RS";
    if (aim == AimAxes{PadState::PovX, PadState::PovY}) return "D-pad";
    return AimName(aim);
}

// With the presets in place, binding charge to Button5 gives nova the old Button4 and returns
// nova. Binding an action to the input it already has changes nothing and returns none.
std::optional<BoundAction> PadBindings::Bind(BoundAction action, const PadInput& input) {
    const std::size_t index = static_cast<std::size_t>(action);
    std::optional<BoundAction> swapped;
    for (const ControlBindings::Action& a : ControlBindings::Actions()) {
        const std::size_t other = static_cast<std::size_t>(a.action);
        if (other != index && mInputs[other] == input) {
            mInputs[other] = mInputs[index];
            swapped = a.action;
        }
    }
    // Comes after the loop because the swap there still needs this action's old input.
    mInputs[index] = input;
    return swapped;
}

void PadBindings::RestoreDefaults() {
    mInputs = kPresets;
    mAim = AimAxes{};
}

void PadBindings::Load(const ConfigManager& config, std::ostream* log) {
    // Presets go in first, so a value that is missing or unreadable below needs no further
    // handling to keep its default.
    RestoreDefaults();
    std::string missing;
    for (const ControlBindings::Action& a : ControlBindings::Actions()) {
        const std::string key = ConfigKey(a.action);
        const std::string value = config.GetValue(key);
        const std::string preset = Preset(a.action).Name();
        // Empty values are gathered and reported together in one line at the end, while a value
        // that cannot be parsed gets a log line of its own.
        if (value.empty()) {
            missing += (missing.empty() ? "" : ", ") + std::string(a.name) + "=" + preset;
            continue;
        }
        if (const std::optional<PadInput> input = PadInput::Parse(value))
            mInputs[static_cast<std::size_t>(a.action)] = *input;
        else if (log)
            *log << "PadBindings::Load() " << key << "=" << value << " names no pad control; using " << preset
                 << std::endl;
    }
    // Two actions read from a hand-edited file may name the same control: the later keeps it
    // and the earlier is left without one, so no press works two actions.
    for (const ControlBindings::Action& a : ControlBindings::Actions())
        for (const ControlBindings::Action& b : ControlBindings::Actions())
            if (a.action < b.action && Of(a.action).kind != PadInput::Kind::None && Of(a.action) == Of(b.action)) {
                // Logged before the binding is cleared, since its name would be empty afterwards.
                // Presets take part too: if the config gives the laser Button7 and leaves pause at
                // its default, pause keeps Button7 because it comes later in BoundAction.
                if (log)
                    *log << "PadBindings::Load() " << Of(a.action).Name() << " is bound twice; it stays with "
                         << b.name << ", " << a.name << " has no pad control" << std::endl;
                mInputs[static_cast<std::size_t>(a.action)] = PadInput{};
            }

    const std::string aim = config.GetValue(kAimKey);
    // The text is split at the first comma without trimming: "u,v" gives axes 4 and 5, while "U,
    // V" fails on the space. A missing comma leaves both halves unset, and naming one axis twice
    // is refused, so the default pair stays.
    const std::size_t comma = aim.find(',');
    const std::optional<int> h = comma == std::string::npos ? std::nullopt : PadInput::ParseAxis(aim.substr(0, comma));
    const std::optional<int> v = comma == std::string::npos ? std::nullopt : PadInput::ParseAxis(aim.substr(comma + 1));
    if (h && v && *h != *v)
        mAim = {*h, *v};
    else if (aim.empty())
        missing += (missing.empty() ? "" : ", ") + std::string("aim=") + AimName(mAim);
    else if (log)
        *log << "PadBindings::Load() " << kAimKey << "=" << aim << " names no two axes; using " << AimName(mAim)
             << std::endl;
    if (!missing.empty() && log) *log << "PadBindings::Load() Default pad controls for " << missing << std::endl;
}

// Defaults are written out as well, so once stored they are read back as explicit bindings.
void PadBindings::Store(ConfigManager& config) const {
    for (const ControlBindings::Action& a : ControlBindings::Actions())
        config.SetValue(ConfigKey(a.action), Of(a.action).Name());
    config.SetValue(kAimKey, AimName(mAim));
}

}  // namespace KE
