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
    return bossPresent || (wave >= sheet.wave - kLeadWaves && wave <= sheet.wave);
}

void BossSheets::Register(AssetManager& assets) {
    for (const Sheet& sheet : Sheets()) assets.RegisterTexture(sheet.id, sheet.file, true);
}

void BossSheets::Follow(int wave, const std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    std::vector<std::string> wanted;
    for (const Sheet& sheet : Sheets()) {
        bool present = false;
        for (const auto& enemy : enemies) present = present || enemy->kind == sheet.boss;
        if (Wanted(sheet, wave, present))
            wanted.push_back(sheet.id);
        else
            mAssets.ReleaseTexture(sheet.id);
    }
    mAssets.PrefetchTextures(wanted);
    mAssets.UploadPrefetched();
}

void BossSheets::ReleaseAll() {
    for (const Sheet& sheet : Sheets()) mAssets.ReleaseTexture(sheet.id);
}

}  // namespace KE
