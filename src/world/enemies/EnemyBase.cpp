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

std::unique_ptr<EnemyBase> EnemyBase::Create(int kind) {
    switch (kind) {
        case 0: return std::make_unique<EnemyBasic>(false);
        case 1: return std::make_unique<EnemyBasic>(true);
        case 2: return std::make_unique<EnemySniper>();
        case 3: return std::make_unique<EnemyKamikaze>();
        case 4: return std::make_unique<EnemyRicochet>();
        case 5: return std::make_unique<EnemyHoming>();
        case 6: return std::make_unique<EnemyVolatile>();
        case 7: return std::make_unique<EnemyBoss1>();
        case 8: return std::make_unique<EnemyBoss2>();
        case 9: return std::make_unique<EnemyBoss3>();
        case 10: return std::make_unique<EnemyBoss4>();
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
