/*
 * Runs a boss through a timed cycle of attacks and draws it with its smoke, beams and trail.
 * InitEnemy must come first; each UpdateAI call then plays the appearance until it is over, after
 * which AttackStep advances the current state by one step, the body turns and contact with the
 * ship is checked. The step methods change state through EnterState, and a hand-over also prepares
 * what the next state reads, such as its timer, the charge target, the beam angle or the
 * collidable flag. EaseScaleAndBeams lets body size and beam strength follow the state gradually,
 * and Draw shows them.
 */
#include "world/bosses/EnemyBoss4.h"

#include <SFML/Graphics/RenderStates.hpp>
#include <algorithm>
#include <cmath>

#include "assets/SoundAsset.h"
#include "assets/TextureAsset.h"
#include "assets/AssetManager.h"
#include "base/Assert.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "world/EffectRecipes.h"
#include "base/GameMath.h"
#include "world/ParticleManager.h"
#include "world/particles/Boss2ParticleSystem.h"
#include "world/Player.h"

namespace KE {

namespace {

struct Colour {
    float r, g, b;
};

// Statistics and the look of hits and death (the death is the red one it shares with the
// third boss).
constexpr EnemyKind kKind = EnemyKind::Boss4;
constexpr float kHealth = 80000.0f;
constexpr BulletKind kBulletKind = BulletKind::RicochetHeavy;
const BossBase::Style kStyle{40.0f,
                             {0.4f, 0.74f, 0.1f},
                             6,
                             {0.43137255f, 0.7137255f, 0.14901961f},
                             {0.765625f, 0.1375f, 0.121875f},
                             {0.6805556f, 0.12222222f, 0.108333334f}};

// Sheets: frame size, origin, frames and frame time.
struct Sheet {
    const char* id;
    int frameW, frameH;
    // The origins used below are half the frame size, so each picture turns about the boss's own
    // position; the beam picture thus reaches 1000 pixels to either side of it.
    float originX, originY;
    int lastFrame;
    int frameMillis;
};
constexpr Sheet kBodySheet{"enemy_boss_4", 250, 250, 125.0f, 125.0f, 49, 30};
constexpr Sheet kSmokeSheet{"boss_4_smoke", 250, 250, 125.0f, 125.0f, 49, 60};
constexpr Sheet kLaserSheet{"boss_4_laser", 2000, 80, 1000.0f, 40.0f, 24, 60};

// Appearance: progress creeps towards a little past 100 by a fiftieth each step.
constexpr struct {
    // Easing towards 100 itself would slow down without getting there. With the goal at 102 the
    // first step adds 2.04, and the cap at 100 is met after about 195 steps.
    float goal = 102.0f;
    float divisor = 50.0f;
    float full = 100.0f;
    float ringStrength = 4.0f, ringSpeed = 0.6f;
    float innerRadius = 500.0f;
    Colour inner{0.6039216f, 0.8666667f, 0.23137255f};
    float outerRadius = 1000.0f;
    // The wide flash of the arrival is a hot green: its green channel sits at the top of the
    // range in which the glow shader still shapes the light (it blooms the core towards white
    // and lets the rim fall off) instead of flooding the whole field flat green.
    Colour outer{0.52203387f, 1.5f, 0.2f};
} kAppear;

// Attacks.
constexpr struct {
    float defaultTurnDivisor = 25.0f;
    float homingTurnDivisor = 3.0f;
    int restMillis = 500;
    int volleyMillis = 450;
    // Volleys leave at 0, 22.5 and so on up to 157.5 degrees; the eighth brings the angle to
    // spiralEnd, so a spiral is 8 volleys of 4 shots, 32 in all.
    float volleyStep = 22.5f;
    float spiralEnd = 180.0f;
    float spiralOffsets[4] = {0.0f, 90.0f, 180.0f, 270.0f};
    int driftMillis = 6000;
    float driftSpeed = 0.5f;
    float chargeImpulse = 10.0f;
    float chargeArrival = 30.0f;
    int chargeDwellMillis = 600;
    std::uint32_t charges = 3;
    int chaseMillis = 10000;
    float chaseSpeed = 1.5f;
    float centreReach = 3.0f;
    int windUpMillis = 1000;
    float laserLead = 45.0f;
    float sweepDegrees = 720.0f;
    // Degrees per step: the sweep starts at 0.3 and gains up to 0.2 with progress, so it turns by
    // 0.4 after 360 degrees and by nearly 0.5 at the end.
    float sweepBase = 0.3f;
    float sweepGain = 0.2f;
    int summonMillis = 9000;
    int trailMillis = 50;
} kAttack;

constexpr EnemyKind kChaseReinforcements[] = {EnemyKind::Ricochet, EnemyKind::Ricochet, EnemyKind::Volatile, EnemyKind::Volatile,
                                              EnemyKind::Basic,    EnemyKind::Basic,    EnemyKind::Basic,    EnemyKind::Basic};
constexpr EnemyKind kLaserReinforcements[] = {EnemyKind::Ricochet, EnemyKind::Ricochet, EnemyKind::Volatile,
                                              EnemyKind::Basic,    EnemyKind::Basic,    EnemyKind::Heavy};

// Teleports land in the half of the field away from the ship, inside these margins.
constexpr struct {
    float centreGap = 100.0f;
    float sideMargin = 150.0f;
    float bottomMargin = 150.0f;
    float minJump = 600.0f;
    int maxDraws = 64;
} kTeleport;

// Beams: sample points along each beam and how near the ship one must be to burn it.
constexpr struct {
    int halfSamples = 50;
    // Samples 50 apart with a reach of 40 overlap. Midway between two of them the nearest is 25
    // away, so a ship within about 31 units of the beam's line is caught wherever it stands along
    // the sampled length, 2500 units each way. A spacing of 80 or more would open gaps.
    float sampleSpacing = 50.0f;
    float reach = 40.0f;
    float damage = -20.0f;
    float glowRadius = 50.0f;
    Colour glow{0.3f, 0.8f, 0.0f};
} kBeam;

// Contact with the boss.
constexpr struct {
    float reach = 125.0f;
    int intervalMillis = 170;
    float push = 11.0f;
    float damage = -300.0f;
    float invulnerableDamage = -500.0f;
} kContact;

// Shrinking while invulnerable, and the beams fading in and out.
constexpr struct {
    // Each goal lies 0.05 beyond the limit it serves, so the easing crosses the limit and can be
    // clamped there. Shrinking from 1.0 begins with a step of 0.0075 and meets 0.6 after about 131
    // steps.
    float small = 0.6f, smallGoal = 0.55f;
    float full = 1.0f, fullGoal = 1.05f;
    float divisor = 60.0f;
    float laserOnGoal = 1.05f, laserOnDivisor = 15.0f;
    float laserOffGoal = -0.05f, laserOffDivisor = 10.0f;
} kEase;

// The cannon's muzzle.
constexpr struct {
    float forward = 80.0f;  // its flash and sparks are a recipe of the effects table
} kMuzzle;

constexpr Colour kFlareInner{0.35f, 0.72f, 0.1f};
constexpr Colour kFlareOuter{0.22f, 0.6f, 0.06f};
constexpr Colour kChargeGlow{0.3f, 0.65f, 0.1f};
constexpr float kChargeVolume = 90.0f;
const sf::Color kSmokeColour(166, 241, 58);

// Salts of the trail's generators (the world's master seed makes them).
constexpr std::uint32_t kTrailSpawnSalt = 0xB0554u;
constexpr std::uint32_t kTrailPlacementSalt = 0xB0555u;

// Returns null when the texture or its animation can't be had. The smoke and beam sprites may
// therefore be null for the boss's whole life, and their users test for it.
std::unique_ptr<Animation> LoadSheet(WorldContext* ctx, const Sheet& sheet) {
    TextureAsset* texture = ctx->assets->GetTexture(sheet.id);
    if (!texture) return nullptr;
    std::unique_ptr<Animation> animation = texture->GetAnimation(
        static_cast<std::uint16_t>(sheet.frameW), static_cast<std::uint16_t>(sheet.frameH), sheet.originX, sheet.originY);
    if (!animation) return nullptr;
    animation->AddAnimation("idle", 0, static_cast<std::uint16_t>(sheet.lastFrame),
                            static_cast<std::uint16_t>(sheet.frameMillis), true);
    animation->PlayAnimation("idle");
    return animation;
}

}  // namespace

EnemyBoss4::EnemyBoss4() : BossBase(kKind, kHealth, kBulletKind, kStyle) {}

// The pointer is still null if the boss is destroyed before InitEnemy has run.
EnemyBoss4::~EnemyBoss4() {
    // The trail's last puffs fade out on their own; the manager drops the system after them.
    if (particles) particles->Release();
}

void EnemyBoss4::InitEnemy() {
    SetSprite(LoadSheet(ctx, kBodySheet));
    smokeSprite = LoadSheet(ctx, kSmokeSheet);
    laserSprite = LoadSheet(ctx, kLaserSheet);
    health = maxHealth = kHealth;
    bulletKind = kBulletKind;
    radius = kRadius;
    entered = false;
    EnterState(kRest);
    turnDivisor = 0.0f;
    targetRotation = 0.0f;
    appear = 0.0f;
    arrived = false;
    laserAngle = 0.0f;
    // Stays off through the appearance; Appear switches it on together with arrived.
    collidable = false;
    laserAlpha = 0.0f;
    volleyAngle = 0.0f;
    bodyScale = 1.0f;
    BecomeCurrentBoss();

    auto trail = std::make_unique<Boss2ParticleSystem>();
    // Both generators must be seeded before Register, because the move gives the system away and
    // leaves trail empty. Separate salts let placement and spawning draw from seeds of their own.
    trail->SpawnRandom().Seed(gameCore->DeriveSeed(kTrailSpawnSalt));
    trail->PlacementRandom().Seed(gameCore->DeriveSeed(kTrailPlacementSalt));
    particles = ctx->particles->Register(std::move(trail));

    cannonSound = ctx->assets->GetSound("snd_boss4_cannon");
}

// Calls BaseObject directly, which passes over any Update that a class between the two defines.
// The smoke and beam sheets are advanced here because they are extra sprites of this class.
void EnemyBoss4::Update() {
    BaseObject::Update();
    if (smokeSprite) smokeSprite->Update();
    if (laserSprite) laserSprite->Update();
}

void EnemyBoss4::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    GameCore& g = *gameCore;
    const int s = State();
    // Puffs leave only in the three travelling states, at most one per 50 ms, and opposite to the
    // heading: with rotation 30 they go towards 210 degrees.
    if ((s == kDrift || s == kCharges || s == kChase) && trailTimer.ElapsedMillis() >= kAttack.trailMillis) {
        if (particles) {
            particles->SetEmitterPosition(x, y);
            particles->EmitGreenTrail(1, WrapDegrees(rotation - 180.0f));
        }
        trailTimer.Restart();
    }
    ShoveOthers(enemies, false);
    // Runs once after InitEnemy. Centring the boss on later steps would undo its movement.
    if (!entered) {
        arrived = false;
        entryPhase = 0;
        entered = true;
        x = static_cast<float>(ctx->arenaWidth) / 2.0f;
        y = static_cast<float>(ctx->arenaHeight) / 2.0f;
    }
    if (!arrived) Appear();
    // This is a second test and not an else, so the step in which Appear finishes already runs the
    // first attack step.
    if (arrived) {
        // Must come before Turn: it sets turnDivisor, which InitEnemy leaves at 0, and during the
        // chase the heading to turn to.
        AttackStep();
        Turn(targetRotation, turnDivisor, true);
    }
    const auto [px, py] = g.GetPlayerPosition();
    // Measured again after the attack step, since that may have moved or teleported the boss. The
    // angle runs from boss to ship, so the contact push drives the ship outwards.
    const float a = AngleTo(x, y, px, py);
    const float d = Distance(x, y, px, py);
    PushShipOnContact(a, d);
}

