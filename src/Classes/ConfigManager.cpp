/*
 * Holds settings as key and value strings, backed by a text file of key=value lines. ReadConfig
 * adds the file's entries without replacing keys already present, SetValue changes entries and
 * marks them dirty, and SaveConfig does nothing unless something is dirty. A save writes out the
 * stored entries alone, so comment lines in the file do not survive it.
 */
#include "Classes/ConfigManager.h"

#include <boost/algorithm/string.hpp>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "Classes/Assert.h"
#include "Classes/Conversions.h"
#include "Classes/Core.h"

namespace KE {

void ConfigManager::Log(const std::string& line) const {
    // Without a core the line is dropped, so reading and saving also work without one.
    if (mCore) mCore->mLog << line << std::endl;
}

bool ConfigManager::ReadConfig() {
    KE_ASSERT(!mFilename.empty() && "ConfigManager::ReadConfig() Filename has not been set");
    Log("ConfigManager::ReadConfig() Opening config file. Filename: " + mFilename);
    std::ifstream in(mFilename);
    if (!in.is_open()) {
        Log("ConfigManager::ReadConfig() Cannot open config. Filename: " + mFilename);
        return false;
    }
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // A file saved by an editor with a byte-order mark still reads its first key.
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        first = false;
        boost::algorithm::trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> pieces;
        // Only the first two pieces are used, so "a=b=c" gives key "a" and value "b".
        boost::algorithm::split(pieces, line, boost::algorithm::is_any_of("="));
        if (pieces.size() < 2) continue;
        // Keys from the file become lower case, but GetValue and SetValue take theirs as given, so
        // callers must pass lower-case names to reach these entries.
        std::string key = boost::algorithm::to_lower_copy(boost::algorithm::trim_copy(pieces[0]));
        std::string value = boost::algorithm::trim_copy(pieces[1]);
        if (key.empty() || value.empty()) continue;
        mValues.emplace(key, value);  // the first occurrence of a key wins
    }
    mDirty = false;
    return true;
}

bool ConfigManager::SaveConfig() {
    KE_ASSERT(!mFilename.empty() && "ConfigManager::SaveConfig() Filename has not been set");
    if (!mDirty) return true;
    // Written beside the real file and renamed over it, so a failed write (full disk,
    // unwritable folder) never leaves the player with a truncated or empty config.
    const std::string temp = mFilename + ".tmp";
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::trunc);
        if (out.is_open()) {
            for (const auto& [key, value] : mValues) out << key << '=' << value << '\n';
            out.flush();
            // The stream is checked after the flush and again after the close, since either can be
            // the step that reports a failed write.
            ok = static_cast<bool>(out);
            out.close();
            ok = ok && !out.fail();
        }
    }
    if (ok) ok = std::rename(temp.c_str(), mFilename.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        Log("ConfigManager::SaveConfig() Cannot open config, filename: " + mFilename);
        return false;
    }
    // Cleared only once the rename has succeeded, so after a failure the next call tries again.
    mDirty = false;
    return true;
}

void ConfigManager::SetValue(const std::string& key, const std::string& value) {
    KE_ASSERT(!key.empty() && "ConfigManager::SetValue() valueID is empty");
    // An empty value leaves the old one in place, in line with ReadConfig, which skips keys
    // without a value.
    if (value.empty()) return;
    mValues[key] = value;
    mDirty = true;
}

void ConfigManager::SetIntValue(const std::string& key, int value) { SetValue(key, ToString(value)); }

std::string ConfigManager::GetValue(const std::string& key) const {
    const auto it = mValues.find(key);
    // An unknown key reads as an empty string, which the typed getters pass on to their
    // conversions.
    return it == mValues.end() ? std::string() : it->second;
}

int ConfigManager::GetIntValue(const std::string& key) const { return ToInt(GetValue(key)); }

bool ConfigManager::GetBoolValue(const std::string& key) const { return ToBool(GetValue(key)); }

}  // namespace KE
