/*
 * Runs the arena: it keeps the lists of enemies, bullets, drop items, glows and shock waves beside
 * the ship, moves them step by step and draws what is laid over them. Init must come first,
 * because nearly everything else reads the context it stores. StepObjects moves bullets and
 * enemies, then tests them against each other, then ages the visuals; UpdateWaves, UpdateDropItems
 * and NovaSweep are separate calls. Hits and deaths meet in RemoveEnemyAt and Explode, and their
 * effects go through PlaySpray and PlayGlow down to AddGlow. Removal shifts the lists, so loops
 * here advance an index only when the current entry stays.
 */
#include "world/GameCore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "assets/AssetManager.h"
#include "base/Assert.h"
#include <SFML/Graphics.hpp>

#include "render/GlowBatch.h"
#include "world/WorldContext.h"
#include "base/GameMath.h"
#include "world/EffectRecipes.h"
#include "world/ParticleManager.h"
#include "render/SpriteQuads.h"
#include "world/bullets/BulletBase.h"
#include "world/enemies/EnemyBase.h"
#include "world/items/ItemShieldRegen.h"
#include "world/particles/EnemyExplosionSystem.h"
#include "world/Player.h"

namespace KE {

namespace {
// UpdateWaves spawns nothing until gameClock has passed this; Clear restarts that clock, so the
// calm comes back with it.
constexpr std::int64_t kCalmMillis = 10000;
constexpr std::int64_t kWaveIntervalMillis = 2000;
// Doubles as the arrow's inset at the right and bottom edges; kArrowInset serves the left and top
// ones.
constexpr float kArrowNear = 60.0f;
constexpr float kArrowInset = 50.0f;
// The distance at which an arrow has shrunk to nothing. ArrowFor keeps it at full size up to 240,
// since (1 - 240/400) x 2.5 is 1.
constexpr float kArrowFadeDistance = 400.0f;
constexpr float kCornerInset = 100.0f;
constexpr float kCornerArrowOffset = 60.0f;
// Added to half the bullet's size for a cheap first test: a bullet of size 20 is looked at more
// closely only within 90 units of the ship.
constexpr float kPlayerCoarseSlack = 80.0f;
constexpr float kPlayerFineSlack = 30.0f;
constexpr int kPredictionSteps = 11;
// Glow intensity is a radius times 100, so a glow is dropped once its radius has sunk to 0.02.
constexpr float kGlowEnd = 2.0f;
// The shock wave shader's ring profile and band width (in screen widths), and the strength
// under which it cannot change a pixel (its glint stays under 0.5/255 at 0.148 x strength).
constexpr int kMessageOutline = 3;
constexpr float kShockSharpness = 10.0f;
// A fraction of the shader picture's width, not pixels. RingAt takes half of it for each side of
// the ring, so both must use the same constant.
constexpr float kShockWidth = 0.07f;
constexpr float kShockInvisibleStrength = 0.01f;

// On a window narrower than the arena (1280 wide, or smaller on a small desktop) a shock
// wave's reach and strength are halved, so the ring stays a local ripple on small screens.
constexpr float kSmallWindowShockReach = 0.5f;

// The composer's pattern range by wave number: r is drawn from min..max.
struct PatternRange {
    // Inclusive: wave 20 still belongs to the row that ends at 20.
    int lastWave;
    int max;
};
// ComposeWave takes the first row whose lastWave is not below the wave, so the rows must stay in
// rising order. Wave 20 draws patterns up to 3, wave 21 up to 4. The last row catches every wave
// after 140.
constexpr PatternRange kPatternMax[] = {{20, 3}, {37, 4}, {60, 5}, {80, 6}, {110, 7}, {140, 8}, {1 << 30, 9}};

// A pattern's groups of enemies, in the order they spawn: count of kind, once the wave number
// has reached fromWave (0: from the start).
struct WaveGroup {
    // Zero marks an unused slot of the fixed array of four, which ComposeWave passes over.
    int count = 0;
    EnemyKind kind = EnemyKind::Basic;
    int fromWave = 0;
};
using WavePattern = std::array<WaveGroup, 4>;
// The index is the number ComposeWave draws, so moving a row changes the waves at which it can
// appear. Pattern 4 gives 3 + 2 = 5 enemies at wave 159 and 3 + 2 + 1 + 6 = 12 from wave 160.
// Every row starts with a group available from the start, so an ordinary wave is never empty.
constexpr WavePattern kWavePatterns[] = {
    {{{4, EnemyKind::Basic}}},
    {{{4, EnemyKind::Basic}}},
    {{{2, EnemyKind::Basic}, {1, EnemyKind::Heavy}, {14, EnemyKind::Basic, 150}}},
    {{{3, EnemyKind::Heavy}}},
    {{{3, EnemyKind::Basic}, {2, EnemyKind::Heavy}, {1, EnemyKind::Kamikaze, 160}, {6, EnemyKind::Heavy, 160}}},
    {{{1, EnemyKind::Sniper}, {1, EnemyKind::Sniper, 125}}},
    {{{2, EnemyKind::Kamikaze}}},
    {{{3, EnemyKind::Ricochet}}},
    {{{1, EnemyKind::Homing}, {2, EnemyKind::Homing, 175}}},
    {{{2, EnemyKind::Volatile}, {1, EnemyKind::Volatile, 160}, {1, EnemyKind::Ricochet, 160}}},
};
static_assert(sizeof(kWavePatterns) / sizeof(kWavePatterns[0]) == 10, "patterns 0..9, the most kPatternMax asks for");

void Append(std::vector<EnemyKind>& list, int count, EnemyKind kind) { list.insert(list.end(), static_cast<std::size_t>(count), kind); }

// Folds one value into a running hash. The result depends on the order of the calls, so Digest
// must feed its values in a fixed order.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) {
        // Takes the lowest byte first by shifting, so the result does not depend on the machine's
        // byte order.
        h ^= (v >> (i * 8)) & 0xffu;
        h *= 1099511628211ull;
    }
    return h;
}
// Hashes the exact bits, not the numeric value: 0.0 and -0.0 give different results, and so does
// the smallest rounding difference.
std::uint64_t MixFloat(std::uint64_t h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return Mix(h, bits);
}
}  // namespace

// This seed lasts only until Init, which ends by seeding from mSeed.
GameCore::GameCore() { rng.SeedFromTime(); }

// The enemies and bullets go before the ship. The explosion system was handed to the particle
// manager in Init, so it is released here and not deleted.
GameCore::~GameCore() {
    Clear();
    thePlayer.reset();
    if (explosionSystem) explosionSystem->Release();
}

