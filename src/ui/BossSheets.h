#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "world/enemies/EnemyKind.h"

namespace KE {

class AssetManager;
class EnemyBase;

// The bosses' sheets are the largest pictures of the game (72 MiB decoded, over half of all
// the images), and each is drawn only around its boss's wave. They are registered at start
// (a missing file still ends the game there), decoded in the background a few waves before
// their boss comes, uploaded one a frame, and given back once the boss is behind the game.
// Whatever asks for a sheet before it has arrived gets it at once all the same.
class BossSheets {
public:
    struct Sheet {
        const char* id;
        const char* file;
        int wave;        // the boss's wave
        EnemyKind boss;  // the boss that draws it
    };
    static const std::array<Sheet, 6>& Sheets();
    // How many waves before its boss a sheet starts to decode: a wave lasts two seconds at
    // least, a sheet decodes in a few tenths of one.
    static constexpr int kLeadWaves = 3;

    // Whether the sheet is wanted while the game stands at `wave` with bossPresent telling
    // whether its boss is in the world.
    static bool Wanted(const Sheet& sheet, int wave, bool bossPresent);
    // Which bosses are in the world, by their place in kBossKinds: one pass over the enemies.
    using Presence = std::array<bool, 4>;
    static Presence BossesPresent(const std::vector<std::unique_ptr<EnemyBase>>& enemies);
    // Whether the sheet's boss is among the present ones.
    static bool Present(const Sheet& sheet, const Presence& present);

    // Registers every sheet without its pixels.
    static void Register(AssetManager& assets);

    explicit BossSheets(AssetManager& assets) : mAssets(assets) {}
    // Once a step: uploads a strip of a decoded sheet; when the wave or the bosses in the world
    // have changed, starts the decode of the sheets now wanted and gives back the pixels of the
    // sheets no longer wanted.
    void Follow(int wave, const std::vector<std::unique_ptr<EnemyBase>>& enemies);
    // Every sheet given back (the game has ended: no boss is left to draw one).
    void ReleaseAll();

private:
    AssetManager& mAssets;
    // What the last Follow saw; -1: nothing yet (or everything given back since).
    int mWave = -1;
    Presence mPresent{};
};

}  // namespace KE