// Works in two phases: entryPhase 0 raises appear to its cap, and the next call, in phase 1, sets
// off the arrival flash once. Setting arrived ends the calls from UpdateAI.
void EnemyBoss4::Appear() {
    if (entryPhase == 0) {
        appear = std::min(appear + (kAppear.goal - appear) / kAppear.divisor, kAppear.full);
        if (appear >= kAppear.full) entryPhase = 1;
        return;
    }
    GameCore& g = *gameCore;
    g.AddShockwave(x, y, kAppear.ringStrength, kAppear.ringSpeed);
    g.AddGlow(GlowSpot(x, y, kAppear.innerRadius, {kAppear.inner.r, kAppear.inner.g, kAppear.inner.b}));
    g.AddGlow(GlowSpot(x, y, kAppear.outerRadius, {kAppear.outer.r, kAppear.outer.g, kAppear.outer.b}));
    ctx->effects->ShakeScreen();
    arrived = true;
    collidable = true;
    volleyTimer.Restart();
    EnterState(kRest);
}

void EnemyBoss4::AttackStep() {
    const auto [px, py] = gameCore->GetPlayerPosition();
    const float a = AngleTo(x, y, px, py);
    // Reset on every step, so the sharper divisor that StepChase picks for the way home doesn't
    // leak into other states. It has to stand before the switch, or it would overwrite that
    // choice.
    turnDivisor = kAttack.defaultTurnDivisor;
    switch (State()) {
        case kRest:
            if (stateTimer.ElapsedMillis() >= kAttack.restMillis) EnterState(kSpiral);
            break;
        case kSpiral:
            StepSpiral();
            break;
        case kDrift:
            StepDrift(a);
            break;
        case kCharges:
            StepCharges();
            break;
        case kChase:
            StepChase(a);
            break;
        case kWindUp:
            if (stateTimer.ElapsedMillis() >= kAttack.windUpMillis) {
                EnterState(kLaser);
                gameCore->AddShockwave(x, y, 0.6f, 0.8f);
                ImpactFlare();
                ctx->effects->ShakeScreen();
                // The second beam trails the first by 90 degrees, so a lead of 45 puts the ship
                // midway between them. With the ship at 90 degrees the beams open at 135 and 45.
                laserAngle = laserStart = a + kAttack.laserLead;
            }
            break;
        case kLaser:
            StepLaser();
            break;
        default:
            break;
    }
    // Comes after the switch so that a state entered in this step already governs the easing.
    EaseScaleAndBeams();
}

