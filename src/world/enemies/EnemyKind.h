#pragma once
#include <cstdint>

namespace KE {

// Every kind of enemy: the seven that make up the waves, then the four bosses in the order
// they come. The numbers are the ones the world's digest has always mixed in: keep them.
enum class EnemyKind : std::uint8_t {
    Basic = 0,
    Heavy = 1,
    Sniper = 2,
    Kamikaze = 3,
    Ricochet = 4,
    Homing = 5,
    Volatile = 6,
    Boss1 = 7,
    Boss2 = 8,
    Boss3 = 9,
    Boss4 = 10,
};

constexpr int kEnemyKindCount = 11;
constexpr int kRegularEnemyKinds = 7;  // Basic..Volatile
constexpr EnemyKind kEnemyKinds[kEnemyKindCount] = {
    EnemyKind::Basic,    EnemyKind::Heavy,    EnemyKind::Sniper, EnemyKind::Kamikaze,
    EnemyKind::Ricochet, EnemyKind::Homing,   EnemyKind::Volatile, EnemyKind::Boss1,
    EnemyKind::Boss2,    EnemyKind::Boss3,    EnemyKind::Boss4};
// The bosses by the order they come in (the first at wave 50).
constexpr EnemyKind kBossKinds[4] = {EnemyKind::Boss1, EnemyKind::Boss2, EnemyKind::Boss3, EnemyKind::Boss4};

constexpr bool IsBossKind(EnemyKind kind) { return static_cast<int>(kind) >= static_cast<int>(EnemyKind::Boss1); }

}  // namespace KE
