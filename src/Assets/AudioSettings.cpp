/*
 * Reads audio options from the core's configuration; without a configuration manager the volume is
 * 0 and options count as disabled.
 */
#include "Assets/AudioSettings.h"

#include "Classes/ConfigManager.h"
#include "Classes/Conversions.h"
#include "Classes/Core.h"

namespace KE {
namespace AudioSettings {

double ClampedVolume(const Core& core, const std::string& key) {
    if (!core.mConfigManager) return 0.0;
    double v = ToReal(core.mConfigManager->GetValue(key));
    // 130 becomes 100 here, and the next line turns -5 into 0.
    v = v < 100.0 ? v : 100.0;
    v = v > 0.0 ? v : 0.0;
    return v;
}

bool Enabled(const Core& core, const std::string& key) {
    return core.mConfigManager && core.mConfigManager->GetBoolValue(key);
}

}  // namespace AudioSettings
}  // namespace KE