void EnemyBoss4::StepSpiral() {
    // The timer was last restarted by the previous spiral's final volley, or by the arrival. In
    // later cycles it has long run out, so the first volley leaves without a wait.
    if (volleyTimer.ElapsedMillis() < kAttack.volleyMillis) return;
    for (float offset : kAttack.spiralOffsets) FireCannon(volleyAngle + offset);
    volleyAngle += kAttack.volleyStep;
    if (volleyAngle >= kAttack.spiralEnd) {
        EnterState(kDrift);
        volleyAngle = 0.0f;
        roamTimer.Restart();
        collidable = false;
        gameCore->AddGlow(GlowSpot(x, y, 600, {kChargeGlow.r, kChargeGlow.g, kChargeGlow.b}));
        // Heading and target are set together: were only one changed, Turn would bend the drift
        // towards the other.
        rotation = targetRotation = static_cast<float>(gameCore->RandomInt(0, 359));
    }
    volleyTimer.Restart();
}

void EnemyBoss4::StepDrift(float a) {
    if (roamTimer.ElapsedMillis() < kAttack.driftMillis) {
        MoveForward(kAttack.driftSpeed);
        return;
    }
    EnterState(kCharges);
    collidable = true;
    StartCharge(a);
    gameCore->AddGlow(GlowSpot(x, y, 1000, {kChargeGlow.r, kChargeGlow.g, kChargeGlow.b}));
    // Counts finished charges, so it is 0 while the first one is under way.
    chargeCount = 0;
}

