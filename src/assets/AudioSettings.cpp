#include "assets/AudioSettings.h"

#include <algorithm>

#include "base/ConfigManager.h"
#include "base/Conversions.h"
#include "app/Core.h"

namespace KE {
namespace AudioSettings {

double ClampedVolume(const Core& core, const std::string& key) {
    if (!core.mConfigManager) return 0.0;
    return std::clamp(ToReal(core.mConfigManager->GetValue(key)), 0.0, 100.0);
}

float Volume(const Core& core, const std::string& key, float percent) {
    return static_cast<float>(percent / 100.0 * ClampedVolume(core, key));
}

bool Enabled(const Core& core, const std::string& key) {
    return core.mConfigManager && core.mConfigManager->GetBoolValue(key);
}

}  // namespace AudioSettings
}  // namespace KE
