#pragma once
#include <SFML/Graphics/Sprite.hpp>
#include <memory>

#include "world/enemies/RegularEnemy.h"

namespace KE {

// A straight flier that may light up a flare where it blows up (the kamikaze and the
// volatile): its body is hidden once it has exploded, the flare drawn over it.
class FlaringEnemy : public RegularEnemy {
public:
    FlaringEnemy(EnemyKind enemyKind, const Stats& stats) : RegularEnemy(enemyKind, stats) {}

    // Statistics, sprite and the flare picture.
    void InitEnemy() override;
    void Draw(sf::RenderTarget& target, sf::Shader* shader) override;
    Animation* PlainSprite() override;

    float flare = 0.0f;
    bool exploded = false;
    std::unique_ptr<sf::Sprite> flareSprite;
};

}  // namespace KE
