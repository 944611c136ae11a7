#pragma once
#include <memory>
#include <vector>

#include "world/Timer.h"
#include "world/bosses/BossBase.h"

namespace KE {

class SoundAsset;

// The first boss: a gunship that drops in from above the window, lands hard, fires bursts
// from two alternating gatling barrels at the ship and stomps it away when it comes close.
//
// States (EnterState, at each change): 1 descending, 2 landed, 3 a gun burst begins, 4 the gun
// waits between bursts. The gun runs during the descent too, so 3 and 4 may come before 2.
class EnemyBoss1 : public BossBase {
public:
    enum StateId { kDescending = 1, kLanded = 2, kBurst = 3, kWaiting = 4 };

    EnemyBoss1();

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;

    bool landed = false;
    bool entered = false;
    // Which barrel fires next: false the one at side +66, true the one at side -66.
    bool gunSide = false;
    // Plain clocks: they run on behind the pause menu, like the stomp they pace.
    Timer stompClock;    // since the last stomp push
    Timer landingClock;  // restarted by a touchdown close to the ship
    SoundAsset* gatlingSound = nullptr;

private:
    void UpdateGun();
    void UpdateDescent(float playerAngle, float playerDistance);
};

}  // namespace KE
