/*
 * Holds the numbers behind the game's glow effects as constant recipes: nothing is drawn or
 * randomised here, only described. A GlowRecipe describes one glow, with fixed values, ranges, and
 * an order list naming the random draws to make and their sequence. A SprayRecipe repeats one or
 * two glows over a number of rounds. Small builders give the shared shapes (flash, hit spark,
 * muzzle spark, nova burst), and the constants use them as they are, override some fields, or fill
 * a recipe by hand. Setting a range is only half of a change, since its draw has to be in the
 * order list too.
 */
#include "world/EffectRecipes.h"

namespace KE {

namespace Effects {

namespace {

using Draw = GlowRecipe::Draw;

// A flash: a still glow whose radius is drawn from base + low..high.
GlowRecipe Flash(float base, int low, int high, GlowColour colour, float fade) {
    // Size is the only draw listed, so a caller that adds jitter has to replace the order as well,
    // as kNovaSweepFlash and kBossHitFlash do.
    GlowRecipe r;
    r.order = {Draw::Size};
    r.size = {low, high};
    r.radius = base;
    r.colour = colour;
    r.fade = fade;
    return r;
}

// Fills only the first glow slot and leaves glowsPerRound at its default. Recipes with two glows
// per round, such as kExplosion and kBlast, therefore set up their SprayRecipe by hand.
SprayRecipe Spray(int rounds, const GlowRecipe& glow) {
    SprayRecipe s;
    s.rounds = rounds;
    s.glows[0] = glow;
    return s;
}

// The sparks that trail a hit: each turned a little off the shot, jittered, drifting and
// stretched along its way.
GlowRecipe HitSpark(int turn, int jitter, float speedHigh, GlowColour colour) {
    // Turn and jitter are half-widths: a turn of 10 gives an angle of -10..10. The low end of the
    // speed is fixed at 1.5, so a speedHigh below that makes an inverted range unless the caller
    // replaces speed afterwards.
    GlowRecipe r;
    r.order = {Draw::Angle, Draw::JitterX, Draw::JitterY, Draw::Size, Draw::SpeedX, Draw::SpeedY, Draw::Stretch};
    r.angle = {-turn, turn};
    r.jitter = {-jitter, jitter};
    r.size = {1, 4};
    // The size draw is added to this base, so the sparks come out with a radius of 5 to 8.
    r.radius = 4.0f;
    r.speed = {1.5f, speedHigh};
    r.stretch = {0.0f, 1.0f};
    r.scaleX = 2.0f;
    r.scaleY = 0.58f;
    r.colour = colour;
    r.fade = 40.0f;
    r.delay = 600;
    return r;
}

// A cannon's sparks: drift along the barrel, stretched, short-lived.
GlowRecipe MuzzleSpark(bool sizeFirst, int spread, int sizeBase, int sizeJitter, GlowColour colour) {
    GlowRecipe r;
    // Both branches list the same four draws and differ only in sequence. The sequence decides
    // which random number feeds which property, so folding them into one would change the look for
    // the same run of numbers.
    if (sizeFirst)
        r.order = {Draw::Size, Draw::Angle, Draw::SpeedX, Draw::SpeedY};
    else
        r.order = {Draw::Angle, Draw::SpeedX, Draw::SpeedY, Draw::Size};
    r.angle = {-spread, spread};
    r.size = {0, sizeJitter};
    r.radius = static_cast<float>(sizeBase);
    r.speed = {0.1f, 1.0f};
    r.scaleX = 2.0f;
    r.scaleY = 0.5f;
    r.colour = colour;
    r.fade = 6.0f;
    return r;
}

// Streaks thrown out in all directions. The drawn size of 0..5 comes on top of sizeBase:
// kNovaBurst gets radii of 8 to 13, kDeathBlastBurst 40 to 45.
SprayRecipe NovaBurst(int rounds, int sizeBase, GlowColour colour, float scaleY) {
    GlowRecipe r;
    r.order = {Draw::Angle, Draw::SpeedX, Draw::SpeedY, Draw::Size, Draw::Stretch};
    r.angle = {0, 360};
    r.speed = {0.7f, 1.5f};
    r.size = {0, 5};
    r.radius = static_cast<float>(sizeBase);
    r.stretch = {0.0f, 10.0f};
    r.scaleX = 14.0f;
    r.scaleY = scaleY;
    r.colour = colour;
    r.fade = 30.0f;
    r.delay = 200;
    return Spray(rounds, r);
}

// Shared colours: kHitBlue, for one, tints enemy hits, nova sweep sparks, boss hit sparks and both
// boss exhausts, so changing it alters them together. Being constexpr, they are ready before the
// recipes below are built at start-up.
constexpr GlowColour kHitBlue{0.26f, 0.3f, 0.7f};
constexpr GlowColour kFlashBlue{0.2f, 0.4f, 0.7f};
constexpr GlowColour kFire{0.7f, 0.5f, 0.2f};
constexpr GlowColour kCannonFire{0.6f, 0.3f, 0.1f};
constexpr GlowColour kGold{0.7f, 0.65f, 0.15f};
constexpr GlowColour kShieldPink{0.95f, 0.3f, 0.5f};

}  // namespace

// Radius 530 with -50..50 added: 480 to 580.
const GlowRecipe kExplosionFlash = Flash(530.0f, -50, 50, kFire, 10.0f);

// Five rounds of two glows make ten glows, each round with its own random direction. The
// references below edit the slots inside s directly, so nothing has to be copied back.
const SprayRecipe kExplosion = [] {
    SprayRecipe s;
    s.rounds = 5;
    s.roundAngleKind = SprayRecipe::RoundAngle::Random;
    s.roundAngle = {0, 360};
    s.glowsPerRound = 2;
    GlowRecipe& streak = s.glows[0];
    streak.order = {Draw::Size, Draw::SpeedX, Draw::SpeedY, Draw::Stretch};
    streak.size = {0, 4};
    streak.radius = 3.0f;
    streak.speed = {0.05f, 0.1f};
    streak.stretch = {0.0f, 8.0f};
    streak.scaleX = 8.0f;
    streak.scaleY = 0.7f;
    streak.colour = {0.3f, 0.4f, 0.7f};
    streak.fade = 12.5f;
    streak.delay = 250;
    GlowRecipe& spark = s.glows[1];
    spark.order = {Draw::JitterX, Draw::JitterY, Draw::Size, Draw::SpeedX, Draw::SpeedY};
    spark.jitter = {-5, 5};
    spark.size = {0, 4};
    spark.radius = 3.0f;
    spark.speed = {0.5f, 1.2f};
    spark.colour = {0.3f, 0.4f, 0.7f};
    spark.fade = 30.0f;
    spark.delay = 500;
    return s;
}();

const GlowRecipe kEnemyHitFlash = Flash(120.0f, -20, 20, kFlashBlue, 10.0f);
const SprayRecipe kEnemyHit = Spray(5, HitSpark(10, 10, 4.0f, kHitBlue));

const GlowRecipe kShieldHitFlash = Flash(80.0f, -20, 20, {0.7f, 0.3f, 0.3f}, 10.0f);
// A smaller flash in the same colour as kShieldHitFlash: radius 20 to 60 against 60 to 100.
const GlowRecipe kShieldHitCore = Flash(40.0f, -20, 20, {0.7f, 0.3f, 0.3f}, 10.0f);
const SprayRecipe kShieldHit = [] {
    GlowRecipe r;
    r.order = {Draw::Side,   Draw::Angle,  Draw::JitterX, Draw::JitterY,
               Draw::Size,   Draw::SpeedX, Draw::SpeedY,  Draw::Stretch};
    r.angle = {-5, 5};
    r.jitter = {-5, 5};
    r.size = {0, 3};
    r.radius = 3.0f;
    r.speed = {0.5f, 2.0f};
    r.stretch = {0.0f, 0.55f};
    r.scaleX = 2.0f;
    r.scaleY = 0.6f;
    r.colour = {0.8f, 0.3f, 0.25f};
    r.fade = 30.0f;
    r.delay = 200;
    return Spray(7, r);
}();

const GlowRecipe kHullHitFlash = Flash(120.0f, -20, 20, {0.2f, 0.35f, 0.7f}, 10.0f);
const SprayRecipe kHullHit = Spray(5, HitSpark(5, 10, 3.0f, {0.65f, 0.55f, 0.2f}));

const SprayRecipe kNovaSweepSparks = [] {
    GlowRecipe r = HitSpark(0, 10, 2.0f, kHitBlue);
    // Straight out from the nova's centre: no turn of their own.
    r.order = {Draw::JitterX, Draw::JitterY, Draw::Size, Draw::SpeedX, Draw::SpeedY, Draw::Stretch};
    // Replaces the 1.5..2.0 range that HitSpark set, so some sparks stay slow.
    r.speed = {0.5f, 2.0f};
    return Spray(6, r);
}();
const SprayRecipe kNovaSweepFlash = [] {
    GlowRecipe r = Flash(130.0f, -20, 20, kFlashBlue, 20.0f);
    r.order = {Draw::JitterX, Draw::JitterY, Draw::Size};
    r.jitter = {-10, 10};
    return Spray(1, r);
}();

const SprayRecipe kNovaBurst = NovaBurst(22, 8, {0.7f, 0.4f, 0.5f}, 0.6f);
const SprayRecipe kDeathBlastBurst = NovaBurst(14, 40, {0.1f, 0.35f, 0.6f}, 0.2f);

const GlowRecipe kBlastFlash = Flash(430.0f, -20, 50, kFire, 10.0f);
const SprayRecipe kBlast = [] {
    SprayRecipe s;
    s.rounds = 15;
    s.roundAngleKind = SprayRecipe::RoundAngle::Random;
    s.roundAngle = {0, 360};
    s.glowsPerRound = 2;
    GlowRecipe spark;
    spark.order = {Draw::JitterX, Draw::JitterY, Draw::Size, Draw::SpeedX, Draw::SpeedY};
    spark.jitter = {-5, 5};
    spark.size = {0, 4};
    spark.radius = 3.0f;
    spark.speed = {0.2f, 2.5f};
    spark.colour = {0.8f, 0.25f, 0.1f};
    spark.fade = 24.0f;
    spark.delay = 500;
    // A long streak, then a round spark, along the same direction with draws of their own.
    GlowRecipe streak = spark;
    // The copy already holds the spark's jitter, size, speed, colour, fade and delay, so a change
    // to those above reaches both glows. The order is replaced whole and so repeats the spark's
    // draws before adding Stretch.
    streak.order = {Draw::JitterX, Draw::JitterY, Draw::Size, Draw::SpeedX, Draw::SpeedY, Draw::Stretch};
    streak.stretch = {0.0f, 6.0f};
    streak.scaleX = 5.0f;
    streak.scaleY = 0.6f;
    s.glows = {streak, spark};
    return s;
}();

// No size draw, so the radius is exactly 150 and only the position varies. Colour and fade keep
// the GlowRecipe defaults.
const SprayRecipe kBossHitBulletFlash = [] {
    GlowRecipe r;
    r.order = {Draw::JitterX, Draw::JitterY};
    r.jitter = {-10, 10};
    r.radius = 150.0f;
    return Spray(1, r);
}();
const SprayRecipe kBossHitFlash = [] {
    GlowRecipe r = Flash(100.0f, -20, 20, kFlashBlue, 10.0f);
    r.order = {Draw::Size, Draw::JitterY, Draw::JitterX};
    r.jitter = {-20, 20};
    return Spray(1, r);
}();
const SprayRecipe kBossHitSparks = [] {
    GlowRecipe r = HitSpark(10, 10, 4.0f, kHitBlue);
    // Thrown off the hull, a little way out along the shot.
    r.order = {Draw::Angle,  Draw::ReachX, Draw::ReachY,  Draw::SpeedX, Draw::SpeedY,
               Draw::Size,   Draw::JitterY, Draw::JitterX, Draw::Stretch};
    r.reach = {35, 50};
    r.speed = {1.0f, 4.0f};
    // Zero rounds: unlike the other sprays here, this recipe carries no count of its own.
    return Spray(0, r);
}();

const GlowRecipe kBomberMuzzleFlash = Flash(170.0f, 0, 25, kCannonFire, 6.0f);
// Radius 50 to 70; the shell's sparks get 40 to 60 and the ricochet's 60 to 80.
const SprayRecipe kBomberMuzzle = Spray(10, MuzzleSpark(true, 3, 50, 20, kCannonFire));
const GlowRecipe kShellMuzzleFlash = Flash(120.0f, 0, 25, kCannonFire, 6.0f);
const SprayRecipe kShellMuzzle = Spray(5, MuzzleSpark(false, 3, 40, 20, kCannonFire));
const GlowRecipe kRicochetMuzzleFlash = Flash(120.0f, 0, 25, {0.3f, 0.6f, 0.12f}, 6.0f);
const SprayRecipe kRicochetMuzzle = Spray(5, MuzzleSpark(false, 4, 60, 20, {0.3f, 0.6f, 0.12f}));

// No draws are listed for either glow, so both radii are fixed. The wide halo has a delay of 100,
// which the flash does not set.
const SprayRecipe kArrival = [] {
    SprayRecipe s;
    s.glowsPerRound = 2;
    GlowRecipe& flash = s.glows[0];
    flash.radius = 250.0f;
    flash.colour = kGold;
    flash.fade = 25.0f;
    GlowRecipe& halo = s.glows[1];
    halo.radius = 800.0f;
    halo.colour = kGold;
    halo.fade = 20.0f;
    halo.delay = 100;
    return s;
}();

const SprayRecipe kChargeTrail = [] {
    GlowRecipe r;
    r.order = {Draw::ReachFloatX, Draw::ReachFloatY, Draw::JitterX, Draw::JitterY,
               Draw::Size,        Draw::SpeedX,      Draw::SpeedY,  Draw::Stretch};
    // A fixed half turn, so the trail points back against the direction it is given.
    r.turn = -180.0f;
    r.reachFloat = {7.0f, 15.0f};
    r.jitter = {-4, 4};
    r.size = {1, 4};
    r.radius = 3.0f;
    r.speed = {0.1f, 0.2f};
    r.stretch = {0.0f, 1.0f};
    r.scaleX = 1.5f;
    r.scaleY = 0.58f;
    r.colour = {0.6f, 0.6f, 0.15f};
    r.fade = 40.0f;
    r.delay = 400;
    return Spray(3, r);
}();

const GlowRecipe kShieldBreakFlash = [] {
    GlowRecipe r;
    r.radius = 600.0f;
    r.colour = kShieldPink;
    return r;
}();
const SprayRecipe kShieldBreak = [] {
    SprayRecipe s;
    // Over a full circle, 180 rounds average one every 2 degrees, and the -2..2 variation is as
    // wide as that gap, which keeps the ring from looking regular.
    s.rounds = 180;
    s.roundAngleKind = SprayRecipe::RoundAngle::Ring;
    s.roundAngle = {-2, 2};
    s.ringRadius = 110.0f;
    GlowRecipe& streak = s.glows[0];
    // Each flies off a little askew of where on the ring it starts.
    streak.order = {Draw::Angle, Draw::Size, Draw::Stretch};
    streak.angle = {-2, 2};
    streak.size = {0, 4};
    streak.radius = 4.0f;
    streak.stretch = {0.0f, 0.55f};
    streak.scaleY = 0.6f;
    // A fixed drift instead of speed draws: the order lists neither SpeedX nor SpeedY.
    streak.drift = 0.7f;
    streak.colour = kShieldPink;
    streak.fade = 25.0f;
    streak.delay = 200;
    return s;
}();

const GlowRecipe kBossDeathGlow = [] {
    GlowRecipe r;
    r.radius = 750.0f;
    r.fade = 70.0f;
    r.delay = 100;
    return r;
}();
const SprayRecipe kBossDeathStreaks = [] {
    GlowRecipe r;
    // Angle has to come before LeanStretch, which depends on the angle drawn.
    r.order = {Draw::Angle, Draw::LeanStretch};
    r.angle = {0, 180};
    r.radius = 500.0f;
    r.drift = 0.1f;
    r.stretch = {0.0f, 1.0f};  // up to this much longer per 45 degrees off straight down
    // Lean is measured from 90 degrees in steps of 45. An angle of 90 adds no stretch, 135 is one
    // step and adds up to 1, and 0 or 180 is two steps and adds up to 2.
    r.leanFrom = 90.0f;
    r.leanPer = 45.0f;
    r.scaleX = 1.5f;
    r.scaleY = 0.1f;
    r.fade = 20.0f;
    return Spray(8, r);
}();

const SprayRecipe kBoss1Exhaust = [] {
    GlowRecipe r;
    // Fall takes the place of the SpeedX and SpeedY pair, and with JitterX alone the start points
    // spread sideways by up to 15 but not vertically.
    r.order = {Draw::Fall, Draw::Size, Draw::JitterX, Draw::Stretch};
    r.speed = {0.5f, 2.0f};
    r.size = {0, 3};
    r.radius = 3.0f;
    r.jitter = {-15, 15};
    r.stretch = {0.0f, 1.0f};
    r.scaleX = 2.0f;
    r.scaleY = 0.4f;
    r.colour = kHitBlue;
    r.fade = 20.0f;
    r.delay = 200;
    return Spray(15, r);
}();

const SprayRecipe kBoss2Exhaust = [] {
    // The 0.2 passed here lies below HitSpark's fixed low end of 1.5, so the range is inverted
    // until speed is replaced below; that line must stay.
    GlowRecipe r = HitSpark(1, 10, 0.2f, kHitBlue);
    r.order = {Draw::Angle,  Draw::ReachX, Draw::ReachY,  Draw::SpeedX, Draw::SpeedY,
               Draw::Size,   Draw::JitterY, Draw::JitterX, Draw::Stretch};
    r.turn = -180.0f;
    r.reach = {25, 40};
    r.speed = {0.1f, 0.2f};
    // Doubles HitSpark's base radius while its size draw of 1..4 stays, giving 9 to 12.
    r.radius = 8.0f;
    r.delay = 400;
    return Spray(6, r);
}();

}  // namespace Effects

}  // namespace KE
