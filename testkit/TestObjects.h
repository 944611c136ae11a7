#pragma once
#include <memory>
#include <vector>

#include "world/bullets/BulletBase.h"
#include "world/enemies/EnemyBase.h"

namespace KETest {

// An enemy that only stands there: the world's rules without any behaviour of its own.
class DummyEnemy : public KE::EnemyBase {
public:
    explicit DummyEnemy(float hp = 100.0f, float r = 10.0f) {
        health = maxHealth = hp;
        radius = r;
    }
    void InitEnemy() override { ++initCalls; }
    void UpdateAI(std::vector<std::unique_ptr<KE::EnemyBase>>&) override { ++aiCalls; }
    void OnBulletHit(KE::BulletBase*) override { ++bulletHits; }
    void OnDeath(KE::BaseObject* killer) override {
        ++deaths;
        lastKiller = killer;
    }
    int initCalls = 0, aiCalls = 0, bulletHits = 0, deaths = 0;
    KE::BaseObject* lastKiller = nullptr;
};

// A plain bullet: flies straight at its speed, hits for its damage.
class DummyBullet : public KE::BulletBase {
public:
    DummyBullet(float px, float py, float angle, float bulletSpeed, float bulletDamage, float bulletSize)
        : BulletBase(px, py, angle, bulletSpeed, bulletDamage) {
        size = bulletSize;
    }
};

}  // namespace KETest
