#pragma once
#include <cstdint>

namespace KE {

// Every kind of shot in the game, the enemies' and the ship's.
enum class BulletKind : std::uint8_t {
    EnemyBasic,       // the gunner's small blue ball
    EnemyHeavy,       // the heavy gunner's
    EnemySniper,      // the sniper's long shove
    RicochetLight,    // the ricochet enemy's bouncing ball
    Boss1,            // leaves towards the ship whatever its angle
    Boss3,            // the third boss's slow volley shot
    HomingBomb,       // the third boss's and the homing enemy's bomb
    RicochetHeavy,    // the last boss's bouncing ball
    PlayerLaser,      // the ship's laser before its last upgrade
    PlayerFastLaser,  // the ship's upgraded laser
    Mininova,         // the ship's charged blast
};

constexpr int kBulletKindCount = 11;
constexpr BulletKind kBulletKinds[kBulletKindCount] = {
    BulletKind::EnemyBasic, BulletKind::EnemyHeavy,    BulletKind::EnemySniper,    BulletKind::RicochetLight,
    BulletKind::Boss1,      BulletKind::Boss3,         BulletKind::HomingBomb,     BulletKind::RicochetHeavy,
    BulletKind::PlayerLaser, BulletKind::PlayerFastLaser, BulletKind::Mininova};

}  // namespace KE
