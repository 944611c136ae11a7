#pragma once
#include <functional>
#include <string>

namespace KE {

// Where the files a player's games leave behind go: the settings, the log, screenshots and
// later replays and scores. A game run from its build folder keeps them all beside the
// executable; an installed one follows the XDG base directory rules.
class UserFolders {
public:
    // Reads an environment variable; empty when it is unset.
    using Env = std::function<std::string(const std::string&)>;

    static UserFolders Beside(const std::string& exeDir);
    // $XDG_CONFIG_HOME/talymar, $XDG_STATE_HOME/talymar and $XDG_DATA_HOME/talymar, each
    // defaulting under $HOME as the rules say; a relative XDG value is ignored, as they ask.
    static UserFolders ForUser(const Env& env);

    std::string config;       // config.cfg
    std::string state;        // log.txt
    std::string data;         // per-player files kept for good (replays, scores)
    std::string screenshots;  // screenshotN.png
};

}  // namespace KE
