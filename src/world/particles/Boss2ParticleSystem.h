#pragma once
#include <SFML/Graphics/Color.hpp>

#include "world/ParticleSystem.h"

namespace KE {

// A boss's exhaust trail: soft puffs that appear behind the boss and drift backwards. Each
// boss with a trail makes its own, emits into it and draws it; the boss releases it when it
// goes, and the manager drops it once the last puff has ended.
class Boss2ParticleSystem : public ParticleSystem {
public:
    Boss2ParticleSystem();
    void LoadTextures() override;
    // A blue burst around the emitter.
    void Emit(int count) override;
    // count puffs 30 pixels along angle from the emitter, drifting within 5 degrees of angle.
    void EmitBlueTrail(int count, float angle);
    void EmitGreenTrail(int count, float angle);

    static const sf::Color kBurstColor;
    static const sf::Color kBlueTrailColor;
    static const sf::Color kGreenTrailColor;

private:
    void EmitTrail(int count, float angle, const sf::Color& color);
};

}  // namespace KE