// Aims at the ship's position of this moment and doesn't follow it in flight, so a moving ship can
// get clear. The angle must lead from the boss's present position to the ship.
void EnemyBoss4::StartCharge(float a) {
    const auto [px, py] = gameCore->GetPlayerPosition();
    chargeTargetX = px;
    chargeTargetY = py;
    AddImpulse(kAttack.chargeImpulse, a);
    PlayChargeSound();
    impactDone = false;
    stateTimer.Restart();
}

void EnemyBoss4::StepCharges() {
    const float e = Distance(x, y, chargeTargetX, chargeTargetY);
    if (e > kAttack.chargeArrival) {
        // Still flying: the dwell counts from the arrival.
        stateTimer.Restart();
        return;
    }
    // The flag makes the impact happen once per charge; without it the shockwave, flare and shake
    // would repeat on each step of the dwell. Clearing the velocity holds the boss where it
    // landed.
    if (!impactDone) {
        vx = vy = 0.0f;
        gameCore->AddShockwave(x, y, 0.6f, 0.8f);
        ImpactFlare();
        ctx->effects->ShakeScreen();
        impactDone = true;
    }
    if (stateTimer.ElapsedMillis() < kAttack.chargeDwellMillis) return;
    ++chargeCount;
    // Three charges need two teleports: after the first and second the boss jumps and charges
    // again, after the third it goes on to the chase.
    if (chargeCount >= kAttack.charges) {
        EnterState(kChase);
        roamTimer.Restart();
        collidable = false;
        for (EnemyKind reinforcement : kChaseReinforcements) gameCore->QueueEnemy(reinforcement);
        return;
    }
    Teleport();
}

