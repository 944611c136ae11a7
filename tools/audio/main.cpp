// Synthesises the game's sound effects and music into the data folder:
//   talymar_audio <output data dir> <font file>   (the font is not used here)
#include "AudioFile.h"
#include "Composition.h"
#include "Mixer.h"
#include "SoundEffects.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

using namespace SoundTools;

namespace {

std::string Join(const std::string& dir, const std::string& name) {
    return (std::filesystem::path(dir) / name).string();
}

// Runs two independent jobs on the machine's two cores and passes on the first failure.
// Each job writes only its own data, so the output does not depend on the scheduling.
template <class First, class Second>
void InParallel(First first, Second second) {
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            first();
        } catch (...) {
            error = std::current_exception();
        }
    });
    try {
        second();
    } catch (...) {
        worker.join();
        throw;
    }
    worker.join();
    if (error) std::rethrow_exception(error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: talymar_audio <output data dir> [font file]\n";
        return 2;
    }
    try {
        const std::string outDir = argv[1];
        std::filesystem::create_directories(outDir);

        StereoBuffer intro, loop;
        InParallel(
            [&] {
                for (const SoundEffect& effect : MakeSoundEffects())
                    WriteWav(Join(outDir, effect.fileName), effect.samples);
                intro = RenderArrangement(ComposeIntro());
            },
            [&] { loop = RenderArrangement(ComposeLoop()); });
        MasterMusic(intro, loop);
        InParallel([&] { WriteOgg(Join(outDir, "start.ogg"), intro, 0x7a11); },
                   [&] { WriteOgg(Join(outDir, "loop.ogg"), loop, 0x7a12); });
    } catch (const std::exception& e) {
        std::cerr << "talymar_audio: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
