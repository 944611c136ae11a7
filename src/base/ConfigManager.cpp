#include "base/ConfigManager.h"

#include <atomic>
#include <boost/algorithm/string.hpp>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "base/Assert.h"
#include "base/Conversions.h"
#include "base/SettingLimits.h"

namespace KE {

void ConfigManager::Log(const std::string& line) const {
    if (mLog) *mLog << line << std::endl;
}

void ConfigManager::Revise() {
    // One count for every configuration of the process, so a reading kept from one that has
    // gone never matches another made at the same address.
    static std::atomic<std::uint64_t> revisions{0};
    mRevision = ++revisions;
}

namespace {
// What is wrong with a corrected value, worded for the log line that names its replacement.
std::string Problem(const std::string& key, SettingLimits::Verdict verdict) {
    const SettingLimits::NumberChoices* choices = SettingLimits::FindNumberChoices(key);
    if (verdict == SettingLimits::Verdict::Replaced && choices)
        return " is not one of " + SettingLimits::Describe(*choices) + "; using ";
    return " is out of range; using ";
}
}  // namespace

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
    bool corrected = false;
    while (std::getline(in, line)) {
        // A file saved by an editor with a byte-order mark still reads its first key.
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        first = false;
        boost::algorithm::trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> pieces;
        boost::algorithm::split(pieces, line, boost::algorithm::is_any_of("="));
        if (pieces.size() < 2) continue;
        std::string key = boost::algorithm::to_lower_copy(boost::algorithm::trim_copy(pieces[0]));
        std::string value = boost::algorithm::trim_copy(pieces[1]);
        if (key.empty() || value.empty()) continue;
        if (mValues.count(key)) continue;  // the first occurrence of a key wins
        const std::string asRead = value;
        const SettingLimits::Verdict verdict = SettingLimits::Check(key, value);
        if (verdict == SettingLimits::Verdict::NotANumber) {
            // Left out, so the game's default takes its place.
            Log("ConfigManager::ReadConfig() Ignoring " + key + "=" + asRead + ": not a number");
            continue;
        }
        if (verdict == SettingLimits::Verdict::NotAChoice) {
            Log("ConfigManager::ReadConfig() Ignoring " + key + "=" + asRead + ": not one of " +
                boost::algorithm::join(*SettingLimits::Choices(key), ", "));
            continue;
        }
        if (verdict == SettingLimits::Verdict::Clamped || verdict == SettingLimits::Verdict::Replaced) {
            Log("ConfigManager::ReadConfig() " + key + "=" + asRead + Problem(key, verdict) + value);
            corrected = true;
        }
        mValues.emplace(key, value);
    }
    // A corrected value is written back at the next save.
    mDirty = corrected;
    Revise();
    return true;
}

namespace {
// Writes every line to the file; true when all of it reached the file.
bool WriteLines(const std::string& path, const std::map<std::string, std::string>& values, bool& opened) {
    std::ofstream out(path, std::ios::trunc);
    opened = out.is_open();
    if (!opened) return false;
    for (const auto& [key, value] : values) out << key << '=' << value << '\n';
    out.flush();
    bool ok = static_cast<bool>(out);
    out.close();
    return ok && !out.fail();
}
}  // namespace

bool ConfigManager::SaveConfig() {
    KE_ASSERT(!mFilename.empty() && "ConfigManager::SaveConfig() Filename has not been set");
    if (!mDirty) return true;
    // Written beside the real file and renamed over it, so a failed write (full disk) never
    // leaves the player with a truncated or empty config.
    const std::string temp = mFilename + ".tmp";
    bool opened = false;
    bool ok = WriteLines(temp, mValues, opened);
    if (ok) ok = std::rename(temp.c_str(), mFilename.c_str()) == 0;
    if (!ok && opened) ::unlink(temp.c_str());
    if (!opened) {
        // No new file can be made in the folder (read-only, or the name is taken), but the
        // config itself may still be writable: write it in place rather than never saving.
        bool inPlaceOpened = false;
        ok = WriteLines(mFilename, mValues, inPlaceOpened);
    }
    if (!ok) {
        Log("ConfigManager::SaveConfig() Cannot open config, filename: " + mFilename);
        return false;
    }
    mDirty = false;
    return true;
}

void ConfigManager::SetValue(const std::string& key, const std::string& value) {
    KE_ASSERT(!key.empty() && "ConfigManager::SetValue() valueID is empty");
    if (value.empty()) return;
    std::string kept = value;
    const SettingLimits::Verdict verdict = SettingLimits::Check(key, kept);
    if (verdict == SettingLimits::Verdict::Clamped || verdict == SettingLimits::Verdict::Replaced)
        Log("ConfigManager::SetValue() " + key + "=" + value + Problem(key, verdict) + kept);
    mValues[key] = kept;
    mDirty = true;
    Revise();
}

void ConfigManager::SetIntValue(const std::string& key, int value) { SetValue(key, ToString(value)); }

std::string ConfigManager::GetValue(const std::string& key) const {
    const auto it = mValues.find(key);
    return it == mValues.end() ? std::string() : it->second;
}

int ConfigManager::GetIntValue(const std::string& key) const { return ToInt(GetValue(key)); }

bool ConfigManager::GetBoolValue(const std::string& key) const { return ToBool(GetValue(key)); }

}  // namespace KE
