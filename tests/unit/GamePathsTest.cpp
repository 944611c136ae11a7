/*
 * Checks where the game looks for its data and where it writes its files, both for a game folder
 * with data beside the executable and for an installed bin and share tree. The layout tests build
 * real folders under a Scratch root, then give KE::GamePaths an executable path in it and an
 * environment made by EnvOf, so the machine's own variables and installed games play no part. The
 * executable itself is not created, because only its path counts. Tests with made-up roots such as
 * /h compare text and touch nothing there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/DataLocator.h"
#include "base/GamePaths.h"
#include "base/UserFolders.h"

namespace {

namespace fs = boost::filesystem;

// A scratch folder holding one layout of executable and data folders.
class Scratch {
public:
    // Each % becomes a random hexadecimal digit, so tests running side by side, or a folder left
    // by a killed run, do not collide.
    Scratch() : mRoot(fs::temp_directory_path() / fs::unique_path("talymar-paths-%%%%%%%%")) {
        fs::create_directories(mRoot);
    }
    ~Scratch() {
        // The error_code overload reports failure instead of throwing, and an exception leaving a
        // destructor would end the whole test program. A folder that cannot be removed is simply
        // left behind.
        boost::system::error_code ec;
        fs::remove_all(mRoot, ec);
    }
    // Joins text only: nothing is created or checked, so it can also name places that are meant to
    // be missing.
    std::string Path(const std::string& relative) const { return (mRoot / relative).string(); }
    // A data folder as the build makes it: the marker file in it.
    void Data(const std::string& relative) const {
        // The folder has to come first, since an ofstream does not create missing parent folders.
        fs::create_directories(mRoot / relative);
        // The temporary stream closes at the end of this statement, so the marker is on disk
        // before any search for it starts.
        std::ofstream(Path(relative + "/" + KE::DataLocator::kMarkerFile)) << "font";
    }
    // Leaves out the marker file, so a folder made here must not be taken for a data folder even
    // when it is named data.
    void Folder(const std::string& relative) const { fs::create_directories(mRoot / relative); }

private:
    fs::path mRoot;
};

// The returned function holds its own copy of the variables and so outlives the argument. An unset
// variable reads as an empty string, which makes unset and set-to-empty look the same to the code
// under test.
KE::UserFolders::Env EnvOf(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) {
        const auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

// One folder layout with the answers expected for it. Paths are relative to the scratch folder and
// become absolute through Scratch::Path inside the loop.
struct LayoutCase {
    const char* name;
    std::vector<std::string> dataFolders;  // made with the marker file
    std::vector<std::string> emptyFolders;
    const char* exe;
    const char* dataOverride;  // relative to the scratch folder; null when unset
    const char* expectedData;  // null: none found
    // Expected even when no data is found: the last case has no data folder at all, yet still
    // counts as installed.
    bool installed;
    // The places searched, in order, up to and including the one that had the data. An override is
    // the only place listed, whether or not it has data.
    std::vector<std::string> looked;
};

TEST(GamePathsTest, DataFolderForEachLayout) {
    const LayoutCase cases[] = {
        {"beside the executable", {"game/data"}, {}, "game/talymar", nullptr, "game/data", false, {"game/data"}},
        {"installed tree",
         {"usr/share/talymar/data"},
         {},
         "usr/bin/talymar",
         nullptr,
         "usr/share/talymar/data",
         true,
         {"usr/bin/data", "usr/share/talymar/data"}},
        {"beside wins over installed",
         {"usr/bin/data", "usr/share/talymar/data"},
         {},
         "usr/bin/talymar",
         nullptr,
         "usr/bin/data",
         false,
         {"usr/bin/data"}},
        {"empty data/ beside is not the data",
         {"usr/share/talymar/data"},
         {"usr/bin/data"},
         "usr/bin/talymar",
         nullptr,
         "usr/share/talymar/data",
         true,
         {"usr/bin/data", "usr/share/talymar/data"}},
        {"override wins over both",
         {"game/data", "share/talymar/data", "mine"},
         {},
         "game/talymar",
         "mine",
         "mine",
         false,
         {"mine"}},
        {"override without data does not fall back",
         {"game/data"},
         {"mine"},
         "game/talymar",
         "mine",
         nullptr,
         false,
         {"mine"}},
        {"none anywhere", {}, {"usr/bin"}, "usr/bin/talymar", nullptr, nullptr, true,
         {"usr/bin/data", "usr/share/talymar/data"}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s;
        for (const auto& d : c.dataFolders) s.Data(d);
        for (const auto& d : c.emptyFolders) s.Folder(d);
        // The home folder lies inside the scratch folder too, and no XDG variable is set, so the
        // log path of an installed game comes from the default below HOME.
        std::map<std::string, std::string> vars{{"HOME", s.Path("home")}};
        // The variable is left out when there is no override, because building a string from a
        // null pointer is undefined behaviour.
        if (c.dataOverride) vars["TALYMAR_DATA"] = s.Path(c.dataOverride);
        const KE::GamePaths paths = KE::GamePaths::ForExecutable(s.Path(c.exe), EnvOf(vars));

        EXPECT_EQ(paths.HasData(), c.expectedData != nullptr);
        EXPECT_EQ(paths.DataFolder(), c.expectedData ? s.Path(c.expectedData) : "");
        EXPECT_EQ(paths.Installed(), c.installed);
        std::vector<std::string> looked;
        for (const auto& l : c.looked) looked.push_back(s.Path(l));
        // Comparing whole vectors checks the order and also that the search stops at the first
        // hit: in "beside wins over installed" the share folder has data but must not be listed.
        EXPECT_EQ(paths.PlacesLooked(), looked);
        if (!paths.HasData()) {
            const std::string message = paths.MissingDataMessage();
            for (const auto& place : looked) EXPECT_NE(message.find(place), std::string::npos) << place;
        }
        // An installed game writes under the home folder, a build's game folder beside itself.
        const std::string exeDir = fs::path(s.Path(c.exe)).parent_path().string();
        // For usr/bin/talymar the log is home/.local/state/talymar/log.txt, and for game/talymar
        // it is game/log.txt.
        EXPECT_EQ(paths.LogFile(), c.installed ? s.Path("home/.local/state/talymar/log.txt") : exeDir + "/log.txt");
    }
}

// A name leads to the same data folder with or without a leading "data/", so the prefix must not
// be doubled. A default-constructed GamePaths answers with paths relative to the working folder.
TEST(GamePathsTest, DataFilesByTheirTableNames) {
    Scratch s;
    s.Data("game/data");
    const KE::GamePaths found = KE::GamePaths::ForExecutable(s.Path("game/talymar"), EnvOf({}));
    const KE::GamePaths workingFolder;
    const struct {
        // A reference, so both GamePaths objects are declared before the table and outlive it.
        const KE::GamePaths& paths;
        const char* name;
        std::string expected;
    } cases[] = {
        {found, "data/menuSelect.wav", s.Path("game/data/menuSelect.wav")},
        {found, "pacman.png", s.Path("game/data/pacman.png")},
        {found, "sub/x.png", s.Path("game/data/sub/x.png")},
        {workingFolder, "data/menuSelect.wav", "data/menuSelect.wav"},
        {workingFolder, "pacman.png", "data/pacman.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.paths.DataFile(c.name), c.expected) << c.name;
    EXPECT_EQ(workingFolder.ConfigFile(), "config.cfg");
    EXPECT_EQ(workingFolder.LogFile(), "log.txt");
    EXPECT_EQ(workingFolder.ScreenshotFolder(), "screenshots");
}

// Each variable replaces only its own default, and the game's folder name is added below it: /c
// becomes /c/talymar. Screenshots have no variable of their own and follow the data folder.
TEST(GamePathsTest, PerUserFoldersFollowTheXdgVariables) {
    const struct {
        const char* name;
        std::map<std::string, std::string> env;
        const char *config, *state, *data;
    } cases[] = {
        {"home only", {{"HOME", "/h"}}, "/h/.config/talymar", "/h/.local/state/talymar", "/h/.local/share/talymar"},
        {"every variable set",
         {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_STATE_HOME", "/s"}, {"XDG_DATA_HOME", "/d"}},
         "/c/talymar", "/s/talymar", "/d/talymar"},
        {"relative and empty values are ignored",
         {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "rel"}, {"XDG_STATE_HOME", ""}, {"XDG_DATA_HOME", "./d"}},
         "/h/.config/talymar", "/h/.local/state/talymar", "/h/.local/share/talymar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KE::UserFolders f = KE::UserFolders::ForUser(EnvOf(c.env));
        EXPECT_EQ(f.config, c.config);
        EXPECT_EQ(f.state, c.state);
        EXPECT_EQ(f.data, c.data);
        EXPECT_EQ(f.screenshots, std::string(c.data) + "/screenshots");
    }
}

TEST(GamePathsTest, InstalledGameNamesItsFoldersInTheLog) {
    Scratch s;
    s.Data("share/talymar/data");
    const KE::GamePaths paths = KE::GamePaths::ForExecutable(
        s.Path("bin/talymar"), EnvOf({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/c"}}));
    std::string all;
    // The lines are joined because the test asks only that each path is named somewhere, not on
    // which line or in what order.
    for (const auto& line : paths.Describe()) all += line + "\n";
    for (const std::string& expected :
         {s.Path("share/talymar/data"), std::string("/c/talymar/config.cfg"),
          std::string("/h/.local/state/talymar/log.txt"), std::string("/h/.local/share/talymar/screenshots"),
          std::string("/h/.local/share/talymar")})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " missing from\n" << all;
}

TEST(GamePathsTest, FoldersAreMadeOnceAndFailuresReportedOnce) {
    Scratch s;
    std::ofstream(s.Path("a-file")) << "x";
    const KE::GamePaths paths;
    std::ostringstream log;
    EXPECT_TRUE(paths.PrepareFolder(s.Path("new/nested/folder"), log, "Test"));
    EXPECT_TRUE(fs::is_directory(s.Path("new/nested/folder")));
    // A folder that already exists counts as success, and like the first call it must log nothing.
    EXPECT_TRUE(paths.PrepareFolder(s.Path("new/nested/folder"), log, "Test"));
    EXPECT_EQ(log.str(), "");

    // A folder under a regular file can never be made, whatever the permissions.
    EXPECT_FALSE(paths.PrepareFolder(s.Path("a-file/talymar"), log, "Test"));
    // The repeated call still returns false but adds no second message, which the newline count
    // below checks.
    EXPECT_FALSE(paths.PrepareFolder(s.Path("a-file/talymar"), log, "Test"));
    const std::string text = log.str();
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means the text starts with this message.
    EXPECT_EQ(text.rfind("Test Cannot use the folder " + s.Path("a-file/talymar"), 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
