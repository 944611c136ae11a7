/*
 * Prints the failure to stderr first, then copies it to the registered log, so a run without a log
 * still leaves a report before the abort.
 */
#include "base/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace KE {
namespace {
std::ostream* gAssertLog = nullptr;
}

void SetAssertLog(void* stream) { gAssertLog = static_cast<std::ostream*>(stream); }

void AssertFailed(const char* text, const char* file, int line) {
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", text, file, line);
    if (gAssertLog)
        *gAssertLog << "Assertion failed: " << text << ", file " << file << ", line " << line
                    << std::endl;
    std::abort();
}
}  // namespace KE
