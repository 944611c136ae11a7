#pragma once
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/GameMusic.h"
#include "world/GlowSpot.h"
#include "render/OutlinedTextBatch.h"
#include "world/WorldContext.h"
#include "base/Random.h"
#include "world/Timer.h"
#include "world/enemies/EnemyKind.h"
#include "render/BarSet.h"
#include "render/GlowRenderer.h"

namespace sf {
class Font;
}

namespace KE {

class Animation;
class BaseObject;
class BulletBase;
class DropItem;
class EnemyBase;
class EnemyExplosionSystem;
class GlowBatch;
class Player;
class ShaderAsset;

// A small coloured light that drifts, waits, then fades away.
struct Glow {
    float intensity;  // radius x 100
    float x, y;
    float vx, vy;
    float scaleX, scaleY;
    float red, green, blue;
    std::int64_t bornMillis;  // on the world's pausable clock
    int delay;                // milliseconds before the fade starts
    float fade;               // each step the intensity moves 1/fade of the way to -0.1
};

// A ring of distortion over the whole window.
struct Shockwave {
    float time;
    float strength;  // x 100
    float speed;
    float x, y;
};

// The game world: the ship, enemies, bullets, drop items, glows and shock waves, moved one
// fixed step at a time; the wave spawner; the collision rules; the world's own drawing.
class GameCore {
    // The world's time comes first: every timer below, and every timer of the objects made while
    // this world lives, reads it.
    WorldClock mClock;
    WorldClock::Scope mClockScope{mClock};

public:
    static constexpr float kSpawnMargin = 700.0f;
    static constexpr float kBulletRange = 1400.0f;
    static constexpr float kFarAway = 3000.0f;

    GameCore();
    ~GameCore();
    GameCore(const GameCore&) = delete;
    GameCore& operator=(const GameCore&) = delete;

    void Init(WorldContext* context);
    void InitPlayer(std::unique_ptr<Animation> ship);
    // Empties the world (keeps the ship, the wave and kill counts) and restarts its clocks.
    void Clear();

    // The master seed of a game: the world's generator and its particle effects derive from it.
    void SetSeed(std::uint32_t seed);
    std::uint32_t Seed() const { return mSeed; }
    // A seed for a generator of the game's own (a boss's particles), derived from the master.
    std::uint32_t DeriveSeed(std::uint32_t salt) const;

    std::pair<float, float> GetPlayerPosition() const;

    // Each takes ownership of what it adds and returns it, borrowed.
    BulletBase* AddBullet(std::unique_ptr<BulletBase> bullet, BaseObject* owner);
    EnemyBase* SpawnEnemy(EnemyKind kind, float x, float y);
    EnemyBase* SpawnEnemyAtEdge(EnemyKind kind);
    // Adopts an enemy made elsewhere (tests, tools) exactly as SpawnEnemy adopts its own.
    EnemyBase* AdoptEnemy(std::unique_ptr<EnemyBase> enemy, float x, float y);
    void QueueEnemy(EnemyKind kind);
    DropItem* SpawnDropItem(float x, float y, float vx, float vy);

    void AddGlow(const GlowSpot& spot);
    // A glow made by its recipe at (x, y), turned by angle (and swayed by a caller that sways
    // it), drawing the recipe's random numbers from the world's generator in the recipe's order.
    void PlayGlow(const GlowRecipe& recipe, float x, float y, float angle = 0.0f, const GlowSway& sway = {});
    // Every round of a spray, each glow in it played as PlayGlow plays it.
    void PlaySpray(const SprayRecipe& spray, float x, float y, float angle = 0.0f, const GlowSway& sway = {});
    void AddShockwave(float x, float y, float strength, float speed);
    void Explode(float x, float y);
    // Damages every enemy the ring of radius reaches that is not yet on hitList (serials).
    void NovaSweep(float radius, std::vector<std::uint64_t>& hitList, int damage, float leech, float cx, float cy);
    void ShowMessage(const std::string& text);

    // The kinds of wave n (1-based): empty for a boss wave while enemies remain.
    std::vector<EnemyKind> ComposeWave(int n);

    // The objects' part of a step, after the ship and the drop items have moved: bullets,
    // enemies, collisions, glows, shock waves, the banner.
    void StepObjects();
    // Per step, in this order, while the game is not paused.
    void UpdateWaves();
    void UpdateDropItems();
    void UpdateBullets();
    void UpdateEnemies();
    void UpdateCollisions();
    void UpdateGlows();
    void UpdateShockwaves();
    void UpdateMessage();

