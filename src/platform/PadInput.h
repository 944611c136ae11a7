#pragma once
#include <optional>
#include <string>

#include "platform/GamePad.h"

namespace KE {

// One of a pad's controls as an action can be bound to it: a button by the device's number,
// or one way of an axis (a stick's lean, a trigger's pull, the hat).
struct PadInput {
    enum class Kind { None, Button, AxisPlus, AxisMinus };
    static constexpr int kButtonCount = 32;

    Kind kind = Kind::None;
    int index = 0;  // the button's number, or the axis in PadState's order

    static PadInput Button(int number) { return {Kind::Button, number}; }
    static PadInput Axis(int axis, bool plus) { return {plus ? Kind::AxisPlus : Kind::AxisMinus, axis}; }

    // How far it is pressed, 0 to 1: a button all or nothing, an axis by its lean that way.
    float Amount(const PadState& state) const;
    // The name in config.cfg and on the Controls page: "Button5", "X-", "Z+", "PovY-"; empty for none.
    std::string Name() const;
    // What the Controls page shows: the control's name on the common layout Linux reports for
    // pads ("A", "RB", "LT", "LS Up", "D-pad Left"), the plain name past it.
    std::string Label() const;
    // Whatever the case; none for a name that names no button or axis way.
    static std::optional<PadInput> Parse(const std::string& name);
    // The axis's name ("X", "PovY"); empty out of range.
    static std::string AxisName(int axis);
    static std::optional<int> ParseAxis(const std::string& name);

    bool operator==(const PadInput& o) const { return kind == o.kind && (kind == Kind::None || index == o.index); }
    bool operator!=(const PadInput& o) const { return !(*this == o); }
};

}  // namespace KE
