#include "GameClasses/Enemies/EnemyBase.h"

#include "GameClasses/Bosses/EnemyBoss4.h"

namespace KE {

std::unique_ptr<EnemyBase> EnemyBase::Create(int kind) {
    switch (kind) {
        case 10:
            return std::make_unique<EnemyBoss4>();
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
    if (pendingDamage && static_cast<std::uint64_t>(pendingClock.ElapsedMillis()) >=
                             static_cast<std::uint64_t>(static_cast<unsigned>(pendingDelay))) {
        pendingDamage = false;
        health -= pendingAmount;
    }
}

void EnemyBase::DelayDamage(float amount, int delayMillis) {
    pendingAmount = amount;
    pendingDelay = delayMillis;
    pendingDamage = true;
    pendingClock.Restart();
}

}  // namespace KE