    // Per frame.
    void DrawEnemies(sf::RenderTarget& target);
    void DrawGlows(GlowBatch& lights) const;
    // The shock waves' passes over the window `target` is drawn on.
    void ApplyShockwaves(sf::RenderTarget& target);
    // Whether a shock wave's pass (centre in the shader's window pixels) can change the picture
    // of a window of size `window`.
    bool ShockwaveShows(float cx, float cy, float time, float strength, sf::Vector2u window) const;
    // Fills mRing with triangles (window pixels) covering the band where a wave changes pixels.
    void ShockwaveBand(float cx, float cy, float time, sf::Vector2u window);
    // A wave's ring in the shader's pixels, and where the window lies among them.
    struct ShockRing {
        float radius = 0.0f, halfWidth = 0.0f;
        float windowWidth = 0.0f, windowHeight = 0.0f, top = 0.0f;
    };
    ShockRing RingAt(float time, sf::Vector2u window) const;
    void DrawMessage(sf::RenderTarget& target);
    void DrawEnemyArrows(sf::RenderTarget& target);
    void DrawScaledOutlinedText(sf::RenderTarget& target, const std::string& text, const sf::Font& font, unsigned size, float x, float y,
                                float ox, float oy, float sx, float sy, float rotation, sf::Color textColor,
                                sf::Color outlineColor);

    // Where and how an enemy's border arrow is drawn; visible false when none is.
    struct Arrow {
        bool visible = false;
        float x = 0.0f, y = 0.0f, rotation = 0.0f, scale = 0.0f;
        sf::Uint8 alpha = 0;
    };
    static Arrow ArrowFor(float ex, float ey, float width, float height);

    void UpdateMusic();
    void SetMusicVolume(float percent);
    void StopMusic();
    GameMusic* Music() { return mMusic.get(); }

    int RandomInt(int a, int b) { return rng.RandomInt(a, b); }
    float RandomFloat(float a, float b) { return rng.RandomFloat(a, b); }

    // A fingerprint of the world's state: two runs with the same seed and input must agree.
    std::uint64_t Digest() const;
    // Milliseconds on the world's clock (glow delays are measured on it).
    std::int64_t WorldMillis() const { return mWorldClock.ElapsedMillis(); }
    // One step of the world's time; the game session ticks it at the start of every step.
    void TickClock() { mClock.Tick(); }
    const WorldClock& Clock() const { return mClock; }
    // Set by a boss's death in this step; the session takes it at the end of the step, so the
    // upgrade follows the same step whatever the frames do.
    bool TakeBossDestroyed() {
        const bool destroyed = mBossDestroyed;
        mBossDestroyed = false;
        return destroyed;
    }
    void MarkBossDestroyed() { mBossDestroyed = true; }

    WorldContext* ctx = nullptr;
    std::unique_ptr<Player> thePlayer;
    std::vector<std::unique_ptr<BulletBase>> bullets;
    std::vector<std::unique_ptr<EnemyBase>> enemies;
    std::vector<std::unique_ptr<DropItem>> dropItems;
    std::vector<Glow> glows;
    std::vector<Shockwave> shockwaves;
    std::vector<EnemyKind> pendingSpawns;
    Random rng;
    EnemyExplosionSystem* explosionSystem = nullptr;  // owned by the particle manager
    ShaderAsset* whiterShader = nullptr;
    ShaderAsset* shockwaveShader = nullptr;
    std::unique_ptr<sf::Sprite> arrowSprite;
    GlowRenderer glowRenderer;
    BarSet barSet;
    const sf::Font* messageFont = nullptr;
    int killCount = 0;
    int waveNumber = 0;
    EnemyBase* currentBoss = nullptr;
    bool bossActive = false;
    Timer gameClock;
    Timer waveClock;
    std::string messageText;
    float messageScale = 0.0f;
    int messageDuration = 0;
    Timer messageClock;
    bool messageShown = false;

private:
    // Takes an enemy out of the list: its death actions (once), the explosion, the kill count.
    void RemoveEnemyAt(std::size_t index, BaseObject* killer, bool runDeath, bool explode);
    // The ship's test against bullet index; true when the bullet hit it (the caller spends it).
    bool PlayerHitTest(std::size_t index);
    void HitEnemy(BulletBase& bullet, EnemyBase& enemy);
    // The collision pass finds the bullets near an enemy through a grid over the arena and
    // its surroundings (bullets farther out land in the border cells).
    void BuildBulletGrid();
    void GatherNearbyBullets(float x, float y, float radius);
    static int GridColumn(float x);
    static int GridRow(float y);
    static int GridCell(int column, int row) { return row * kGridColumns + column; }
    static constexpr float kGridCell = 64.0f;
    static constexpr float kGridLeft = -800.0f, kGridTop = -800.0f;
    static constexpr int kGridColumns = 50, kGridRows = 40;
    static constexpr float kGridSlack = 32.0f;
    std::vector<char> mSpent;
    // The band a shock wave's pass is drawn over, remade for every wave.
    std::vector<sf::Vertex> mRing;
    // The border arrows of a frame, drawn together.
    std::vector<sf::Vertex> mArrowQuads;
    // Neighbouring enemies that share a texture, drawn together.
    std::vector<sf::Vertex> mEnemyQuads;
    std::vector<std::uint32_t> mGridCells, mGridFill, mGridIndex, mGridCellOf, mNearby;
    float mMaxBulletHalf = 0.0f;

    std::unique_ptr<GameMusic> mMusic;
    Timer mWorldClock;
    bool mBossDestroyed = false;
    std::uint32_t mSeed = 5489u;
    OutlinedTextBatch mOutlinedText;
};

}  // namespace KE
