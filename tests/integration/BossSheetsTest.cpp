#include <gtest/gtest.h>

#include <string>

#include "AssetFiles.h"
#include "WorldHarness.h"
#include "assets/AssetManager.h"
#include "ui/BossSheets.h"
#include "world/GameSession.h"
#include "world/bosses/BossBase.h"

using KE::AssetManager;
using KE::BossSheets;
using KETest::WorldHarness;

namespace {

TEST(BossSheetsTest, ASheetIsWantedFromAFewWavesBeforeItsBossUntilTheBossIsGone) {
    const BossSheets::Sheet& first = BossSheets::Sheets().front();
    ASSERT_EQ(first.wave, 50);
    struct Case {
        int wave;
        bool bossPresent;
        bool wanted;
    };
    const Case cases[] = {
        {0, false, false},  {46, false, false}, {47, false, true}, {50, false, true},
        {50, true, true},   {51, true, true},   {51, false, false}, {120, false, false},
        {99, false, false},  // another boss's lead is not this one's
    };
    for (const Case& c : cases)
        EXPECT_EQ(BossSheets::Wanted(first, c.wave, c.bossPresent), c.wanted) << c.wave << " " << c.bossPresent;
    // Every boss wave has its sheets, and only the boss's own wave does.
    for (int wave : KE::GameSession::kBossWaves) {
        int sheets = 0;
        for (const BossSheets::Sheet& sheet : BossSheets::Sheets()) sheets += sheet.wave == wave;
        EXPECT_GE(sheets, 1) << wave;
    }
}

// In a game, a boss's sheet is decoded while the waves before it are played, is there before
// the boss arrives (no load waits at its arrival), and is given back once the boss is beaten
// and the game has moved on.
TEST(BossSheetsInPlayTest, TheFirstBossSheetComesBeforeItsBossAndGoesAfterIt) {
    WorldHarness world(5);
    AssetManager& assets = *world.Core().mAssetManager;
    for (const BossSheets::Sheet& sheet : BossSheets::Sheets()) EXPECT_FALSE(assets.HasPixels(sheet.id)) << sheet.id;

    world.Screen().Session().mUndying = true;  // the boss's shots must not end the test's game
    world.Screen().Session().StartAtWave(50);  // the calm at wave 49, then the boss
    world.Step();  // the game screen asks for the sheets of the coming boss
    EXPECT_FALSE(assets.HasPixels("enemy_boss_2"));
    ASSERT_TRUE(KETest::UploadUntilArrived(assets, "enemy_boss_1"));

    // Through the calm to the boss's arrival.
    for (int i = 0; i < 3000 && !world.World().bossActive; ++i) world.Step();
    ASSERT_TRUE(world.World().bossActive);
    EXPECT_EQ(world.World().waveNumber, 50);
    EXPECT_EQ(world.harness.Log().find("Loading texture on first use"), std::string::npos);

    // The boss beaten, it stays until the next wave has come.
    auto* boss = dynamic_cast<KE::BossBase*>(world.World().currentBoss);
    ASSERT_NE(boss, nullptr);
    boss->DelayDamage(1.0e6f, 10);
    for (int i = 0; i < 60 && world.World().bossActive; ++i) world.Step();
    ASSERT_FALSE(world.World().bossActive);
    for (int i = 0; i < 3000 && world.World().waveNumber == 50; ++i) world.Step();
    ASSERT_EQ(world.World().waveNumber, 51);
    EXPECT_FALSE(assets.HasPixels("enemy_boss_1"));
    EXPECT_NE(world.harness.Log().find("TextureAsset::Release() Pixels given back: data/enemy_boss1.png"),
              std::string::npos);

    // Leaving the game gives back whatever was loaded.
    world.Screen().Session().StartAtWave(200);
    world.Step();
    ASSERT_TRUE(KETest::UploadUntilArrived(assets, "boss_4_laser"));
    world.Screen().OnDeactivate();
    for (const BossSheets::Sheet& sheet : BossSheets::Sheets()) EXPECT_FALSE(assets.HasPixels(sheet.id)) << sheet.id;
}

}  // namespace
