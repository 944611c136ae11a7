/*
 * Reads pad 0 through sf::Joystick and fills a PadState twice over: a common button mask and
 * 16-bit sticks, and the device's own buttons and axes unscaled. The record is built in a local
 * and copied out at the end, so a failed read leaves the caller's state alone.
 */
#include "platform/GamePad.h"

#include <SFML/Window/Joystick.hpp>
#include <algorithm>
#include <cmath>

namespace KE {
namespace {
// SFML axes run -100..100 with y down; the pad record wants signed 16-bit with y up.
std::int16_t ToThumb(float percent, bool invert) {
    float v = std::clamp(percent / 100.0f, -1.0f, 1.0f);
    if (invert) v = -v;
    // The sign is flipped before scaling because the 16-bit range is lopsided: y = -100 inverted
    // becomes 1.0 and gives 32767, while full down gives -32768. Neither end overflows.
    const float scaled = v >= 0 ? v * 32767.0f : v * 32768.0f;
    return static_cast<std::int16_t>(std::lround(scaled));
}
}  // namespace

bool SfmlGamePad::Read(PadState& state) {
    // The joystick queries answer from the state cached at the last update.
    sf::Joystick::update();
    const unsigned pad = 0;
    if (!sf::Joystick::isConnected(pad)) return false;
    using Axis = sf::Joystick::Axis;
    // An axis the device lacks reads as centred.
    auto axis = [pad](Axis a) { return sf::Joystick::hasAxis(pad, a) ? sf::Joystick::getAxisPosition(pad, a) : 0.0f; };

    PadState s;
    // Counts successful reads, whether or not anything changed.
    s.packetNumber = ++mPacket;
    const unsigned buttons = sf::Joystick::getButtonCount(pad);
    if (buttons > 0 && sf::Joystick::isButtonPressed(pad, 0)) s.buttons |= kButtonA;
    if (buttons > 1 && sf::Joystick::isButtonPressed(pad, 1)) s.buttons |= kButtonB;
    if (buttons > 7 && sf::Joystick::isButtonPressed(pad, 7)) s.buttons |= kButtonStart;
    const float hatX = axis(Axis::PovX);
    if (hatX < -50.0f) s.buttons |= kDpadLeft;
    if (hatX > 50.0f) s.buttons |= kDpadRight;
    // The hat's y runs down as the sticks' does.
    const float hatY = axis(Axis::PovY);
    if (hatY < -50.0f) s.buttons |= kDpadUp;
    if (hatY > 50.0f) s.buttons |= kDpadDown;
    s.thumbLX = ToThumb(axis(Axis::X), false);
    s.thumbLY = ToThumb(axis(Axis::Y), true);
    // Having either U or V selects that pair for both right-stick axes; otherwise Z and R are
    // used.
    const bool hasUV = sf::Joystick::hasAxis(pad, Axis::U) || sf::Joystick::hasAxis(pad, Axis::V);
    s.thumbRX = ToThumb(axis(hasUV ? Axis::U : Axis::Z), false);
    s.thumbRY = ToThumb(axis(hasUV ? Axis::V : Axis::R), true);
    // rawButtons has 32 bits, and shifting by more than 31 would be undefined.
    for (unsigned b = 0; b < std::min(buttons, 32u); ++b)
        if (sf::Joystick::isButtonPressed(pad, b)) s.rawButtons |= 1u << b;
    // The cast relies on PadState::Axis keeping SFML's axis order.
    for (std::size_t a = 0; a < PadState::kAxisCount; ++a) s.axes[a] = axis(static_cast<Axis>(a));
    state = s;
    return true;
}

}  // namespace KE