std::pair<float, float> EnemyBoss4::DrawTeleportPoint(float ox, float oy, float px) {
    GameCore& g = *gameCore;
    const float w = static_cast<float>(ctx->arenaWidth);
    const float h = static_cast<float>(ctx->arenaHeight);
    std::pair<float, float> best{ox, oy};
    // Below any real distance, so the first draw replaces the starting point and the result is a
    // drawn point even if the jump is short.
    float bestDistance = -1.0f;
    for (int i = 0; i < kTeleport.maxDraws; ++i) {
        float nx = 0.0f;
        // With a field 1920 wide and the ship at x = 500, the draw falls between 1060 and 1770;
        // with the ship at x = 1500, between 150 and 860.
        if (px <= w / 2.0f)
            nx = static_cast<float>(g.RandomInt(static_cast<int>(std::trunc(w / 2.0f + kTeleport.centreGap)),
                                                static_cast<int>(std::trunc(w - kTeleport.sideMargin))));
        else
            nx = static_cast<float>(g.RandomInt(static_cast<int>(kTeleport.sideMargin),
                                                static_cast<int>(std::trunc(w / 2.0f - kTeleport.centreGap))));
        const float ny = static_cast<float>(g.RandomInt(0, static_cast<int>(std::trunc(h - kTeleport.bottomMargin))));
        const float jump = Distance(nx, ny, ox, oy);
        if (jump > bestDistance) {
            bestDistance = jump;
            best = {nx, ny};
        }
        // Earlier draws were all 600 or nearer, so the one that ends the loop is also the farthest
        // and is already stored in best.
        if (jump > kTeleport.minJump) break;
    }
    return best;
}

void EnemyBoss4::Teleport() {
    GameCore& g = *gameCore;
    const auto [px, py] = g.GetPlayerPosition();
    const auto [nx, ny] = DrawTeleportPoint(x, y, px);
    // The move comes first because the glows mark the landing point and the charge angle is taken
    // from there.
    x = nx;
    y = ny;
    g.AddGlow(GlowSpot(x, y, 100, {kFlareInner.r, kFlareInner.g, kFlareInner.b}));
    g.AddGlow(GlowSpot(x, y, 1000, {kChargeGlow.r, kChargeGlow.g, kChargeGlow.b}));
    StartCharge(AngleTo(x, y, px, py));
}

void EnemyBoss4::StepChase(float a) {
    if (roamTimer.ElapsedMillis() < kAttack.chaseMillis) {
        targetRotation = a;
        MoveForward(kAttack.chaseSpeed);
        return;
    }
    const float cx = static_cast<float>(ctx->arenaWidth) / 2.0f;
    const float cy = static_cast<float>(ctx->arenaHeight) / 2.0f;
    // Reached only once the chase time is over. Until the boss is within 3 units of the centre,
    // the lines below keep steering it there.
    if (Distance(x, y, cx, cy) <= kAttack.centreReach) {
        EnterState(kWindUp);
        laserAngle = 0.0f;
        collidable = true;
        // The wind-up's second counts from the arrival at the centre, not from an earlier use of
        // the timer.
        stateTimer.Restart();
        return;
    }
    targetRotation = AngleTo(x, y, cx, cy);
    turnDivisor = kAttack.homingTurnDivisor;
    MoveForward(kAttack.chaseSpeed);
}

