#pragma once
#include <map>
#include <string>

namespace KE {

class Core;

// The player's settings as text key/value pairs, kept in "config.cfg".
class ConfigManager {
public:
    explicit ConfigManager(Core* core) : mCore(core) {}

    bool ReadConfig();
    bool SaveConfig();
    void SetValue(const std::string& key, const std::string& value);
    void SetIntValue(const std::string& key, int value);
    std::string GetValue(const std::string& key) const;
    int GetIntValue(const std::string& key) const;
    bool GetBoolValue(const std::string& key) const;

    bool IsDirty() const { return mDirty; }
    const std::map<std::string, std::string>& Values() const { return mValues; }

    Core* mCore;
    std::string mFilename;

private:
    void Log(const std::string& line) const;

    std::map<std::string, std::string> mValues;
    bool mDirty = false;
};

}  // namespace KE
