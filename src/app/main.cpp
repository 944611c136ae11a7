#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <utility>

#include "base/Assert.h"
#include "app/Core.h"
#include "base/LaunchOptions.h"
#include "platform/DisplayCheck.h"
#include "base/GamePaths.h"
#include "world/ReplayReader.h"

namespace {
constexpr int kImageMmapThreshold = 256 * 1024;
}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Decoded pictures are freed once they are textures; glibc would otherwise raise its mmap
    // threshold after the first such free and keep the later ones in the heap for good.
    mallopt(M_MMAP_THRESHOLD, kImageMmapThreshold);
#endif
    // Help and bad options are answered before any window or log file exists.
    const KE::LaunchOptions options = KE::LaunchOptions::Parse(argc, argv);
    if (options.help) {
        std::cout << KE::LaunchOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << KE::LaunchOptions::VersionLine() << "\n";
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "talymar: " << options.error << "\n" << KE::LaunchOptions::Usage();
        return KE::LaunchOptions::kBadUsageExitCode;
    }
    // A recorded game is read and checked before anything else starts: a bad file is a message
    // and exit code 2, like a bad option.
    std::shared_ptr<const KE::Replay> replay;
    if (!options.replayFile.empty()) {
        KE::ReplayReader::Result read = KE::ReplayReader::ReadFile(options.replayFile, KE::LaunchOptions::Version());
        if (read.ok && read.replay.header.undying) {
            read.ok = false;
            read.error = "made by the test runner with an undying ship; check it with talymar_autoplay --verify-replay";
        }
        if (!read.ok) {
            std::cerr << "talymar: " << options.replayFile << ": " << read.error << "\n";
            return KE::LaunchOptions::kBadUsageExitCode;
        }
        replay = std::make_shared<const KE::Replay>(std::move(read.replay));
    }
    // Where the data lies and where the player's files go, from where this executable lies,
    // whatever folder it was started from.
    KE::GamePaths paths = KE::GamePaths::ForThisProcess();
    if (!paths.HasData()) return KE::Core::FailWithoutData(paths);
    // Before anything that could touch the X server: without one SFML aborts the process.
    // The check's connection outlives the core, so the server never sees its last client go.
    const KE::DisplayCheck display;
    if (display.Missing() == KE::DisplayCheck::Lack::Display) return KE::Core::FailWithoutDisplay(display.Problem(), paths);
    if (!display.Ok()) return KE::Core::FailWithoutOpenGl(display.Problem(), paths);
    auto core = std::make_unique<KE::Core>(argc, argv, std::move(paths));
    core->SetStartReplay(std::move(replay));
    const int exitCode = core->Run();
    core.reset();
    return exitCode;
}