// The context and its assets must be there; the log and the particle manager may be missing. The
// context also gets a pointer back to this object, so it must not be used to reach the world after
// this object is gone.
void GameCore::Init(WorldContext* context) {
    KE_ASSERT(context != nullptr && "GameCore::Init() context pointer invalid");
    ctx = context;
    ctx->world = this;
    if (ctx->log) (*ctx->log) << "GameCore::Init() GameCore initialized." << std::endl;
    AssetManager& assets = *ctx->assets;
    whiterShader = assets.LoadShader("shader_whiter", "whiter.fx");
    if (whiterShader->IsLoaded()) whiterShader->GetAsset()->setUniform("phase", 0.0f);
    // Without a particle manager explosionSystem is left unset, which is why each use of it is
    // guarded.
    if (ctx->particles)
        explosionSystem = ctx->particles->Register(std::make_unique<EnemyExplosionSystem>());
    TextureAsset* arrow = assets.LoadTexture("tex_arrow", "arrow.png", true);
    arrowSprite = arrow ? arrow->GetSprite(false) : nullptr;
    // The origin is the point that DrawEnemyArrows places at the arrow's position and turns the
    // sprite about.
    if (arrowSprite) arrowSprite->setOrigin(5.0f, 30.5f);
    glowRenderer.Init(*ctx->assets);
    shockwaveShader = assets.LoadShader("shader_shockwave", "shockwave.fx");
    if (shockwaveShader->IsLoaded()) shockwaveShader->GetAsset()->setUniform("time", 0.0f);
    barSet.Init(*ctx->assets);
    FontAsset* font = assets.LoadFont("font_upheaval", "data/upheaval.ttf");
    // With no loaded font the pointer is null and DrawMessage draws nothing.
    messageFont = font && font->IsLoaded() ? font->GetAsset() : nullptr;
    mMusic = std::make_unique<GameMusic>(ctx->host);
    mMusic->Load();
    bossActive = false;
    currentBoss = nullptr;
    waveNumber = 0;
    // Has to follow the registration of the explosion system, whose two random streams are seeded
    // here as well.
    SetSeed(mSeed);
}

// Needs Init to have run, since the ship is given the stored context. Calling it again replaces
// the ship and destroys the former one.
void GameCore::InitPlayer(std::unique_ptr<Animation> ship) {
    thePlayer = std::make_unique<Player>(std::move(ship));
    thePlayer->Init(ctx);
    thePlayer->LoadShield();
}

// Empties the field but keeps the ship, the wave number, the kill count and the message.
// Restarting both clocks brings back the calm before the next wave.
void GameCore::Clear() {
    enemies.clear();
    bullets.clear();
    dropItems.clear();
    glows.clear();
    shockwaves.clear();
    pendingSpawns.clear();
    gameClock.Restart();
    waveClock.Restart();
    bossActive = false;
    // The boss lived in the enemies list emptied above, so the pointer would dangle if it were
    // kept.
    currentBoss = nullptr;
}

// Restarts the world's random numbers and gives the explosion system two streams of its own, with
// salts 1 and 2. Draws made from those streams do not shift the sequence of rng.
void GameCore::SetSeed(std::uint32_t seed) {
    mSeed = seed;
    rng.Seed(seed);
    if (explosionSystem) {
        explosionSystem->SpawnRandom().Seed(DeriveSeed(1));
        explosionSystem->PlacementRandom().Seed(DeriveSeed(2));
    }
}

