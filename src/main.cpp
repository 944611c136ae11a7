#include <memory>

#include "Classes/Assert.h"
#include "Classes/Core.h"

int main(int argc, char** argv) {
    auto core = std::make_unique<KE::Core>(argc, argv);
    KE_ASSERT(core != NULL && "Creation of the app failed");
    const int exitCode = core->Run();
    core.reset();
    return exitCode;
}
