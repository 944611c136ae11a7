/*
 * Builds enemies by kind and gives each one a single slot for damage that lands later. DelayDamage
 * fills the slot and starts its clock; Update takes the health off once the delay has run out.
 * Health may fall below zero here, and removal is left to others.
 */
#include "world/enemies/EnemyBase.h"

#include "world/bosses/EnemyBoss1.h"
#include "world/bosses/EnemyBoss2.h"
#include "world/bosses/EnemyBoss3.h"
#include "world/bosses/EnemyBoss4.h"
#include "world/enemies/EnemyBasic.h"
#include "world/enemies/EnemyHoming.h"
#include "world/enemies/EnemyKamikaze.h"
#include "world/enemies/EnemyRicochet.h"
#include "world/enemies/EnemySniper.h"
#include "world/enemies/EnemyVolatile.h"

namespace KE {

// The enemy is only constructed here: InitEnemy must still run on it. Basic and Heavy share one
// class, told apart by its flag.
std::unique_ptr<EnemyBase> EnemyBase::Create(EnemyKind kind) {
    switch (kind) {
        case EnemyKind::Basic: return std::make_unique<EnemyBasic>(false);
        case EnemyKind::Heavy: return std::make_unique<EnemyBasic>(true);
        case EnemyKind::Sniper: return std::make_unique<EnemySniper>();
        case EnemyKind::Kamikaze: return std::make_unique<EnemyKamikaze>();
        case EnemyKind::Ricochet: return std::make_unique<EnemyRicochet>();
        case EnemyKind::Homing: return std::make_unique<EnemyHoming>();
        case EnemyKind::Volatile: return std::make_unique<EnemyVolatile>();
        case EnemyKind::Boss1: return std::make_unique<EnemyBoss1>();
        case EnemyKind::Boss2: return std::make_unique<EnemyBoss2>();
        case EnemyKind::Boss3: return std::make_unique<EnemyBoss3>();
        case EnemyKind::Boss4: return std::make_unique<EnemyBoss4>();
    }
    // Only a value cast from outside the list (a file, a test) lands here.
    return nullptr;
}

EnemyBase::EnemyBase() {
    health = 100.0f;
    maxHealth = 100.0f;
}

void EnemyBase::Update() {
    BaseObject::Update();
    if (pendingDamage && static_cast<std::uint64_t>(pendingClock.ElapsedMillis()) >=
                             static_cast<std::uint64_t>(static_cast<unsigned>(pendingDelay))) {
        // Cleared as the damage lands, or the next update would take it again.
        pendingDamage = false;
        health -= pendingAmount;
    }
}

// With one slot, a second call before the first lands replaces its amount and restarts the wait.
void EnemyBase::DelayDamage(float amount, int delayMillis) {
    pendingAmount = amount;
    pendingDelay = delayMillis;
    pendingDamage = true;
    pendingClock.Restart();
}

}  // namespace KE
