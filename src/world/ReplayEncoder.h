#pragma once
#include <cstdint>
#include <vector>

#include "world/Replay.h"

namespace KE {

// Turns a game into the replay file's bytes as it is played.
//
// The file: the magic "TLYREPLY", then the header (little-endian: format version u16, the
// game's version as a u8 length and its characters, seed u32, start wave u16, date i64, arena
// width and height u16, flags u8: bit 0 the test runner's undying ship), then entries. Each entry starts with a varint whose low two bits give
// its kind and whose rest gives a number:
//   0  a run of steps with the same input (the number is the run's length): a flags byte
//      (bits 0-4 the held controls, 5 focus, 6 a taps byte follows, 7 an aim change follows),
//      the taps byte (bits 0-3: laser, mini nova, nova, charge; bit 7, from version 2: a push
//      byte follows), the push byte (low four bits the horizontal push less one, high four the
//      vertical, in sixteenths; without it both are full), and the aim's change from the step
//      before as two zigzag varints. Taps and the aim change belong to the run's first step, the
//      push to all of its steps.
//   1  a check (the number is the wave): the step as a varint, the digest as u64.
//   2  the end (the number is the outcome): the step count as a varint, the wave as a varint,
//      the digest as u64.
// A quiet stretch of play costs a few bytes; a moving aim about two bytes a step.
class ReplayEncoder {
public:
    static constexpr char kMagic[9] = "TLYREPLY";
    // A run's flags byte, and where the taps byte starts among the controls.
    static constexpr std::uint8_t kHeldMask = 0x1f;
    static constexpr std::uint8_t kFocusBit = 0x20;
    static constexpr std::uint8_t kTapsBit = 0x40;
    static constexpr std::uint8_t kAimBit = 0x80;
    static constexpr unsigned kFirstTap = static_cast<unsigned>(ShipControl::Laser);
    static constexpr std::uint8_t kTapsMask = 0x0f;
    static constexpr std::uint8_t kPushBit = 0x80;

    static std::vector<std::uint8_t> EncodeHeader(const ReplayHeader& header);

    void AddStep(const StepInput& input);
    void AddCheck(const ReplayCheck& check);
    void AddEnd(ReplayOutcome outcome, std::int64_t steps, int wave, std::uint64_t digest);
    // The bytes of every entry closed so far (a run still open stays until it closes or Flush).
    std::vector<std::uint8_t> TakeBytes();
    // Closes the open run, so TakeBytes returns everything recorded.
    void Flush();

    static void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value);
    static std::uint64_t ZigZag(std::int64_t value) {
        return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    }

private:
    void CloseRun();
    static void PutU64(std::vector<std::uint8_t>& out, std::uint64_t value);

    std::vector<std::uint8_t> mBytes;
    StepInput mRunInput;      // the open run's first step
    StepInput mRunRest;       // its later steps: the same, without taps
    std::uint64_t mRunLength = 0;
    sf::Vector2i mLastAim;    // the aim before the open run
};

}  // namespace KE
