#pragma once
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/KeyNames.h"

namespace KE {

class ConfigManager;

// Everything the player can bind to a key or a mouse button of their choice.
enum class BoundAction { MoveUp, MoveDown, MoveLeft, MoveRight, Laser, MiniNova, Nova, Charge, Pause, Screenshot };

// Which key or button works each action. Every action has one binding of the player's
// choice, kept in config.cfg as bind_<name>=<key name> (see KeyNames). The arrow keys move
// the ship as well, as a second binding, as long as the four movement actions keep their
// default keys and no other action was given that arrow.
class ControlBindings {
public:
    struct Action {
        BoundAction action;
        const char* name;   // in config.cfg, after "bind_"
        const char* label;  // on the Controls page
        BoundInput preset;
        sf::Keyboard::Key arrow;  // the second binding of a movement; Unknown for the rest
    };
    static constexpr std::size_t kActionCount = 10;
    // In the order the Controls page lists them.
    static const std::array<Action, kActionCount>& Actions();
    static const Action& Describe(BoundAction action);
    static std::string ConfigKey(BoundAction action);

    ControlBindings();

    const BoundInput& Primary(BoundAction action) const;
    // Every key or button that works the action: its binding, then its arrow where it has one.
    const std::vector<BoundInput>& Inputs(BoundAction action) const;
    bool Triggers(BoundAction action, const BoundInput& input) const;
    // Binds the action to input. An action that was bound to input takes the action's old
    // binding in exchange, so no key works two actions; that action is returned.
    std::optional<BoundAction> Bind(BoundAction action, const BoundInput& input);
    void RestoreDefaults();

    // Takes each bind_<name> of the config; one missing or naming no key keeps the default,
    // and the log says which.
    void Load(const ConfigManager& config, std::ostream* log);
    void Store(ConfigManager& config) const;

private:
    bool MovementRebound() const;
    // Works out every action's inputs again; each change of a binding calls it, so the
    // devices' questions, asked every step, only read the table.
    void Refresh();

    std::array<BoundInput, kActionCount> mPrimary;
    std::array<std::vector<BoundInput>, kActionCount> mInputs;
};

}  // namespace KE
