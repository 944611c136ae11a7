/*
 * Keeps the player's key and button choices in two tables indexed by BoundAction: mPrimary holds
 * the chosen binding and mInputs the full list worked out from it. Bind, Load and RestoreDefaults
 * change mPrimary and finish with Refresh, which rebuilds mInputs; Inputs and Triggers only read
 * the result. Load and Store carry the choices from and to the config as names, through KeyNames.
 */
#include "platform/ControlBindings.h"

#include "base/ConfigManager.h"

namespace KE {

namespace {
using K = sf::Keyboard;
using M = sf::Mouse;

// The game's own choice of keys, in the order of BoundAction.
const std::array<ControlBindings::Action, ControlBindings::kActionCount> kActions = {{
    {BoundAction::MoveUp, "moveup", "Move Up", BoundInput::Key(K::W), K::Up},
    {BoundAction::MoveDown, "movedown", "Move Down", BoundInput::Key(K::S), K::Down},
    {BoundAction::MoveLeft, "moveleft", "Move Left", BoundInput::Key(K::A), K::Left},
    {BoundAction::MoveRight, "moveright", "Move Right", BoundInput::Key(K::D), K::Right},
    {BoundAction::Laser, "laser", "Laser", BoundInput::Button(M::Left), K::Unknown},
    {BoundAction::MiniNova, "mininova", "Mini Nova", BoundInput::Button(M::Right), K::Unknown},
    {BoundAction::Nova, "nova", "Nova", BoundInput::Key(K::Space), K::Unknown},
    {BoundAction::Charge, "charge", "Charge", BoundInput::Key(K::E), K::Unknown},
    {BoundAction::Pause, "pause", "Pause", BoundInput::Key(K::Escape), K::Unknown},
    {BoundAction::Screenshot, "screenshot", "Screenshot", BoundInput::Key(K::F12), K::Unknown},
}};

// An action's enum value is its place in kActions, mPrimary and mInputs alike, so a new action
// needs its row at the same position as in the enum and a higher kActionCount.
std::size_t IndexOf(BoundAction action) { return static_cast<std::size_t>(action); }
}  // namespace

const std::array<ControlBindings::Action, ControlBindings::kActionCount>& ControlBindings::Actions() {
    return kActions;
}

const ControlBindings::Action& ControlBindings::Describe(BoundAction action) { return kActions[IndexOf(action)]; }

std::string ControlBindings::ConfigKey(BoundAction action) { return std::string("bind_") + Describe(action).name; }

ControlBindings::ControlBindings() { RestoreDefaults(); }

const BoundInput& ControlBindings::Primary(BoundAction action) const { return mPrimary[IndexOf(action)]; }

// Only rows with an arrow count. One changed movement key is enough: with Move Up on I, all four
// arrows stop steering, not just Up.
bool ControlBindings::MovementRebound() const {
    for (const Action& a : kActions)
        if (a.arrow != K::Unknown && mPrimary[IndexOf(a.action)] != a.preset) return true;
    return false;
}

const std::vector<BoundInput>& ControlBindings::Inputs(BoundAction action) const { return mInputs[IndexOf(action)]; }

void ControlBindings::Refresh() {
    const bool movementRebound = MovementRebound();
    for (const Action& a : kActions) {
        std::vector<BoundInput>& inputs = mInputs[IndexOf(a.action)];
        // Starting again from a single entry drops an arrow added by an earlier Refresh and keeps
        // the player's own binding first.
        inputs.assign(1, Primary(a.action));
        if (a.arrow == K::Unknown || movementRebound) continue;
        const BoundInput arrow = BoundInput::Key(a.arrow);
        bool taken = false;  // the arrow works another action now
        // With Laser bound to Up and the movement keys at their defaults, Move Up keeps only W
        // while the other three movements still get their arrows.
        for (const BoundInput& other : mPrimary) taken = taken || other == arrow;
        if (!taken) inputs.push_back(arrow);
    }
}

bool ControlBindings::Triggers(BoundAction action, const BoundInput& input) const {
    for (const BoundInput& bound : Inputs(action))
        if (bound == input) return true;
    return false;
}

// Binding Nova to MouseLeft under the defaults gives Laser the Space key and returns Laser.
// Binding an action to the input it already has changes nothing and returns nullopt, as does
// taking an input that is no action's primary binding, such as a free arrow.
std::optional<BoundAction> ControlBindings::Bind(BoundAction action, const BoundInput& input) {
    BoundInput& slot = mPrimary[IndexOf(action)];
    std::optional<BoundAction> swapped;
    for (const Action& a : kActions) {
        BoundInput& other = mPrimary[IndexOf(a.action)];
        if (a.action != action && other == input) {
            // slot still holds the action's old binding here; it may be overwritten only after the
            // loop, or the other action would receive the new input instead.
            other = slot;
            swapped = a.action;
        }
    }
    slot = input;
    Refresh();
    return swapped;
}

void ControlBindings::RestoreDefaults() {
    for (const Action& a : kActions) mPrimary[IndexOf(a.action)] = a.preset;
    Refresh();
}

void ControlBindings::Load(const ConfigManager& config, std::ostream* log) {
    // Defaults go in first, so the loop below only has to write the entries that parse.
    RestoreDefaults();
    std::string missing;
    for (const Action& a : kActions) {
        const std::string key = ConfigKey(a.action);
        const std::string value = config.GetValue(key);
        const std::string preset = KeyNames::NameOf(a.preset);
        if (value.empty()) {
            // Missing entries are gathered as name=key pairs, for example "laser=MouseLeft,
            // nova=Space", and logged in one line after the loop.
            missing += (missing.empty() ? "" : ", ") + std::string(a.name) + "=" + preset;
            continue;
        }
        if (const std::optional<BoundInput> input = KeyNames::Parse(value))
            mPrimary[IndexOf(a.action)] = *input;
        else if (log)
            *log << "ControlBindings::Load() " << key << "=" << value << " names no key; using " << preset << std::endl;
    }
    if (!missing.empty() && log) *log << "ControlBindings::Load() Default keys for " << missing << std::endl;
    // The loop writes mPrimary directly, so mInputs still reflects the defaults until this call.
    Refresh();
}

// Writes every action, defaults included, under the key and in the spelling that Load reads back.
void ControlBindings::Store(ConfigManager& config) const {
    for (const Action& a : kActions) config.SetValue(ConfigKey(a.action), KeyNames::NameOf(Primary(a.action)));
}

}  // namespace KE
