#include "world/particles/EnemyExplosionSystem.h"

#include "world/ParticleRecipe.h"

namespace KE {

namespace {
// An ember of an explosion: tinted by its system, it barely moves or shrinks and burns out
// in about a second.
const ParticleRecipe kEmber = [] {
    ParticleRecipe r;
    r.lifetimeMin = r.lifetimeMax = 2000;
    r.rotation = {0.0, 360.0};
    r.spin = {-20.0, 20.0};
    r.scale = {0.3, 1.4};
    r.growth = {-0.0001, -0.0002};
    r.alpha = {0.7, 1.0};
    r.fade = -0.7;
    r.speed = {0.0, 1.0};
    r.damping = {0.975, 0.99};
    r.blend = ParticleBlend::Add;
    r.diesWhenFaded = true;
    return r;
}();

// A small white spark flying off an explosion.
const ParticleRecipe kSpark = [] {
    ParticleRecipe r;
    r.lifetimeMin = r.lifetimeMax = 2000;
    r.rotation = {0.0, 360.0};
    r.spin = {-40.0, 40.0};
    r.scale = {0.1, 0.5};
    r.growth = {-0.05, -0.2};
    r.alpha = {0.6, 1.0};
    r.fade = -0.2;
    r.speed = {110.0, 140.0};
    r.damping = {0.955, 0.97};
    r.blend = ParticleBlend::Add;
    r.diesWhenFaded = true;
    return r;
}();

// The spark off a bullet's impact: faster and bigger.
const ParticleRecipe kImpactSpark = [] {
    ParticleRecipe r = kSpark;
    r.speed = {200.0, 340.0};
    r.scale = {0.2, 0.6};
    return r;
}();
}  // namespace

const sf::Color EnemyExplosionSystem::kEmberColors[3] = {
    sf::Color(80, 168, 250, 255), sf::Color(180, 10, 10, 255), sf::Color(230, 190, 70, 255)};
const sf::Color EnemyExplosionSystem::kImpactColor(160, 230, 255, 255);

EnemyExplosionSystem::EnemyExplosionSystem() {
    mEmissionRate = 0;
    // A 300-degree fan that leaves out the 60 degrees around straight down.
    mAngleMin = 120.0;
    mAngleMax = 420.0;
    mEmissionTimer.Restart();
}

void EnemyExplosionSystem::LoadTextures() {
    mTextures.push_back(LoadSmoothTexture("enemy_explosion_particle", "explosion_particle.png"));
    mTextures.push_back(LoadSmoothTexture("enemy_collision_particle", "mini_particle.png"));
}

void EnemyExplosionSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        TParticle ember(this, kEmber);
        ember.SetTexture(TextureAt(0));
        ember.Spawn(ScatteredEmitterPosition(40), mAngleMin, mAngleMax, mSpawnRandom);
        ember.SetColor(kEmberColors[mPlacementRandom.RandomInt(0, 2)]);
        AddParticle(ember);

        TParticle spark(this, kSpark);
        spark.SetTexture(TextureAt(1));
        spark.Spawn(ScatteredEmitterPosition(20), mAngleMin, mAngleMax, mSpawnRandom);
        AddParticle(spark);
    }
}

void EnemyExplosionSystem::EmitImpact(int count, float angle) {
    for (int i = 0; i < count; ++i) {
        TParticle spark(this, kImpactSpark);
        spark.SetTexture(TextureAt(1));
        spark.Spawn(ScatteredEmitterPosition(10), static_cast<double>(angle) - 10.0, static_cast<double>(angle) + 10.0, mSpawnRandom);
        spark.SetColor(kImpactColor);
        AddParticle(spark);
    }
}

}  // namespace KE
