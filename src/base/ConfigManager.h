#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace KE {

// The player's settings as text key/value pairs, kept in "config.cfg".
class ConfigManager {
public:
    // Lines about reading and writing go to `log` when there is one.
    explicit ConfigManager(std::ostream* log) : mLog(log) { Revise(); }

    bool ReadConfig();
    bool SaveConfig();
    void SetValue(const std::string& key, const std::string& value);
    void SetIntValue(const std::string& key, int value);
    std::string GetValue(const std::string& key) const;
    int GetIntValue(const std::string& key) const;
    bool GetBoolValue(const std::string& key) const;

    bool IsDirty() const { return mDirty; }
    // Changes whenever a value may have changed, and no two configurations ever share one:
    // what is read every step can keep its reading until the revision moves on.
    std::uint64_t Revision() const { return mRevision; }
    const std::map<std::string, std::string>& Values() const { return mValues; }

    std::string mFilename;

private:
    void Log(const std::string& line) const;
    void Revise();

    std::ostream* mLog;
    std::map<std::string, std::string> mValues;
    bool mDirty = false;
    std::uint64_t mRevision = 0;
};

}  // namespace KE
