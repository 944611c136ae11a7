/*
 * Turns the command line into a LaunchOptions value and holds the help and version texts. Parse
 * walks the arguments once, left to right, and stops at the first one it cannot obey. Rules about
 * options used together are checked after the walk, so their order on the command line does not
 * matter. Nothing is printed here; the caller acts on the flags and the error text.
 */
#include "base/LaunchOptions.h"

#include <cerrno>
#include <cstdlib>

namespace KE {

namespace {
// A whole decimal number in lo..hi, nothing else.
bool ParseNumber(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // Leading zeros change nothing; only the digits after them could overflow (and 19 of
    // them are beyond any range asked for here).
    const std::size_t first = text.find_first_not_of('0');
    // "007" becomes "7", and a text of zeros alone, where no other digit is found, becomes "0".
    const std::string digits = first == std::string::npos ? "0" : text.substr(first);
    // At most eighteen digits reach strtoll, and the largest such number fits a long long, so the
    // conversion cannot overflow.
    if (digits.size() > 18) return false;
    errno = 0;
    const long long value = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno != 0 || value < lo || value > hi) return false;
    out = value;
    return true;
}
}  // namespace

LaunchOptions LaunchOptions::Parse(int argc, const char* const* argv) {
    LaunchOptions options;
    bool waveGiven = false;
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        // A null entry is read as an empty argument, which matches no option and lands in ignored.
        const std::string arg = argv[i] ? argv[i] : "";
        const bool hasValue = i + 1 < argc && argv[i + 1];
        long long value = 0;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "-nogpucheck") {
            options.gpuCheck = false;
        } else if (arg == "--play") {
            options.play = true;
        } else if (arg == "--seed") {
            // The upper bound is the largest 32-bit value, so the cast loses nothing; ++i then
            // steps over the number so it is not read as an option.
            if (!hasValue || !ParseNumber(argv[i + 1], 0, 4294967295LL, value))
                options.error = "--seed needs a whole number from 0 to 4294967295";
            else
                options.seed = static_cast<std::uint32_t>(value), options.seedGiven = true, ++i;
        } else if (arg == "--wave") {
            if (!hasValue || !ParseNumber(argv[i + 1], 1, kMaxWave, value))
                options.error = "--wave needs a wave number from 1 to 200";
            else
                options.startWave = static_cast<int>(value), waveGiven = true, ++i;
        } else if (arg == "--replay") {
            if (!hasValue || std::string(argv[i + 1]).empty())
                options.error = "--replay needs the replay file to play";
            else
                options.replayFile = argv[++i];
        } else {
            options.ignored.push_back(arg);
        }
    }
    if (options.error.empty() && waveGiven && !options.play) options.error = "--wave works only together with --play";
    // A --wave needs no test here: without --play the check above has already refused it, and with
    // --play this one does.
    if (options.error.empty() && !options.replayFile.empty() && (options.play || options.seedGiven))
        options.error = "--replay plays a recorded game: it takes no --play, --seed or --wave";
    return options;
}

std::string LaunchOptions::Usage() {
    return "Usage: talymar [options]\n"
           "  --play          start a new game at once instead of showing the main menu\n"
           "  --seed N        the game's random seed (0..4294967295); otherwise taken from the clock\n"
           "  --wave N        with --play: start at wave N (1..200), earlier bosses beaten\n"
           "  --replay FILE   watch a recorded game (Space pauses, Left/Right change the speed)\n"
           "  -nogpucheck     skip the graphics card check\n"
           "  --version       show the game's version\n"
           "  --help          show this help\n";
}

std::string LaunchOptions::Version() { return TALYMAR_VERSION; }

std::string LaunchOptions::VersionLine() { return "talymar " + Version(); }

}  // namespace KE
