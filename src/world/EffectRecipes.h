#pragma once
#include "world/GlowRecipe.h"

namespace KE {

// The glows and sprays of the world's effects, by name. A new effect is a recipe here (or
// beside the enemy it belongs to), played by GameCore::PlayGlow or GameCore::PlaySpray.
namespace Effects {

// An enemy blowing up: a flash, then streaks and sparks in every direction.
extern const GlowRecipe kExplosionFlash;
extern const SprayRecipe kExplosion;
// A bullet striking an enemy: a flash on it and sparks along the shot.
extern const GlowRecipe kEnemyHitFlash;
extern const SprayRecipe kEnemyHit;
// A bullet striking the ship's shield: two red flashes and sparks thrown to the sides.
extern const GlowRecipe kShieldHitFlash;
extern const GlowRecipe kShieldHitCore;
extern const SprayRecipe kShieldHit;
// A bullet striking the bare hull.
extern const GlowRecipe kHullHitFlash;
extern const SprayRecipe kHullHit;
// The nova's ring reaching an enemy: sparks pushed outwards, then a flash.
extern const SprayRecipe kNovaSweepSparks;
extern const SprayRecipe kNovaSweepFlash;
// The ship's nova going off: the violet burst, and the blue one of the blast at its death.
extern const SprayRecipe kNovaBurst;
extern const SprayRecipe kDeathBlastBurst;
// The mini nova's and the kamikaze's blast: a flash, then pairs of a streak and a spark.
extern const GlowRecipe kBlastFlash;
extern const SprayRecipe kBlast;
// A boss struck: a flash where the bullet is, one on the boss, sparks off its hull (the
// boss's style gives the first flash's and the sparks' colour and the sparks' number).
extern const SprayRecipe kBossHitBulletFlash;
extern const SprayRecipe kBossHitFlash;
extern const SprayRecipe kBossHitSparks;
// Cannon muzzles: the homing bomber's, the third boss's and the last boss's.
extern const GlowRecipe kBomberMuzzleFlash;
extern const SprayRecipe kBomberMuzzle;
extern const GlowRecipe kShellMuzzleFlash;
extern const SprayRecipe kShellMuzzle;
extern const GlowRecipe kRicochetMuzzleFlash;
extern const SprayRecipe kRicochetMuzzle;
// The ship's arrival: a gold flash and a wider, longer glow behind it.
extern const SprayRecipe kArrival;
// The charge's trail: gold sparks streaming out behind the ship, played with the sweep that
// swings them from side to side (reaching out the less the nearer the sweep is to its middle).
extern const SprayRecipe kChargeTrail;
// The shield's break: a flash, and a ring of streaks flying out from the shield's edge.
extern const GlowRecipe kShieldBreakFlash;
extern const SprayRecipe kShieldBreak;
// A boss's death: a great glow, and streaks flung out at random over the half circle below
// the boss, stretched the more the further they lean from straight down (both glows take the
// boss's colours).
extern const GlowRecipe kBossDeathGlow;
extern const SprayRecipe kBossDeathStreaks;
// The first boss's exhaust while it falls into the field: blue sparks falling from under it.
extern const SprayRecipe kBoss1Exhaust;
// The second boss's exhaust while it charges: blue sparks streaming out behind it, played with
// the sway that swings the stream.
extern const SprayRecipe kBoss2Exhaust;

}  // namespace Effects

}  // namespace KE
