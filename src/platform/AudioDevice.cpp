#include "platform/AudioDevice.h"

#include <alc.h>

namespace KE {

namespace {
enum class State { Unknown, Present, Absent };
State gState = State::Unknown;
AudioDevice::Probe gProbe;

// Opens the default device and lets it go again at once; the audio library opens its own
// when the first sound is made.
bool OpenDefaultDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    alcCloseDevice(device);
    return true;
}

bool Ask(std::ostream& log) {
    const bool present = gProbe ? gProbe() : OpenDefaultDevice();
    gState = present ? State::Present : State::Absent;
    if (present)
        log << "AudioDevice::Probe() Sound device opened" << std::endl;
    else
        log << "AudioDevice::Probe() No sound device; playing silent until sound is switched on again" << std::endl;
    return present;
}
}  // namespace

bool AudioDevice::Available(std::ostream& log) {
    if (gState == State::Unknown) return Ask(log);
    return gState == State::Present;
}

bool AudioDevice::Retry(std::ostream& log) {
    if (gState == State::Present) return true;
    return Ask(log);
}

void AudioDevice::SetProbe(Probe probe) {
    gProbe = std::move(probe);
    gState = State::Unknown;
}

}  // namespace KE
