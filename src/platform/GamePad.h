#pragma once
#include <array>
#include <cstdint>

namespace KE {

// The first game pad's state in the shape the input manager reads: a 16-bit button mask
// (A = 0x1000, B = 0x2000, Start 0x0010, D-pad up 0x0001, down 0x0002, left 0x0004, right 0x0008) and
// signed 16-bit sticks with positive y up, as the common layout places them, for the menus;
// and the device's own buttons and axes, which play reads through the player's bindings (pads
// number them differently).
struct PadState {
    // SFML's axes, in its order: each one's place in `axes`.
    enum Axis { X, Y, Z, R, U, V, PovX, PovY };
    static constexpr std::size_t kAxisCount = 8;

    std::uint32_t packetNumber = 0;
    std::uint16_t buttons = 0;
    std::uint8_t leftTrigger = 0;
    std::uint8_t rightTrigger = 0;
    std::int16_t thumbLX = 0;
    std::int16_t thumbLY = 0;
    std::int16_t thumbRX = 0;
    std::int16_t thumbRY = 0;
    std::uint32_t rawButtons = 0;          // bit n: the device's button n is down
    std::array<float, kAxisCount> axes{};  // each -100 to 100 as the device reports it (y down)
};

// Reads pad 0. The game uses the SFML joystick; tests give their own.
class GamePad {
public:
    static constexpr std::uint16_t kButtonA = 0x1000;
    static constexpr std::uint16_t kButtonB = 0x2000;
    static constexpr std::uint16_t kButtonStart = 0x0010;
    static constexpr std::uint16_t kDpadUp = 0x0001;
    static constexpr std::uint16_t kDpadDown = 0x0002;
    static constexpr std::uint16_t kDpadLeft = 0x0004;
    static constexpr std::uint16_t kDpadRight = 0x0008;

    virtual ~GamePad() = default;
    // False when no pad is connected; the state is left untouched then.
    virtual bool Read(PadState& state) = 0;
};

// Pad 0 through sf::Joystick, mapped onto the common layout of Linux pads: button 0 is A,
// button 1 is B, button 7 Start, axes X/Y the left stick, U/V (or Z/R) the right one, the hat the D-pad.
class SfmlGamePad : public GamePad {
public:
    bool Read(PadState& state) override;

private:
    std::uint32_t mPacket = 0;
};

}  // namespace KE