void EnemyBoss4::StepLaser() {
    GameCore& g = *gameCore;
    laserAngle += (laserAngle - laserStart) / kAttack.sweepDegrees * kAttack.sweepGain + kAttack.sweepBase;
    // There is no return here, so the last step of the sweep can still summon and burn before the
    // rest begins.
    if (laserAngle - laserStart >= kAttack.sweepDegrees) {
        EnterState(kRest);
        stateTimer.Restart();
    }
    // Nothing restarts this timer between sweeps, and drift and chase alone take 16 seconds, so a
    // later sweep queues its first wave on its first step and further ones 9 seconds apart.
    if (summonTimer.ElapsedMillis() >= kAttack.summonMillis) {
        for (EnemyKind reinforcement : kLaserReinforcements) g.QueueEnemy(reinforcement);
        summonTimer.Restart();
    }
    Player& ship = *g.thePlayer;
    const auto [px, py] = g.GetPlayerPosition();
    for (float beam : {laserAngle, laserAngle - 90.0f}) {
        const float c = CosDeg(beam), s = SinDeg(beam);
        // Negative indices cover the far side of the boss, so the two angles give four arms.
        for (int i = -kBeam.halfSamples; i <= kBeam.halfSamples; ++i) {
            const float step = kBeam.sampleSpacing * static_cast<float>(i);
            if (Distance(x + step * c, y + step * s, px, py) < kBeam.reach) {
                ship.Hurt(kBeam.damage);
                g.AddGlow(GlowSpot(x, y, kBeam.glowRadius, {kBeam.glow.r, kBeam.glow.g, kBeam.glow.b}));
                // Limits a beam to one hit per step, however many samples are near. Both beams
                // share the sample at the boss's centre, so a ship within 40 units of it is burnt
                // twice, for -40 in total.
                break;
            }
        }
    }
}

void EnemyBoss4::EaseScaleAndBeams() {
    const int s = State();
    if (s == kDrift || s == kChase) {
        if (bodyScale > kEase.small)
            bodyScale = std::max(bodyScale + (kEase.smallGoal - bodyScale) / kEase.divisor, kEase.small);
    } else if (bodyScale < kEase.full) {
        bodyScale = std::min(bodyScale + (kEase.fullGoal - bodyScale) / kEase.divisor, kEase.full);
    }
    // Affects the picture only: StepLaser burns from its first step, while the beams take about 45
    // steps to open fully and, once the sweep is over, about 29 to vanish without burning.
    if (s == kLaser) {
        if (laserAlpha < 1.0f)
            laserAlpha = std::min(laserAlpha + (kEase.laserOnGoal - laserAlpha) / kEase.laserOnDivisor, 1.0f);
    } else if (laserAlpha > 0.0f) {
        laserAlpha = std::max(laserAlpha + (kEase.laserOffGoal - laserAlpha) / kEase.laserOffDivisor, 0.0f);
    }
}

void EnemyBoss4::PushShipOnContact(float a, float d) {
    // The timer spaces hits at least 170 ms apart while the ship stays within 125 units. The
    // collidable flag is not consulted, so touching the boss in the drift or chase still hurts,
    // and costs 500 instead of 300.
    if (!arrived || d > kContact.reach || pushTimer.ElapsedMillis() < kContact.intervalMillis) return;
    GameCore& g = *gameCore;
    Player& ship = *g.thePlayer;
    const float px = ship.x, py = ship.y;
    g.AddShockwave(x, y, 0.6f, 0.8f);
    ship.vx += kContact.push * CosDeg(a);
    ship.vy += kContact.push * SinDeg(a);
    g.AddGlow(GlowSpot(px, py, 200, {kFlareInner.r, kFlareInner.g, kFlareInner.b}));
    g.AddGlow(GlowSpot(px, py, 500, {kFlareOuter.r, kFlareOuter.g, kFlareOuter.b}).Fade(20).Delay(50));
    ctx->effects->ShakeScreen();
    const int s = State();
    ship.Hurt(s == kDrift || s == kChase ? kContact.invulnerableDamage : kContact.damage);
    pushTimer.Restart();
}

