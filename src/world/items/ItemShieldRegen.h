#pragma once
#include "world/items/DropItem.h"

namespace KE {

class ShaderAsset;

// Restores some of the ship's shield; blinks white, faster as it ages.
class ItemShieldRegen : public DropItem {
public:
    void Setup() override;
    void OnPickup() override;
    void OnExpire() override;
    void Draw(sf::RenderTarget& target) override;

    // The blink for an age: (white phase, scale).
    static std::pair<float, float> Blink(int ageMillis);

    ShaderAsset* whiterShader = nullptr;
};

}  // namespace KE
