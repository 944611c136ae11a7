/*
 * Creates boss puffs on request, either as a burst scattered around the emitter or as a coloured
 * trail to one side of it. Both ways build a puff, give it the shared texture, spawn it, tint it
 * and hand it to the base system. LoadTextures has to run first, because the puffs use texture 0.
 */
#include "world/particles/Boss2ParticleSystem.h"

#include <cmath>

#include "world/particles/Boss2ParticleSmooth.h"

namespace KE {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTrailDistance = 30.0f;
}  // namespace

const sf::Color Boss2ParticleSystem::kBurstColor(80, 168, 250, 255);
const sf::Color Boss2ParticleSystem::kBlueTrailColor(14, 92, 114, 255);
const sf::Color Boss2ParticleSystem::kGreenTrailColor(103, 114, 14, 255);

Boss2ParticleSystem::Boss2ParticleSystem() {
    mEmissionRate = 0;
    mAngleMin = 120.0;
    mAngleMax = 420.0;
    mEmissionTimer.Restart();
}

void Boss2ParticleSystem::LoadTextures() {
    mTextures.push_back(LoadSmoothTexture("boss2_particle", "boss2_particle.png"));
}

void Boss2ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Boss2ParticleSmooth puff(this);
        puff.SetTexture(TextureAt(0));
        puff.Spawn(ScatteredEmitterPosition(40), mAngleMin, mAngleMax, mSpawnRandom);
        // The puff's hook later rewrites just the alpha, so this tint lasts.
        puff.SetColor(kBurstColor);
        AddParticle(puff);
    }
}

void Boss2ParticleSystem::EmitBlueTrail(int count, float angle) { EmitTrail(count, angle, kBlueTrailColor); }

void Boss2ParticleSystem::EmitGreenTrail(int count, float angle) { EmitTrail(count, angle, kGreenTrailColor); }

void Boss2ParticleSystem::EmitTrail(int count, float angle, const sf::Color& color) {
    // The angle comes in degrees, but cos and sin take radians. An angle of 90 gives an offset of
    // about (0, 30), which is down on the screen.
    const float radians = angle * kPi / 180.0f;
    const sf::Vector2f offset(kTrailDistance * std::cos(radians), kTrailDistance * std::sin(radians));
    for (int i = 0; i < count; ++i) {
        Boss2ParticleSmooth puff(this);
        // The puff's own speed range is 0, so without this the trail would not drift.
        puff.mSpeedRange = {40.0, 80.0};
        puff.SetTexture(TextureAt(0));
        puff.Spawn(ScatteredEmitterPosition(10) + offset,
                   static_cast<double>(angle) - 5.0, static_cast<double>(angle) + 5.0, mSpawnRandom);
        puff.SetColor(color);
        AddParticle(puff);
    }
}

}  // namespace KE