void EnemyBoss4::ImpactFlare() {
    gameCore->AddGlow(GlowSpot(x, y, 100, {kFlareInner.r, kFlareInner.g, kFlareInner.b}));
    gameCore->AddGlow(GlowSpot(x, y, 300, {kFlareOuter.r, kFlareOuter.g, kFlareOuter.b}).Fade(20).Delay(50));
}

void EnemyBoss4::PlayChargeSound() {
    if (SoundAsset* sound = ctx->assets->GetSound("snd_boss4_charge")) sound->Play(kChargeVolume, 1.0f);
}

void EnemyBoss4::FireCannon(float offset) {
    GameCore& g = *gameCore;
    // Offsets are relative to the heading, so the whole spiral turns with the body. The flash and
    // sparks use the same 80 units forward as the shot.
    const float angle = offset + rotation;
    Shoot(kBulletKind, angle, kMuzzle.forward, 0.0f);
    PlayGunSound(cannonSound);
    const float mx = x + kMuzzle.forward * CosDeg(angle);
    const float my = y + kMuzzle.forward * SinDeg(angle);
    g.PlayGlow(Effects::kRicochetMuzzleFlash, mx, my);
    g.PlaySpray(Effects::kRicochetMuzzle, mx, my, angle);
}

void EnemyBoss4::Draw(sf::RenderTarget& target, sf::Shader* shader) {
    if (!ctx) return;
    sf::RenderTarget& window = target;
    if (appear >= kAppear.full) {
        if (!sprite) return;
        sprite->setRotation(laserAngle + rotation);
        sprite->setPosition(x, y);
        sprite->setScale(bodyScale, bodyScale);
        // Ties transparency to size: at scale 1.0 the fade is 0, at 0.6 it is about 127, which
        // leaves the shrunken body roughly half opaque.
        const int fade = static_cast<int>(std::trunc((1.0f - bodyScale) / 0.4f * 255.0f * 0.5f));
        sprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(std::clamp(255 - fade, 0, 255))));
        if (shader)
            window.draw(*sprite, sf::RenderStates(shader));
        else
            window.draw(*sprite);
    }
    if (smokeSprite) {
        smokeSprite->setPosition(x, y);
        if (arrived) {
            smokeSprite->setColor(kSmokeColour);
            smokeSprite->setScale(1.4f, 1.4f);
            window.draw(*smokeSprite, sf::RenderStates(sf::BlendAdd));
        } else {
            sf::Color colour = kSmokeColour;
            colour.a = static_cast<sf::Uint8>(std::clamp(static_cast<int>(std::trunc(appear / 100.0f * 255.0f)), 0, 255));
            smokeSprite->setColor(colour);
            // Two layers grow at different rates: at appear 50 the scales are 0.65 and 0.9, at 100
            // they are 0.9 and 1.4. The larger one ends at the fixed scale used after arrival, so
            // the smoke doesn't jump.
            for (float scale : {appear / 200.0f + 0.4f, appear / 100.0f + 0.4f}) {
                smokeSprite->setScale(scale, scale);
                window.draw(*smokeSprite, sf::RenderStates(sf::BlendAdd));
            }
        }
    }
    if (laserSprite && laserAlpha > 0.0f) {
        // Only the height is scaled, so a beam opens from a thin line at its full length.
        laserSprite->setScale(1.0f, laserAlpha);
        laserSprite->setColor(
            sf::Color(255, 255, 255, static_cast<sf::Uint8>(std::clamp(static_cast<int>(laserAlpha * 255.0f), 0, 255))));
        laserSprite->setPosition(x, y);
        for (float beam : {laserAngle, laserAngle - 90.0f}) {
            laserSprite->setRotation(beam);
            window.draw(*laserSprite, sf::RenderStates(sf::BlendAdd));
        }
    }
    if (particles) particles->DrawTo(target);
}

}  // namespace KE
