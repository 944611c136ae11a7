#pragma once
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <memory>
#include <vector>

#include "world/CharacterObject.h"

namespace KE {

// The ship: health, a shield that takes hits first, and energy for the big weapons.
class Player : public CharacterObject {
public:
    struct ShieldFlash {
        float phase;
        float angle;
    };

    explicit Player(std::unique_ptr<Animation> ship);

    // Loads the shield picture; once, after Init.
    void LoadShield();
    void Update() override;
    void Draw(sf::RenderTarget& target, sf::Shader* shader) override;
    // Drawn with more than its sprite.
    Animation* PlainSprite() override { return nullptr; }

    // Shows a shield strike at angle (two records, so each strike is drawn twice as bright).
    void SetShieldPhase(float angle, float phase);
    void AddEnergy(float amount);
    // change < 0: the shield takes it while it lasts (the overflow is lost), then health.
    void Hurt(float change);

    float shield = 1000.0f;
    float maxShield = 1000.0f;
    float energy = 100.0f;
    float maxEnergy = 100.0f;
    std::vector<ShieldFlash> shieldFlashes;
    std::unique_ptr<sf::Sprite> shieldSprite;

private:
    void DrawShieldFlashes(sf::RenderTarget& target);
    std::vector<sf::Vertex> mShieldQuads;
};

}  // namespace KE
