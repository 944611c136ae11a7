/*
 * Turns configuration text into bounded volumes and on/off answers; without a configuration the
 * result is silence or off.
 */
#include "assets/AudioSettings.h"

#include <algorithm>

#include "base/ConfigManager.h"
#include "base/Conversions.h"
#include "assets/AssetHost.h"

namespace KE {
namespace AudioSettings {

double ClampedVolume(const ConfigManager* config, const std::string& key) {
    if (!config) return 0.0;
    return std::clamp(ToReal(config->GetValue(key)), 0.0, 100.0);
}

float Volume(const ConfigManager* config, const std::string& key, float percent) {
    // With a configured volume of 80, a percent of 50 gives 40; a configured 250 counts as 100.
    return static_cast<float>(percent / 100.0 * ClampedVolume(config, key));
}

bool Enabled(const ConfigManager* config, const std::string& key) {
    return config && config->GetBoolValue(key);
}

bool EnabledKey::Read(const ConfigManager* config) {
    // Returns before touching the cached answer, which stays valid for its revision.
    if (!config) return false;
    // Revisions are never shared between two configurations, so one names the reading.
    if (config->Revision() != mRevision) {
        mEnabled = Enabled(config, mKey);
        mRevision = config->Revision();
    }
    return mEnabled;
}

}  // namespace AudioSettings
}  // namespace KE
