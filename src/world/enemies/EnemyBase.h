#pragma once
#include <memory>
#include <vector>

#include "world/Timer.h"
#include "world/CharacterObject.h"
#include "world/enemies/EnemyKind.h"

namespace KE {

class BulletBase;

// The base of the regular enemies and the bosses.
class EnemyBase : public CharacterObject {
public:
    // The enemy of a kind; null for a value that names no kind.
    static std::unique_ptr<EnemyBase> Create(EnemyKind kind);

    EnemyBase();

    // Common movement, then the delayed damage.
    void Update() override;
    // Statistics and sprite; runs once, before the world places the enemy.
    virtual void InitEnemy() = 0;
    // Behaviour for one step; only while the ship lives.
    virtual void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) = 0;
    virtual void OnBulletHit(BulletBase* bullet) { (void)bullet; }
    // killer may be null or already gone: compare it, never dereference it.
    virtual void OnDeath(BaseObject* killer) { (void)killer; }

    // Arms a damage that lands delayMillis of game time from now.
    void DelayDamage(float amount, int delayMillis);
    // Starts and ends a behaviour phase (firing and the animation that belongs to it).
    void StartPhase() { firing = true; openStarted = false; }
    void EndPhase() { firing = false; openStarted = false; }

    bool explodeOnDeath = false;
    EnemyKind kind = EnemyKind::Basic;
    bool pendingDamage = false;
    float pendingAmount = 0.0f;
    int pendingDelay = 0;
    Timer pendingClock;
    Timer phaseClock;
    Timer shotClock;
    int phaseDuration = 0;
    int shotInterval = 0;
    bool firing = false;
    bool openStarted = false;
    bool collidable = true;
    float radius = 10.0f;
    bool isBoss = false;
    // Set by the world once OnDeath has run, so it runs once whatever removes the enemy.
    bool deathHandled = false;
};

}  // namespace KE
