#include "world/particles/EnemyExplosionSystem.h"

#include "world/particles/BulletCollisionParticle.h"
#include "world/particles/EnemyExplosionParticle.h"

namespace KE {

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
        EnemyExplosionParticle ember(this);
        ember.SetTexture(TextureAt(0));
        ember.Spawn(ScatteredEmitterPosition(40), mAngleMin, mAngleMax, mSpawnRandom);
        ember.SetColor(kEmberColors[mPlacementRandom.RandomInt(0, 2)]);
        AddParticle(ember);

        BulletCollisionParticle spark(this);
        spark.SetTexture(TextureAt(1));
        spark.Spawn(ScatteredEmitterPosition(20), mAngleMin, mAngleMax, mSpawnRandom);
        AddParticle(spark);
    }
}

void EnemyExplosionSystem::EmitImpact(int count, float angle) {
    for (int i = 0; i < count; ++i) {
        BulletCollisionParticle spark(this);
        spark.mSpeedRange = {200.0, 340.0};
        spark.mScaleRange = {0.2, 0.6};
        spark.SetTexture(TextureAt(1));
        spark.Spawn(ScatteredEmitterPosition(10), static_cast<double>(angle) - 10.0, static_cast<double>(angle) + 10.0, mSpawnRandom);
        spark.SetColor(kImpactColor);
        AddParticle(spark);
    }
}

}  // namespace KE
