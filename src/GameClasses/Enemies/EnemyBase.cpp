/*
 * Gives an enemy its starting health and holds one delayed blow: DelayDamage stores it and
 * restarts the clock, and the first Update after the delay takes it off the health.
 */
#include "GameClasses/Enemies/EnemyBase.h"

#include "GameClasses/Bosses/EnemyBoss1.h"

namespace KE {

std::unique_ptr<EnemyBase> EnemyBase::Create(int kind) {
    switch (kind) {
        case 7: return std::make_unique<EnemyBoss1>();
        default:
            return nullptr;
    }
}

EnemyBase::EnemyBase() {
    health = 100.0f;
    maxHealth = 100.0f;
}

void EnemyBase::Update() {
    BaseObject::Update();
    // The delay is compared as unsigned, so -1 would mean 4294967295 ms, not an immediate hit.
    if (pendingDamage && static_cast<std::uint64_t>(pendingClock.ElapsedMillis()) >=
                             static_cast<std::uint64_t>(static_cast<unsigned>(pendingDelay))) {
        pendingDamage = false;
        health -= pendingAmount;
    }
}

void EnemyBase::DelayDamage(float amount, int delayMillis) {
    // There is a single slot: a second call before the first blow lands replaces its amount and
    // restarts the wait.
    pendingAmount = amount;
    pendingDelay = delayMillis;
    pendingDamage = true;
    pendingClock.Restart();
}

}  // namespace KE
