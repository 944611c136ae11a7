#include <iostream>
#include <memory>

#include "Classes/Assert.h"
#include "Classes/Core.h"
#include "Classes/LaunchOptions.h"
#include "Platform/DisplayCheck.h"

int main(int argc, char** argv) {
    // Help and bad options are answered before any window or log file exists.
    const KE::LaunchOptions options = KE::LaunchOptions::Parse(argc, argv);
    if (options.help) {
        std::cout << KE::LaunchOptions::Usage();
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "talymar: " << options.error << "\n" << KE::LaunchOptions::Usage();
        return KE::LaunchOptions::kBadUsageExitCode;
    }
    // Before anything that could touch the X server: without one SFML aborts the process.
    // The check's connection outlives the core, so the server never sees its last client go.
    const KE::DisplayCheck display;
    if (!display.Ok()) return KE::Core::FailWithoutDisplay(display.Problem());
    auto core = std::make_unique<KE::Core>(argc, argv);
    KE_ASSERT(core != NULL && "Creation of the app failed");
    const int exitCode = core->Run();
    core.reset();
    return exitCode;
}