// Depends on mSeed and the salt alone and draws nothing from rng, so calling it does not disturb
// the sequence. The seed fills the upper 32 bits and the salt the lower, so two different pairs
// never start from the same value.
std::uint32_t GameCore::DeriveSeed(std::uint32_t salt) const {
    // SplitMix64 of the pair: unrelated streams for every salt.
    std::uint64_t z = (static_cast<std::uint64_t>(mSeed) << 32 | salt) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

std::pair<float, float> GameCore::GetPlayerPosition() const {
    KE_ASSERT(thePlayer != NULL && "GameCore::GetPlayerPosition() Player object is null");
    return {thePlayer->x, thePlayer->y};
}

// Takes ownership and returns a pointer that stays valid until the bullet leaves the list, even
// when the list grows. The owner is set before Setup, so Setup can already rely on it.
BulletBase* GameCore::AddBullet(std::unique_ptr<BulletBase> bullet, BaseObject* owner) {
    bullet->Init(ctx);
    bullet->SetOwner(owner);
    bullet->Setup();
    bullets.push_back(std::move(bullet));
    return bullets.back().get();
}

EnemyBase* GameCore::SpawnEnemy(EnemyKind kind, float x, float y) {
    std::unique_ptr<EnemyBase> enemyTemp = EnemyBase::Create(kind);
    KE_ASSERT(enemyTemp != NULL && "GameCore::SpawnEnemy() Memory allocation failed");
    if (!enemyTemp) return nullptr;
    return AdoptEnemy(std::move(enemyTemp), x, y);
}

// The position is written after InitEnemy, so it replaces whatever InitEnemy may have put in x and
// y. The list owns the enemy; the returned pointer is good until RemoveEnemyAt or Clear.
EnemyBase* GameCore::AdoptEnemy(std::unique_ptr<EnemyBase> enemy, float x, float y) {
    enemy->Init(ctx);
    enemy->InitEnemy();
    enemy->x = x;
    enemy->y = y;
    enemies.push_back(std::move(enemy));
    return enemies.back().get();
}

// Picks a side, then a place along it: 0 is above, 1 below, 2 left and 3 right of the arena. The
// place runs from -margin to the side's length plus margin, so the corners are covered too. Both
// branches make one draw after the first, whatever the side.
EnemyBase* GameCore::SpawnEnemyAtEdge(EnemyKind kind) {
    const int w = static_cast<int>(ctx->arenaWidth);
    const int h = static_cast<int>(ctx->arenaHeight);
    const int margin = static_cast<int>(kSpawnMargin);
    const int side = RandomInt(0, 3);
    float x = 0.0f, y = 0.0f;
    if (side <= 1) {
        x = static_cast<float>(RandomInt(0, w + 2 * margin) - margin);
        y = side == 0 ? -kSpawnMargin : static_cast<float>(h) + kSpawnMargin;
    } else {
        x = side == 2 ? -kSpawnMargin : static_cast<float>(w) + kSpawnMargin;
        y = static_cast<float>(RandomInt(0, h + 2 * margin) - margin);
    }
    return SpawnEnemy(kind, x, y);
}

// Puts the spawn off until UpdateEnemies has finished its pass, so the enemy list does not grow
// under code that is walking it.
void GameCore::QueueEnemy(EnemyKind kind) { pendingSpawns.push_back(kind); }

// The context and the world pointer are set before Setup, the position and speed after it, so
// Setup cannot count on the latter. The list owns the item; the pointer lasts until
// UpdateDropItems or Clear drops it.
DropItem* GameCore::SpawnDropItem(float x, float y, float vx, float vy) {
    auto item = std::make_unique<ItemShieldRegen>();
    item->ctx = ctx;
    item->gameCore = this;
    item->Setup();
    item->clock.Restart();
    item->x = x;
    item->y = y;
    item->vx = vx;
    item->vy = vy;
    dropItems.push_back(std::move(item));
    return dropItems.back().get();
}

void GameCore::AddGlow(const GlowSpot& s) {
    // The fade is a divisor in UpdateGlows, so a larger one fades more slowly. Zero would divide
    // by zero and becomes 10; the sign is dropped, so -20 acts as 20.
    const float divisor = s.fade == 0.0f ? 10.0f : std::fabs(s.fade);
    // A radius of 2 is stored as an intensity of 200, and DrawGlows divides by 100 again. The
    // values must follow the order of Glow's fields.
    glows.push_back({s.radius * 100.0f, s.x, s.y, s.vx, s.vy, s.scaleX, s.scaleY, s.colour.red, s.colour.green,
                     s.colour.blue, WorldMillis(), s.delay, divisor});
}

// Turns a recipe into one glow in two stages: the loop makes the random draws in the order the
// recipe lists them, then the angle, place and speed are worked out from the results. The order
// decides which random number goes to which property, so changing it changes what a given seed
// produces.
void GameCore::PlayGlow(const GlowRecipe& recipe, float x, float y, float angle, const GlowSway& sway) {
    using Draw = GlowRecipe::Draw;
    float a = angle, turn = 0.0f, reachX = 0.0f, reachY = 0.0f, jx = 0.0f, jy = 0.0f;
    // Both speeds start from the recipe's drift, so a recipe that draws just one axis keeps the
    // drift on the other.
    float sx = recipe.drift, sy = recipe.drift;
    float size = recipe.radius, scaleX = recipe.scaleX;
    bool turned = false, reached = false, drifts = recipe.drift != 0.0f, falls = false;
    for (Draw draw : recipe.order) {
        switch (draw) {
            case Draw::None: break;
            case Draw::Side:
                // Kept apart until the loop ends: an Angle draw that comes later overwrites a, and
                // the turn would be lost if it were already added.
                turn = recipe.sideTurns[static_cast<std::size_t>(RandomInt(0, 2))];
                turned = true;
                break;
            // Starts again from the caller's angle instead of adding to a.
            case Draw::Angle: a = angle + static_cast<float>(RandomInt(recipe.angle.low, recipe.angle.high)); break;
            case Draw::ReachX:
                reachX = static_cast<float>(RandomInt(recipe.reach.low, recipe.reach.high));
                reached = true;
                break;
            case Draw::ReachY:
                reachY = static_cast<float>(RandomInt(recipe.reach.low, recipe.reach.high));
                reached = true;
                break;
            case Draw::ReachFloatX:
                reachX = RandomFloat(recipe.reachFloat.low, recipe.reachFloat.high);
                reached = true;
                break;
            case Draw::ReachFloatY:
                reachY = RandomFloat(recipe.reachFloat.low, recipe.reachFloat.high);
                reached = true;
                break;
            case Draw::JitterX: jx = static_cast<float>(RandomInt(recipe.jitter.low, recipe.jitter.high)); break;
            case Draw::JitterY: jy = static_cast<float>(RandomInt(recipe.jitter.low, recipe.jitter.high)); break;
            case Draw::Size: size = static_cast<float>(RandomInt(recipe.size.low, recipe.size.high)) + recipe.radius; break;
            case Draw::SpeedX:
                sx = RandomFloat(recipe.speed.low, recipe.speed.high);
                drifts = true;
                break;
            case Draw::SpeedY:
                sy = RandomFloat(recipe.speed.low, recipe.speed.high);
                drifts = true;
                break;
            case Draw::Fall:
                // A fall ignores the angle: the drawn speed goes straight into vy, and positive y
                // is down. It also wins over any drift.
                sy = RandomFloat(recipe.speed.low, recipe.speed.high);
                falls = true;
                break;
            case Draw::Stretch: scaleX = RandomFloat(recipe.stretch.low, recipe.stretch.high) + recipe.scaleX; break;
            case Draw::LeanStretch:
                // Scales the drawn stretch by how far the angle leans from leanFrom. With leanFrom
                // 90 and leanPer 45, an angle of 45 gives a factor of 1 and 90 gives 0, leaving
                // recipe.scaleX alone. It reads the angle as drawn so far, so Angle must come
                // before it in the recipe's order.
                scaleX = RandomFloat(recipe.stretch.low, recipe.stretch.high) *
                             (std::fabs(recipe.leanFrom - a) / recipe.leanPer) +
                         recipe.scaleX;
                break;
        }
        // The break in the None case leaves just the switch; this one ends the loop, so None
        // closes the order and entries behind it are ignored.
        if (draw == Draw::None) break;
    }
    if (turned) a += turn;
    // Added one at a time, in this order: summed first, the turns would round differently.
    a += recipe.turn;
    a += sway.degrees;
    float gx = x, gy = y;
    if (reached) {
        // The reach on each axis may differ, which spreads the glows over an ellipse-like area and
        // not a circle. The sway shrinks or widens the distance, not the glow itself.
        gx = x + reachX * CosDeg(a) * sway.reachScale;
        gy = y + reachY * SinDeg(a) * sway.reachScale;
    }
    float vx = 0.0f, vy = 0.0f;
    if (falls) {
        vy = sy;
    } else if (drifts) {
        vx = CosDeg(a) * sx;
        vy = SinDeg(a) * sy;
    }
    const GlowColour& c = recipe.colour;
    // The jitter is added after the reach and is not turned with the angle, so it always lies
    // along the arena's axes.
    AddGlow(GlowSpot(gx + jx, gy + jy, size, {c.red, c.green, c.blue})
                .Drift(vx, vy)
                .Scale(scaleX, recipe.scaleY)
                .Fade(recipe.fade)
                .Delay(recipe.delay));
}

// Plays the recipe's glows round by round. The glows of one round share its angle and starting
// point, which keeps a streak and its spark together, while PlayGlow may still scatter each one.
// No rounds means nothing is played.
void GameCore::PlaySpray(const SprayRecipe& spray, float x, float y, float angle, const GlowSway& sway) {
    using RoundAngle = SprayRecipe::RoundAngle;
    for (int round = 0; round < spray.rounds; ++round) {
        float a = angle, rx = x, ry = y;
        switch (spray.roundAngleKind) {
            case RoundAngle::Spray: break;
            case RoundAngle::Random:
                a = angle + static_cast<float>(RandomInt(spray.roundAngle.low, spray.roundAngle.high));
                break;
            case RoundAngle::Ring:
                // Spaces the rounds evenly and then shifts each by its own draw. With 12 rounds
                // the step is 30 degrees, so round 3 stands at 90 from the starting angle before
                // the shift.
                a = angle + static_cast<float>(round) * (360.0f / static_cast<float>(spray.rounds)) +
                    static_cast<float>(RandomInt(spray.roundAngle.low, spray.roundAngle.high));
                // Moves the starting point out to the ring, in the same direction as the round's
                // angle.
                rx = x + spray.ringRadius * CosDeg(a);
                ry = y + spray.ringRadius * SinDeg(a);
                break;
        }
        for (int k = 0; k < spray.glowsPerRound; ++k) PlayGlow(spray.glows[static_cast<std::size_t>(k)], rx, ry, a, sway);
    }
}

// The wave starts with its ring at time zero. The strength is kept times 100, and ApplyShockwaves
// scales it back with a factor of 1.5, so a strength of 1 reaches the shader as 1.5 on a window at
// least as wide as the arena.
void GameCore::AddShockwave(float x, float y, float strength, float speed) {
    shockwaves.push_back({0.0f, strength * 100.0f, speed, x, y});
}

// Only the show of an explosion: particles, glows, screen shake and sound. It harms nothing and
// removes nothing; RemoveEnemyAt calls it once the enemy is out of the list.
void GameCore::Explode(float x, float y) {
    if (explosionSystem) {
        explosionSystem->SetEmitterPosition(x, y);
        explosionSystem->Emit(6);
    }
    PlayGlow(Effects::kExplosionFlash, x, y);
    ctx->effects->ShakeScreen();
    PlaySpray(Effects::kExplosion, x, y);
    const int which = RandomInt(1, 3);
    // Gives a pitch from 0.8 to 1.2 in steps of 0.1. Both draws happen before the sound is looked
    // up, so a missing sound does not change the random sequence.
    const float pitch = static_cast<float>(RandomInt(-2, 2)) / 10.0f + 1.0f;
    if (SoundAsset* sound = ctx->assets->GetSound("snd_exp" + std::to_string(which)))
        sound->Play(65.0f, pitch);
}

// Replaces any message still on screen and restarts its time. The text starts oversized at 1.2,
// and UpdateMessage shrinks it to 0.75.
void GameCore::ShowMessage(const std::string& text) {
    messageText = text;
    messageScale = 1.2f;
    messageDuration = 3000;
    messageClock.Restart();
    messageShown = true;
}

// Lists the enemies of wave n, counted from 1, without spawning them. An empty list means a boss
// wave that still has to wait.
std::vector<EnemyKind> GameCore::ComposeWave(int n) {
    std::vector<EnemyKind> list;
    if (n == 50 || n == 100 || n == 150 || n == 200) {
        // A boss comes only into an empty field. The division picks its index: 150 / 50 - 1 is 2,
        // so kBossKinds needs four entries.
        if (enemies.empty()) list.push_back(kBossKinds[n / 50 - 1]);
        return list;
    }
    int max = 9;
    for (const PatternRange& range : kPatternMax)
        if (n <= range.lastWave) {
            max = range.max;
            break;
        }
    // Drops the easiest patterns late on: pattern 0 is gone from wave 120, and pattern 1 as well
    // from wave 150.
    const int min = n < 120 ? 0 : (n < 150 ? 1 : 2);
    const WavePattern& pattern = kWavePatterns[RandomInt(min, max)];
    for (const WaveGroup& group : pattern)
        if (group.count > 0 && n >= group.fromWave) Append(list, group.count, group.kind);
    return list;
}

// Tries to start one wave per interval. waveClock also runs during the calm, so the first wave
// comes on the first call after the calm ends.
void GameCore::UpdateWaves() {
    if (gameClock.ElapsedMillis() <= kCalmMillis) return;
    if (waveClock.ElapsedMillis() < kWaveIntervalMillis || bossActive) return;
    const std::vector<EnemyKind> kinds = ComposeWave(waveNumber + 1);
    // The number moves on only when something was composed, so a boss wave held back by living
    // enemies is asked for again under the same number.
    if (!kinds.empty()) ++waveNumber;
    for (EnemyKind kind : kinds) SpawnEnemyAtEdge(kind);
    // Restarted after an empty answer too, so a waiting boss wave is retried once per interval.
    waveClock.Restart();
}

void GameCore::UpdateDropItems() {
    for (std::size_t i = 0; i < dropItems.size();) {
        dropItems[i]->Update();
        // Erasing slides the next item into place i, so the index moves on only when the item
        // stays.
        if (dropItems[i]->finished)
            dropItems.erase(dropItems.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Drops bullets that are marked dead or lie too far from the arena's centre. The size is read anew
// each turn, so a bullet added at the end during the pass is updated in the same step.
void GameCore::UpdateBullets() {
    const float cx = static_cast<float>(ctx->arenaWidth) / 2.0f;
    const float cy = static_cast<float>(ctx->arenaHeight) / 2.0f;
    for (std::size_t i = 0; i < bullets.size();) {
        BulletBase& b = *bullets[i];
        b.Update();
        b.UpdateBullet();
        if (Distance(b.x, b.y, cx, cy) > kBulletRange || b.dead)
            bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// The one place where a single enemy leaves the list. Afterwards references to it are dead and
// index names the enemy that followed it, so callers must not advance. OnDeath may add enemies at
// the end of the list, but it must not shift the ones up to index, since index is used again for
// the erase.
void GameCore::RemoveEnemyAt(std::size_t index, BaseObject* killer, bool runDeath, bool explode) {
    EnemyBase& e = *enemies[index];
    // A boss's death actions (the waves reopen, the ship is restored, the screen is told) must
    // run whatever removes it, and only once.
    if ((runDeath || e.isBoss) && !e.deathHandled) {
        // Set before the call, so that a removal triggered from inside OnDeath cannot run it a
        // second time.
        e.deathHandled = true;
        e.OnDeath(killer);
    }
    // Cleared while the enemy still exists, so the pointer never outlives it and the waves can
    // resume.
    if (currentBoss == &e) {
        currentBoss = nullptr;
        bossActive = false;
    }
    // Copied because the erase destroys the enemy and the explosion still needs its place.
    const float x = e.x, y = e.y;
    enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(index));
    if (explode) Explode(x, y);
}

// Updates the living, removes the dead and the lost, then spawns what was queued. An enemy whose
// health has run out is not updated again; it goes straight to its removal.
void GameCore::UpdateEnemies() {
    const float w = static_cast<float>(ctx->arenaWidth);
    const float h = static_cast<float>(ctx->arenaHeight);
    for (std::size_t i = 0; i < enemies.size();) {
        EnemyBase& e = *enemies[i];
        if (e.health > 0.0f) {
            e.Update();
            // Enemies go on moving once the ship is dead, but stop thinking. The AI is given the
            // whole list, so it can look at its neighbours.
            if (thePlayer && thePlayer->health > 0.0f) e.UpdateAI(enemies);
            // Lost far out on either axis: one flying straight out along a single axis (twins
            // pushed the same way, a bomber whose frozen aim points away) never comes back, and
            // the next boss wave would wait for it for ever.
            const bool farX = e.x < -kFarAway || e.x > w + kFarAway;
            const bool farY = e.y < -kFarAway || e.y > h + kFarAway;
            if (!e.isBoss && (farX || farY)) {
                // A lost enemy runs its death actions with no killer and without an explosion.
                RemoveEnemyAt(i, nullptr, true, false);
                continue;
            }
            ++i;
        } else {
            RemoveEnemyAt(i, nullptr, true, e.explodeOnDeath);
        }
    }
    // Takes the queue out before spawning, so an enemy queued while these are being set up waits
    // for the next step. The clear is needed because a moved-from vector has no guaranteed
    // content.
    const std::vector<EnemyKind> queued = std::move(pendingSpawns);
    pendingSpawns.clear();
    for (EnemyKind kind : queued) SpawnEnemyAtEdge(kind);
}

void GameCore::HitEnemy(BulletBase& b, EnemyBase& e) {
    // The damage is cut to a whole number: 12.7 takes 12, and 0.9 takes nothing. The clamp ends at
    // exactly 0, which UpdateCollisions relies on to recognise a kill.
    e.health = Clamp(e.health - std::trunc(b.damage), 0.0f, e.maxHealth);
    e.flash = 100.0f;
    if (explosionSystem) {
        explosionSystem->SetEmitterPosition(e.x, e.y);
        explosionSystem->EmitImpact(4, b.rotation);
    }
    PlayGlow(Effects::kEnemyHitFlash, e.x, e.y);
    PlaySpray(Effects::kEnemyHit, e.x, e.y, b.rotation);
    // Both hooks run after the damage, so they see the enemy's new health; the bullet's comes
    // first. Removing a dead enemy is left to the caller.
    b.OnHit(&e);
    e.OnBulletHit(&b);
}

// Tests one bullet against the ship, applies the hit and returns whether there was one. It leaves
// the bullet in the list; the caller marks it spent.
bool GameCore::PlayerHitTest(std::size_t index) {
    BulletBase& b = *bullets[index];
    Player& p = *thePlayer;
    if (b.IsOwnedBy(&p)) return false;
    const float h = b.size * 0.5f;
    if (Distance(p.x, p.y, b.x, b.y) > h + kPlayerCoarseSlack) return false;
    // Looks ahead so that a fast pair cannot pass between two steps. The bullet moves at half rate
    // in this forecast: at step 4 the ship is 4 velocities further on and the bullet 2. With a
    // size of 20 a hit needs 10 + 30 = 40 units or less.
    const float ux = b.PredictVx(), uy = b.PredictVy();
    bool hit = false;
    for (int i = 1; i <= kPredictionSteps && !hit; ++i) {
        const float fi = static_cast<float>(i);
        hit = Distance(p.x + fi * p.vx, p.y + fi * p.vy, b.x + fi * ux / 2.0f, b.y + fi * uy / 2.0f) <= h + kPlayerFineSlack;
    }
    if (!hit) return false;

    // Shield and rotation are read before OnHit, so nothing it changes can alter which branch runs
    // or where the sparks fly.
    const float s0 = p.shield;
    const float r = b.rotation;
    b.OnHit(&p);
    if (s0 > 0.0f) {
        // The shield loses half the damage, and what it cannot absorb does not reach the hull: a
        // shield of 5 hit for 30 drops to 0 and the health stays as it was.
        p.shield = Clamp(p.shield - b.damage * 0.5f, 0.0f, p.maxShield);
        const float d = RandomFloat(110.0f, 120.0f);
        // Steps back against the bullet's flight, so the flash sits on the side it came from, 110
        // to 120 units from the ship's centre.
        const float gx = p.x - d * CosDeg(r), gy = p.y - d * SinDeg(r);
        PlayGlow(Effects::kShieldHitFlash, gx, gy);
        PlayGlow(Effects::kShieldHitCore, gx, gy);
        p.flash = 100.0f;
        p.SetShieldPhase(AngleTo(p.x, p.y, b.x, b.y), 100.0f);
        PlaySpray(Effects::kShieldHit, gx, gy, r);
    } else {
        p.health = Clamp(p.health - b.damage, 0.0f, p.maxHealth);
        if (explosionSystem) {
            explosionSystem->SetEmitterPosition(p.x, p.y);
            explosionSystem->EmitImpact(5, r);
        }
        const float d = RandomFloat(10.0f, 20.0f);
        // Steps forward along the flight instead, which puts the flash just past the ship's
        // centre.
        const float gx = p.x + d * CosDeg(r), gy = p.y + d * SinDeg(r);
        PlayGlow(Effects::kHullHitFlash, gx, gy);
        PlaySpray(Effects::kHullHit, gx, gy, r);
    }
    return true;
}

// Goes through the enemies in list order and tests each against the bullets in list order, so a
// bullet touching two enemies strikes the earlier one. The ship is tested during the first enemy's
// pass. Without a ship nothing is tested at all.
void GameCore::UpdateCollisions() {
    if (bullets.empty() || !thePlayer) return;
    // Spent bullets are only marked during the pass and leave the list together at its end,
    // so bullet indices stay valid for the grid below.
    mSpent.assign(bullets.size(), 0);
    // A bullet that its own OnHit has marked dead stops hitting at once, although UpdateBullets
    // removes it only in the next step.
    auto live = [this](std::size_t b) { return !mSpent[b] && bullets[b]->collidable && !bullets[b]->dead; };
    // Returns whether the bullet struck, and sets killed when the enemy is gone; its reference and
    // index must then not be used for it any more. Comparing squares spares a root: size 20 and
    // radius 40 reach 50, so the limit is 2500.
    auto enemyTest = [&](std::size_t b, std::size_t e, bool& killed) {
        BulletBase& bullet = *bullets[b];
        EnemyBase& enemy = *enemies[e];
        const float reach = bullet.size * 0.5f + enemy.radius;
        if (!enemy.collidable || DistanceSquared(bullet.x, bullet.y, enemy.x, enemy.y) > reach * reach ||
            bullet.IsOwnedBy(&enemy))
            return false;
        HitEnemy(bullet, enemy);
        // The exact comparison works because HitEnemy clamps to 0. A survivor uses the bullet up.
        if (enemy.health != 0.0f) {
            mSpent[b] = 1;
            return true;
        }
        // The bullet flies on; it may kill the next enemy it touches in this step.
        const bool byPlayer = bullet.IsOwnedBy(thePlayer.get());
        RemoveEnemyAt(e, bullet.owner, true, true);
        if (byPlayer) ++killCount;
        killed = true;
        return true;
    };
    auto playerTest = [&](std::size_t b) {
        if (live(b) && PlayerHitTest(b)) mSpent[b] = 1;
    };

    // The first pass (the first enemy) runs over every bullet and gives each one its test
    // against the ship; bullets it did not reach, because its enemy died, meet the ship after.
    if (enemies.empty()) {
        for (std::size_t b = 0; b < bullets.size(); ++b) playerTest(b);
    } else {
        bool killed = false;
        std::size_t b = 0;
        for (; b < bullets.size() && !killed; ++b) {
            if (!live(b)) continue;
            // A bullet that struck the enemy is not tested against the ship as well.
            if (!enemyTest(b, 0, killed)) playerTest(b);
        }
        // The loop above has already stepped past the bullet that killed, so this starts with the
        // one behind it.
        for (; b < bullets.size(); ++b) playerTest(b);
        // The other passes only look at the bullets near their enemy, still in list order.
        BuildBulletGrid();
        // If the first enemy died, index 0 now holds one that has not been tested yet.
        std::size_t e = killed ? 0 : 1;
        while (e < enemies.size()) {
            EnemyBase& enemy = *enemies[e];
            bool enemyKilled = false;
            if (enemy.collidable) {
                GatherNearbyBullets(enemy.x, enemy.y, enemy.radius);
                for (std::uint32_t candidate : mNearby) {
                    if (!live(candidate)) continue;
                    // The kill has erased the enemy this pass is about, so the remaining
                    // candidates must not be tested against it.
                    if (enemyTest(candidate, e, enemyKilled) && enemyKilled) break;
                }
            }
            if (!enemyKilled) ++e;
        }
    }
    // Closes the gaps in one pass and keeps the bullets' order. Until the first spent bullet each
    // pointer is moved onto itself, which unique_ptr allows. The resize then destroys the leftover
    // tail.
    std::size_t kept = 0;
    for (std::size_t b = 0; b < bullets.size(); ++b)
        if (!mSpent[b]) bullets[kept++] = std::move(bullets[b]);
    bullets.resize(kept);
}

// Sorts the bullet indices by grid cell with a counting sort. The bullets of cell c are
// mGridIndex[mGridCells[c]] up to, but not including, mGridCells[c + 1], hence the one extra
// entry. With bullets 0, 1 and 2 in cells 2, 0 and 2 of three, the starts become 0, 1, 1, 3 and
// the indices 1, 0, 2.
void GameCore::BuildBulletGrid() {
    mGridCells.assign(static_cast<std::size_t>(kGridColumns * kGridRows) + 1, 0);
    mGridCellOf.resize(bullets.size());
    mMaxBulletHalf = 0.0f;
    for (std::size_t b = 0; b < bullets.size(); ++b) {
        const BulletBase& bullet = *bullets[b];
        mMaxBulletHalf = std::max(mMaxBulletHalf, bullet.size * 0.5f);
        const int cell = GridCell(GridColumn(bullet.x), GridRow(bullet.y));
        mGridCellOf[b] = static_cast<std::uint32_t>(cell);
        // Counted one place further on, so that the running sum below turns the counts into each
        // cell's start.
        ++mGridCells[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 1; c < mGridCells.size(); ++c) mGridCells[c] += mGridCells[c - 1];
    mGridIndex.resize(bullets.size());
    // A working copy of the starts, which the next loop moves forward; mGridCells itself must stay
    // intact for the lookups.
    mGridFill.assign(mGridCells.begin(), mGridCells.end() - 1);
    for (std::size_t b = 0; b < bullets.size(); ++b) mGridIndex[mGridFill[mGridCellOf[b]]++] = static_cast<std::uint32_t>(b);
}

// Fills mNearby with the bullets in the cells that the enemy's reach overlaps. This is a wider set
// than the real hits, and enemyTest still measures each one. The largest bullet's half size is
// included, because a bullet is filed under its centre alone.
void GameCore::GatherNearbyBullets(float x, float y, float radius) {
    // A bullet can be pushed along by a hit it survives (a boss's hit reaction): allow for it.
    const float reach = radius + mMaxBulletHalf + kGridSlack;
    mNearby.clear();
    const int c0 = GridColumn(x - reach), c1 = GridColumn(x + reach);
    const int r0 = GridRow(y - reach), r1 = GridRow(y + reach);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const int cell = GridCell(c, r);
            for (std::uint32_t i = mGridCells[static_cast<std::size_t>(cell)]; i < mGridCells[static_cast<std::size_t>(cell) + 1]; ++i)
                mNearby.push_back(mGridIndex[i]);
        }
    // The cells yield the bullets cell by cell; sorting restores the list order, which decides
    // which bullet strikes first.
    std::sort(mNearby.begin(), mNearby.end());
}

// Places outside the grid count as its border column. Bullets and lookups are clamped the same
// way, so a bullet beyond the edge is still found by an enemy there.
int GameCore::GridColumn(float x) {
    return std::clamp(static_cast<int>(std::floor((x - kGridLeft) / kGridCell)), 0, kGridColumns - 1);
}
int GameCore::GridRow(float y) {
    return std::clamp(static_cast<int>(std::floor((y - kGridTop) / kGridCell)), 0, kGridRows - 1);
}

// Strikes each enemy the nova's ring has reached. The caller keeps hitList across the calls of one
// nova, so an enemy already struck is passed over while the ring grows.
void GameCore::NovaSweep(float radius, std::vector<std::uint64_t>& hitList, int damage, float leech, float cx, float cy) {
    // Turns the ring's size into arena units: 100 reaches 100 / 100 x 0.5 x 1500 - 10 = 740, and
    // 40 reaches 290.
    const float range = radius / 100.0f * 0.5f * 1500.0f - 10.0f;
    Player* player = thePlayer.get();
    const bool alive = player && player->health > 0.0f;
    for (std::size_t i = 0; i < enemies.size();) {
        EnemyBase& e = *enemies[i];
        if (std::find(hitList.begin(), hitList.end(), e.Serial()) != hitList.end()) {
            ++i;
            continue;
        }
        const float dist = Distance(cx, cy, e.x, e.y);
        const float a = AngleTo(cx, cy, e.x, e.y);
        if (dist > range) {
            ++i;
            continue;
        }
        // Noted before anything else happens to the enemy, and by serial, so the entry still means
        // something after the enemy is destroyed.
        hitList.push_back(e.Serial());
        if (explosionSystem) {
            explosionSystem->SetEmitterPosition(e.x, e.y);
            explosionSystem->EmitImpact(10, a);
        }
        PlaySpray(Effects::kNovaSweepSparks, e.x, e.y, a);
        PlaySpray(Effects::kNovaSweepFlash, e.x, e.y);
        if (!e.isBoss) {
            e.vx += 4.0f * CosDeg(a);
            e.vy += 4.0f * SinDeg(a);
        }
        // Enemies within 150 units take double: a damage of 100 becomes 200.
        const float f = dist <= 150.0f ? 2.0f : 1.0f;
        if (alive) {
            const float amount = static_cast<float>(damage) * f;
            // Leeching counts what was really taken: with 30 health left and an amount of 200, the
            // ship gains 12 health and 3 shield. The value of leech is just a switch here and does
            // not scale the gain.
            const float dealt = std::min(e.health, amount);
            e.health = Clamp(e.health - amount, 0.0f, e.maxHealth);
            if (leech > 0.0f) {
                player->health = Clamp(player->health + dealt * 0.4f, 0.0f, player->maxHealth);
                player->shield = Clamp(player->shield + dealt * 0.1f, 0.0f, player->maxShield);
            }
        } else if (!e.isBoss) {
            // With the ship dead the blast uses a fixed, huge damage in place of the given one,
            // and bosses are spared it.
            e.health = Clamp(e.health - 30000.0f, 0.0f, e.maxHealth);
        }
        e.flash = 160.0f;
        if (e.health == 0.0f) {
            if (alive) ++killCount;
            // Regular enemies die here without their rewards; a boss still runs its death.
            RemoveEnemyAt(i, player, false, true);
            continue;
        }
        ++i;
    }
}

void GameCore::UpdateGlows() {
    const std::int64_t now = WorldMillis();
    for (Glow& g : glows) {
        g.x += g.vx;
        g.y += g.vy;
        // Each step closes 1/fade of the gap to a target just below zero: with a fade of 10, 100
        // becomes 89.99. A delayed glow already drifts but keeps its intensity until the delay is
        // over.
        if (g.delay == 0 || now - g.bornMillis >= g.delay) g.intensity = std::max(g.intensity + (-0.1f - g.intensity) / g.fade, 0.0f);
    }
    glows.erase(std::remove_if(glows.begin(), glows.end(), [](const Glow& g) { return g.intensity <= kGlowEnd; }),
                glows.end());
}

void GameCore::UpdateShockwaves() {
    for (Shockwave& s : shockwaves) {
        // The ring slows as it nears 1.5: at speed 1 the first step adds 0.005, and later ones
        // less.
        s.time += (1.5f - s.time) / 300.0f * s.speed;
        // Aiming below zero lets the strength reach 0 instead of creeping towards it for ever;
        // from 100 this takes about 130 steps, and the wave is then erased.
        s.strength = std::max(s.strength + (-0.5f - s.strength) / 25.0f, 0.0f);
    }
    shockwaves.erase(std::remove_if(shockwaves.begin(), shockwaves.end(),
                                    [](const Shockwave& s) { return s.strength <= 0.0f; }),
                     shockwaves.end());
}

// Bullets and enemies move before the collisions, so hits are tested at this step's places.
// Enemies spawned from the queue are already part of that test.
void GameCore::StepObjects() {
    UpdateBullets();
    UpdateEnemies();
    UpdateCollisions();
    UpdateGlows();
    UpdateShockwaves();
    UpdateMessage();
}

void GameCore::UpdateMessage() {
    // The shrinking goes by steps and the display time by the clock. From 1.2 the first step takes
    // off 1.7 / 60, and 0.75 is reached after 19 steps.
    if (messageClock.ElapsedMillis() <= messageDuration && messageScale > 0.75f)
        messageScale = std::max(messageScale - (messageScale + 0.5f) / 60.0f, 0.75f);
}

void GameCore::DrawEnemies(sf::RenderTarget& target) {
    // Neighbours in the list that are plain sprites of one texture go out in one draw, still in
    // the list's order: the picture is the one the sprites drawn one by one make.
    const sf::Texture* shared = nullptr;
    // Sends out the quads gathered so far and forgets the texture; it does nothing visible when
    // there are none.
    const auto flush = [&] {
        if (!mEnemyQuads.empty()) {
            sf::RenderStates states;
            states.texture = shared;
            target.draw(mEnemyQuads.data(), mEnemyQuads.size(), sf::Triangles, states);
            mEnemyQuads.clear();
        }
        shared = nullptr;
    };
    // Without the shader, or with hit flashes switched off, a struck enemy is drawn like any other
    // and can share a draw.
    const bool whiter = whiterShader && whiterShader->IsLoaded() && (!ctx || ctx->hitFlashes);
    for (const auto& enemy : enemies) {
        const bool flashing = enemy->flash > 0.0f && whiter;
        const Animation* plain = flashing ? nullptr : enemy->PlainSprite();
        if (plain && plain->getTexture()) {
            // One draw can use one texture, so a change of texture ends the batch. The flush
            // clears shared, which is why it is set afterwards.
            if (plain->getTexture() != shared) flush();
            shared = plain->getTexture();
            SpriteQuads::Append(mEnemyQuads, *plain, plain->getColor());
            continue;
        }
        // An enemy drawn on its own must wait for the quads before it, or those would come out on
        // top of it.
        flush();
        if (flashing) {
            // A flash of 100 gives a phase of 1; NovaSweep's 160 gives 1.6.
            whiterShader->GetAsset()->setUniform("phase", enemy->flash / 100.0f);
            enemy->Draw(target, whiterShader->GetAsset());
        } else {
            enemy->Draw(target, nullptr);
        }
    }
    flush();
}

void GameCore::DrawGlows(GlowBatch& lights) const {
    for (const Glow& g : glows) {
        // Turns a moving glow along its flight, so its stretch becomes a streak: vx 0 and vy 3
        // give 90 degrees. One at rest keeps angle 0.
        const float angle = (g.vx == 0.0f && g.vy == 0.0f) ? 0.0f : std::atan2(g.vy, g.vx) * kRadToDeg;
        lights.Add({g.x, g.y, g.intensity / 100.0f, g.red, g.green, g.blue, g.scaleX, g.scaleY, angle});
    }
    lights.Flush();
}

// Tells whether the wave's pass could change the picture. It must be given the same centre, time
// and strength that the shader gets.
bool GameCore::ShockwaveShows(float cx, float cy, float time, float strength, sf::Vector2u window) const {
    // Below this the brightest glint adds under half a step of 8-bit colour and the push
    // moves no sample by half a pixel: the pass would give the picture back unchanged.
    if (strength < kShockInvisibleStrength) return false;
    // The ring only touches pixels strictly inside its band; a band wholly inside or wholly
    // outside the window's rectangle (in the shader's top-down window pixels) leaves it as is.
    const ShockRing ring = RingAt(time, window);
    const float left = 0.0f, right = ring.windowWidth;
    const float top = ring.top, bottom = ring.top + ring.windowHeight;
    // The nearest point of the window to the centre; both differences are 0 when the centre lies
    // inside it.
    const float nx = std::clamp(cx, left, right) - cx, ny = std::clamp(cy, top, bottom) - cy;
    const float nearest = std::sqrt(nx * nx + ny * ny);
    const float fx = std::max(std::fabs(cx - left), std::fabs(cx - right));
    const float fy = std::max(std::fabs(cy - top), std::fabs(cy - bottom));
    const float farthest = std::sqrt(fx * fx + fy * fy);
    // The band crosses the window when its inner edge has not passed the farthest corner and its
    // outer edge has reached the nearest point. One pixel is added on both sides for rounding.
    return ring.radius - ring.halfWidth < farthest + 1.0f && ring.radius + ring.halfWidth > nearest - 1.0f;
}

// Shared by the visibility test, the placing of the centre and the band's shape, so that all of
// them agree with the shader's geometry.
GameCore::ShockRing GameCore::RingAt(float time, sf::Vector2u window) const {
    // The shader works in the pixels of the screen texture (the window's size, or the logical
    // size where that is larger), measured from the top of a picture that tall whose bottom
    // rows are the window's.
    const float sx = static_cast<float>(std::max(window.x, ctx->arenaWidth));
    const float sy = static_cast<float>(std::max(window.y, ctx->arenaHeight));
    ShockRing ring;
    ring.windowWidth = static_cast<float>(window.x);
    ring.windowHeight = static_cast<float>(window.y);
    // The rows of the shader's picture above the window: 900 - 720 = 180 for an arena 900 high on
    // a window of 720.
    ring.top = sy - ring.windowHeight;
    // Time is the radius as a share of the picture's width: 0.25 of 1600 is 400 pixels, and the
    // half width is then 0.5 x 0.07 x 1600 = 56.
    ring.radius = std::max(time, 0.0f) * sx;
    ring.halfWidth = std::max(0.5f * kShockWidth * sx, 1.0f);
    return ring;
}

// Runs one screen pass per wave, in list order. With idle passes skipped, invisible waves are left
// out and the rest are confined to the ring they touch; otherwise each wave gets a full pass.
void GameCore::ApplyShockwaves(sf::RenderTarget& target) {
    if (shockwaves.empty() || !shockwaveShader || !shockwaveShader->IsLoaded()) return;
    sf::Shader& shader = *shockwaveShader->GetAsset();
    const sf::Vector2u window = target.getSize();
    const bool skipIdle = ctx->effects->SkipIdlePasses();
    // A wave's place is kept in the arena's units and scaled to the window. The shader counts
    // rows from the top of its picture, which is taller than the window by the rows the arena
    // has beyond it (180 at 1280x720, 200 at 1280x800).
    const float scale = static_cast<float>(window.x) / static_cast<float>(ctx->arenaWidth);
    const float k = window.x < ctx->arenaWidth ? kSmallWindowShockReach : 1.0f;
    const float top = RingAt(0.0f, window).top;
    for (const Shockwave& s : shockwaves) {
        const float cx = s.x * scale, cy = s.y * scale + top;
        const float strength = s.strength / 100.0f * 1.5f * k;
        if (skipIdle && !ShockwaveShows(cx, cy, s.time * k, strength, window)) continue;
        shader.setUniform("center", sf::Glsl::Vec2(cx, cy));
        shader.setUniform("time", s.time * k);
        shader.setUniform("shockParams", sf::Glsl::Vec3(kShockSharpness, strength, kShockWidth));
        if (skipIdle) {
            // Rebuilds mRing for this wave, so it must come right before the pass that uses it.
            // The time carries the same factor k as the shader's.
            ShockwaveBand(cx, cy, s.time * k, window);
            ctx->effects->ApplyScreenShaderOver(&shader, mRing, true);
        } else {
            ctx->effects->ApplyScreenShader(&shader, true);
        }
    }
}

// Builds the ring as two triangles per segment in mRing, replacing the previous wave's.
void GameCore::ShockwaveBand(float cx, float cy, float time, sf::Vector2u window) {
    // In window pixels the centre sits higher by the rows of the shader's picture above them.
    const ShockRing ring = RingAt(time, window);
    const float x = cx, y = cy - ring.top;
    const float radius = ring.radius, halfWidth = ring.halfWidth;
    // Only pixels strictly inside the band change. The polygon's inner corners lie on a
    // circle inside the band, its outer edges outside it, with a pixel or two to spare.
    const float outerCircle = radius + halfWidth + 2.0f;
    // Roughly one segment per six units of radius: 600 gives 100. The limits keep small rings
    // round and large ones cheap.
    const int segments = std::clamp(static_cast<int>(outerCircle / 6.0f), 24, 360);
    const float step = 2.0f * kPi / static_cast<float>(segments);
    // While the ring is still small the inner circle shrinks to the centre, and the shape is a
    // filled disc.
    const float inner = std::max(radius - halfWidth - 2.0f, 0.0f);
    // The edges of a polygon cut inside the circle through its corners, so the corners are pushed
    // out until the edges touch outerCircle. With 24 segments, 100 becomes about 100.86.
    const float outer = outerCircle / std::cos(step / 2.0f);
    mRing.clear();
    const auto at = [&](float r, int i) {
        const float a = step * static_cast<float>(i);
        return sf::Vertex(sf::Vector2f(x + r * std::cos(a), y + r * std::sin(a)));
    };
    for (int i = 0; i < segments; ++i) {
        const sf::Vertex in0 = at(inner, i), in1 = at(inner, i + 1), out0 = at(outer, i), out1 = at(outer, i + 1);
        mRing.insert(mRing.end(), {in0, out0, out1, in0, out1, in1});
    }
}

void GameCore::DrawMessage(sf::RenderTarget& target) {
    if (!messageShown || !messageFont) return;
    const std::int64_t e = messageClock.ElapsedMillis();
    if (e > messageDuration) return;
    const float duration = static_cast<float>(messageDuration);
    // Full strength for the first three quarters of the time, then a linear fade: of 3000 ms, 2625
    // leave 375, which gives 0.5 and an alpha of 127.
    const float f = std::min((duration - static_cast<float>(e)) / duration * 4.0f, 1.0f);
    const auto a = static_cast<sf::Uint8>(Clamp(f, 0.0f, 1.0f) * 255.0f);
    const float w = static_cast<float>(ctx->arenaWidth);
    const float h = static_cast<float>(ctx->arenaHeight);
    DrawScaledOutlinedText(target, messageText, *messageFont, 42, w / 2.0f, h / 4.0f, 0.5f, 0.5f, messageScale, messageScale, 0.0f,
                           sf::Color(165, 222, 255, a), sf::Color(0, 20, 32, static_cast<sf::Uint8>(a * 0.8f)));
}

void GameCore::DrawScaledOutlinedText(sf::RenderTarget& target, const std::string& text, const sf::Font& font, unsigned size, float x, float y,
                                      float ox, float oy, float sx, float sy, float rotation, sf::Color textColor,
                                      sf::Color outlineColor) {
    OutlinedTextBatch::Placement placement;
    placement.x = x;
    placement.y = y;
    placement.ox = ox;
    placement.oy = oy;
    placement.scaleX = sx;
    placement.scaleY = sy;
    placement.rotation = rotation;
    // A ring of copies makes the outline: it stays crisp at every scale, unlike a stroke.
    mOutlinedText.Draw(target, font, sf::String(text), size, false, kMessageOutline, textColor, outlineColor,
                       placement);
}

// Places the arrow for an enemy outside the arena: beside it along an edge, or near a corner when
// it is too close to one. Inside the arena the default arrow is returned. On a 1280 wide arena an
// enemy at x 1600, halfway down, is 320 away: the arrow stands at 1220 with a scale of 0.5 and an
// alpha of 127.
GameCore::Arrow GameCore::ArrowFor(float x, float y, float w, float h) {
    Arrow arrow;
    float d = 0.0f;
    if ((x < 0.0f || x > w) && y > kArrowNear && y < h - kArrowNear) {
        arrow.x = x < 0.0f ? kArrowInset : w - kArrowNear;
        arrow.y = y;
        // In this branch x is already outside the arena, so this separates left from right.
        if (x < kArrowNear) {
            arrow.rotation = 180.0f;
            d = -x;
        } else {
            arrow.rotation = 0.0f;
            d = x - w;
        }
    } else if ((y < 0.0f || y > h) && x > kArrowNear && x < w - kArrowNear) {
        arrow.x = x;
        arrow.y = y < 0.0f ? kArrowInset : h - kArrowNear;
        if (y < kArrowNear) {
            // Angles grow clockwise on screen because y points down, so -90 points up.
            arrow.rotation = -90.0f;
            d = -y;
        } else {
            arrow.rotation = 90.0f;
            d = y - h;
        }
    } else if (x < 0.0f || x > w || y < 0.0f || y > h) {
        // A corner: the arrow stands off the nearest inset corner, pointing at the enemy.
        const float px = x < w / 2.0f ? kCornerInset : w - kCornerInset;
        const float py = y < h / 2.0f ? kCornerInset : h - kCornerInset;
        arrow.rotation = AngleTo(px, py, x, y);
        // For an enemy at (-50, -50) the angle from (100, 100) is -135 degrees, and the arrow
        // stands at about (57.6, 57.6).
        arrow.x = px + kCornerArrowOffset * CosDeg(arrow.rotation);
        arrow.y = py + kCornerArrowOffset * SinDeg(arrow.rotation);
        // Measured from the inset corner and not from the arena's edge, so an arrow here starts to
        // shrink while its enemy is closer to the field.
        d = Distance(px, py, x, y);
    } else {
        return arrow;
    }
    const float t = std::min(d / kArrowFadeDistance, 1.0f);
    const float s = std::min((1.0f - t) * 2.5f, 1.0f);
    arrow.scale = s;
    arrow.alpha = static_cast<sf::Uint8>(s * 255.0f);
    // Also set when the scale has reached 0; DrawEnemyArrows drops those by their alpha.
    arrow.visible = true;
    return arrow;
}

void GameCore::DrawEnemyArrows(sf::RenderTarget& target) {
    if (!arrowSprite) return;
    const float w = static_cast<float>(ctx->arenaWidth);
    const float h = static_cast<float>(ctx->arenaHeight);
    // Every arrow in one draw, in the enemies' order (later ones over earlier ones, as drawn
    // one by one).
    mArrowQuads.clear();
    for (const auto& enemy : enemies) {
        const Arrow arrow = ArrowFor(enemy->x, enemy->y, w, h);
        if (!arrow.visible || arrow.alpha == 0) continue;
        // The one sprite is a stencil: it is set up for each enemy and its corners are copied into
        // the list, so the next enemy can reuse it. The alpha is passed along separately.
        arrowSprite->setPosition(arrow.x, arrow.y);
        arrowSprite->setRotation(arrow.rotation);
        arrowSprite->setScale(arrow.scale, arrow.scale);
        SpriteQuads::Append(mArrowQuads, *arrowSprite, sf::Color(255, 255, 255, arrow.alpha));
    }
    if (mArrowQuads.empty()) return;
    sf::RenderStates states;
    states.texture = arrowSprite->getTexture();
    target.draw(mArrowQuads.data(), mArrowQuads.size(), sf::Triangles, states);
}

// Does nothing before Init has created the music; the two calls below are guarded in the same way.
void GameCore::UpdateMusic() {
    if (mMusic) mMusic->UpdateMusic();
}
void GameCore::SetMusicVolume(float percent) {
    if (mMusic) mMusic->SetMusicVolume(percent);
}
void GameCore::StopMusic() {
    if (mMusic) mMusic->StopMusic();
}

// Sums up the state of the world in one number, for comparing two runs. The lists are hashed in
// order, so the same enemies in another order give another result. Speeds of enemies and bullets,
// clocks and the message are not included, so a difference there shows only once it has moved
// something.
std::uint64_t GameCore::Digest() const {
    std::uint64_t h = 1469598103934665603ull;
    h = Mix(h, static_cast<std::uint64_t>(waveNumber));
    h = Mix(h, static_cast<std::uint64_t>(killCount));
    h = Mix(h, bossActive ? 1u : 0u);
    // A missing ship adds nothing to the hash.
    if (thePlayer) {
        const Player& p = *thePlayer;
        for (float v : {p.x, p.y, p.vx, p.vy, p.health, p.shield, p.energy}) h = MixFloat(h, v);
    }
    for (const auto& e : enemies) {
        h = Mix(h, static_cast<std::uint64_t>(e->kind));
        for (float v : {e->x, e->y, e->health}) h = MixFloat(h, v);
    }
    for (const auto& b : bullets)
        for (float v : {b->x, b->y}) h = MixFloat(h, v);
    for (const auto& item : dropItems)
        for (float v : {item->x, item->y}) h = MixFloat(h, v);
    // Glows and shock waves count by number only; their places and strengths do not matter here.
    h = Mix(h, glows.size());
    h = Mix(h, shockwaves.size());
    return h;
}

}  // namespace KE
