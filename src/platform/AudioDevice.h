#pragma once
#include <functional>
#include <ostream>

namespace KE {

// Whether the machine has a sound device. The audio library opens its device when the first
// sound or stream is made and, when there is none, answers every later call with an error
// line while its streams never stop; so the game asks once, before making any, and plays
// silent (making none) while there is no device.
class AudioDevice {
public:
    using Probe = std::function<bool()>;

    // Asks the machine at the first call only; the answer stands until Retry.
    static bool Available(std::ostream& log);
    // Asks again when there was no device: the player has just switched sound back on.
    static bool Retry(std::ostream& log);
    // Replaces the question put to the machine (tests play a machine without a device); an
    // empty probe restores the real one. Either way the last answer is forgotten.
    static void SetProbe(Probe probe);
};

}  // namespace KE
