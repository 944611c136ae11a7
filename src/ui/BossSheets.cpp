/*
 * Drives the asset manager from one fixed table that pairs each sheet with a wave and a boss kind.
 * Follow reduces the enemies to a set of flags, and only when these or the wave differ from the
 * last call does it sort the table into sheets to prefetch and sheets to release. Register has to
 * come first, since later calls name sheets by id alone.
 */
#include "ui/BossSheets.h"

#include <string>

#include "assets/AssetManager.h"
#include "world/enemies/EnemyBase.h"

namespace KE {

const std::array<BossSheets::Sheet, 6>& BossSheets::Sheets() {
    static const std::array<Sheet, 6> sheets = {{
        {"enemy_boss_1", "enemy_boss1.png", 50, EnemyKind::Boss1},
        {"enemy_boss_2", "enemy_boss2.png", 100, EnemyKind::Boss2},
        {"enemy_boss_3", "enemy_boss3.png", 150, EnemyKind::Boss3},
        {"enemy_boss_4", "enemy_boss4.png", 200, EnemyKind::Boss4},
        {"boss_4_smoke", "boss4_smoke.png", 200, EnemyKind::Boss4},
        {"boss_4_laser", "boss4_laser.png", 200, EnemyKind::Boss4},
    }};
    return sheets;
}

bool BossSheets::Wanted(const Sheet& sheet, int wave, bool bossPresent) {
    // For a sheet of wave 100 this holds from wave 97 to 100; at 101 only a boss still alive keeps
    // it.
    return bossPresent || (wave >= sheet.wave - kLeadWaves && wave <= sheet.wave);
}

void BossSheets::Register(AssetManager& assets) {
    for (const Sheet& sheet : Sheets()) assets.RegisterTexture(sheet.id, sheet.file, true);
}

BossSheets::Presence BossSheets::BossesPresent(const std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    Presence present{};
    // Asked every step over the whole field: the plain enemies are passed over at one test.
    for (const auto& enemy : enemies) {
        if (!enemy->isBoss) continue;
        // The flags accumulate, so a second boss of another kind doesn't clear the first.
        for (std::size_t i = 0; i < present.size(); ++i) present[i] = present[i] || enemy->kind == kBossKinds[i];
    }
    return present;
}

bool BossSheets::Present(const Sheet& sheet, const Presence& present) {
    for (std::size_t i = 0; i < present.size(); ++i)
        if (kBossKinds[i] == sheet.boss) return present[i];
    return false;
}

void BossSheets::Follow(int wave, const std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    const Presence present = BossesPresent(enemies);
    // Presence counts as well as the wave: a boss dying at wave 101 frees its sheet without a wave
    // change.
    if (wave != mWave || present != mPresent) {
        mWave = wave;
        mPresent = present;
        std::vector<std::string> wanted;
        for (const Sheet& sheet : Sheets()) {
            if (Wanted(sheet, wave, Present(sheet, present)))
                wanted.push_back(sheet.id);
            else
                mAssets.ReleaseTexture(sheet.id);
        }
        mAssets.PrefetchTextures(wanted);
    }
    // Outside the test, because uploads continue in steps where nothing changed.
    mAssets.UploadPrefetched();
}

void BossSheets::ReleaseAll() {
    for (const Sheet& sheet : Sheets()) mAssets.ReleaseTexture(sheet.id);
    // No real wave matches -1, so the next Follow sorts the table afresh, even at the same wave.
    mWave = -1;
}

}  // namespace KE
