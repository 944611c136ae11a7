#pragma once
#include <SFML/Graphics/Color.hpp>

#include "world/ParticleSystem.h"

namespace KE {

// The world's one particle effect: explosions (coloured embers and white sparks) and bullet
// impacts (a narrow fan of pale blue sparks). All emission is on demand.
class EnemyExplosionSystem : public ParticleSystem {
public:
    EnemyExplosionSystem();
    void LoadTextures() override;
    // count embers and count sparks around the emitter.
    void Emit(int count) override;
    // count sparks flying off within 10 degrees of angle.
    void EmitImpact(int count, float angle);

    static const sf::Color kEmberColors[3];
    static const sf::Color kImpactColor;
};

}  // namespace KE
