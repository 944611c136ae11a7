/*
 * Plays the flow of a game through the world harness: which enemies a wave number brings, when the
 * ship arrives, and what a death costs. The wave test samples the composer many times, since one
 * wave number can give several line-ups. The other tests step the simulation at 120 steps a second
 * and read the session's state, with the lives tests sharing a fixture that kills the ship and
 * continues.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "world/GameCore.h"
#include "ui/ScreenManager.h"
#include "world/GameEvent.h"
#include "TestObjects.h"
#include "WorldHarness.h"
#include "world/GameSession.h"

using namespace KETest;

namespace {

// The composer's kinds for many draws of one wave number.
using KE::EnemyKind;

// The set drops repeated line-ups, so its size is the number of distinct waves drawn. Vectors
// compare in order, so the same kinds in another order count as another wave. The number of draws
// has to be large enough for each pattern to turn up.
std::set<std::vector<EnemyKind>> Compositions(KE::GameCore& g, int wave, int draws = 400) {
    std::set<std::vector<EnemyKind>> seen;
    for (int i = 0; i < draws; ++i) seen.insert(g.ComposeWave(wave));
    return seen;
}

int Count(const std::vector<EnemyKind>& kinds, EnemyKind kind) { return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind)); }

TEST(GameFlowTest, WavesAreComposedByWaveNumber) {
    WorldHarness world(11);
    KE::GameCore& g = world.World();
    g.Clear();

    // Early waves: basic and heavy only, four patterns.
    const auto early = Compositions(g, 12);
    EXPECT_EQ(early.size(), 3u);  // patterns 0 and 1 give the same wave
    for (const auto& kinds : early)
        for (EnemyKind k : kinds) EXPECT_TRUE(k == EnemyKind::Basic || k == EnemyKind::Heavy);

    // From 150 on the small patterns are gone and the big ones grow.
    bool sawTwelve = false;
    for (const auto& kinds : Compositions(g, 160, 800)) {
        EXPECT_FALSE(kinds.size() == 4 && Count(kinds, EnemyKind::Basic) == 4) << "pattern 0/1 at wave 160";
        // The three counts add up to 3 + 8 + 1 = 12, so a size of 12 proves that no other kind is
        // in the wave.
        if (Count(kinds, EnemyKind::Basic) == 3 && Count(kinds, EnemyKind::Heavy) == 8 && Count(kinds, EnemyKind::Kamikaze) == 1) sawTwelve = kinds.size() == 12;
    }
    EXPECT_TRUE(sawTwelve) << "pattern 4 at wave 160: 3 basic, 2 + 6 heavy, 1 kamikaze";

    // Waves 141..149 reach every pattern from 1 to 9; the volatile pair appears.
    std::set<EnemyKind> kindsSeen;
    for (const auto& kinds : Compositions(g, 145, 800)) kindsSeen.insert(kinds.begin(), kinds.end());
    EXPECT_EQ(kindsSeen, (std::set<EnemyKind>{EnemyKind::Basic, EnemyKind::Heavy, EnemyKind::Sniper, EnemyKind::Kamikaze,
                                              EnemyKind::Ricochet, EnemyKind::Homing, EnemyKind::Volatile}));

    // Boss waves: alone on a clear field, nothing while enemies remain.
    const std::map<int, EnemyKind> bosses{
        {50, EnemyKind::Boss1}, {100, EnemyKind::Boss2}, {150, EnemyKind::Boss3}, {200, EnemyKind::Boss4}};
    for (const auto& [wave, kind] : bosses) EXPECT_EQ(g.ComposeWave(wave), std::vector<EnemyKind>{kind}) << wave;
    // One enemy is enough to make the field not clear, so this has to come after the check that
    // expects the bosses.
    world.Place(std::make_unique<DummyEnemy>(), 100.0f, 100.0f);
    for (const auto& entry : bosses) EXPECT_TRUE(g.ComposeWave(entry.first).empty()) << entry.first;
}

TEST(GameFlowTest, TheShipArrivesAfterOneSecond) {
    WorldHarness world(3);
    EXPECT_FALSE(world.Screen().Session().mIntroDone);
    world.Step(119);  // 991 ms
    EXPECT_FALSE(world.Screen().Session().mIntroDone);
    // 121 steps in all, about 1008 ms, which is just past the second.
    world.Step(2);
    EXPECT_TRUE(world.Screen().Session().mIntroDone);
    EXPECT_FALSE(world.World().shockwaves.empty());
}

// Each test gets its own world and session. The screen reference is initialised from the harness,
// so it must stay declared after it.
class LivesTest : public ::testing::Test {
protected:
    WorldHarness world{5};
    KE::GameMain& screen = world.Screen();

    // Takes one life: the step after health reaches zero lets the session notice the death, then
    // Space is pressed and released with a frame after each. A failed assertion here returns from
    // this helper only, not from the test that called it.
    void Die() {
        world.Ship().health = 0.0f;
        world.Step();
        ASSERT_TRUE(screen.Session().mDead);
        // Space on the death screen continues (or ends the game).
        world.Core().InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Space));
        world.harness.Frame(8);
        world.Core().InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Space, false));
        world.harness.Frame(8);
    }
};

TEST_F(LivesTest, ADeathContinuesAfterTheLastBossBeaten) {
    struct Case {
        int startWave;
        int expectedWave;
    };
    // The expected wave is the start wave rounded down to a multiple of 50: 74 gives 50, 41 gives
    // 0 and 101 gives 100. Double lasers are expected for 74 and 101, but not for 41.
    for (const Case c : {Case{74, 50}, Case{41, 0}, Case{101, 100}}) {
        SCOPED_TRACE(c.startWave);
        // Begins a new game for each case; the lives would otherwise keep falling and the expected
        // 2 would hold only for the first.
        screen.OnActivate();
        screen.Session().StartAtWave(c.startWave);
        world.SkipArrival();
        Die();
        EXPECT_FALSE(screen.Session().mDead);
        EXPECT_EQ(world.World().waveNumber, c.expectedWave);
        EXPECT_EQ(screen.Session().mLives, 2);
        EXPECT_FLOAT_EQ(world.Ship().health, world.Ship().maxHealth);
        EXPECT_EQ(screen.Session().mDoubleLasers, c.startWave > 50);
    }
}

TEST_F(LivesTest, ADeathInTheCalmAfterABossContinuesAfterThatBoss) {
    screen.Session().StartAtWave(50);
    world.World().waveNumber = 50;  // the boss has come and gone
    world.World().MarkBossDestroyed();
    // The session takes up the boss's destruction during this step, so the lasers and the
    // checkpoint are read after it.
    world.Step(1);
    EXPECT_TRUE(screen.Session().mDoubleLasers);
    EXPECT_EQ(screen.Checkpoint(), 50);
    world.SkipArrival();
    Die();
    EXPECT_EQ(world.World().waveNumber, 50);
    EXPECT_TRUE(screen.Session().mDoubleLasers);
}

// The lives go from 3 to 0, and the last Space closes the screen instead of continuing. The
// arrival is skipped before each death because a continued game brings the ship in again.
TEST_F(LivesTest, TheThirdDeathLeavesTheGame) {
    world.SkipArrival();
    Die();
    world.SkipArrival();
    Die();
    world.SkipArrival();
    Die();
    EXPECT_FALSE(screen.mActive);
    EXPECT_EQ(screen.Session().mLives, 0);
}

TEST_F(LivesTest, TheDeathScreenContinuesByItselfAfterThirtySeconds) {
    world.SkipArrival();
    world.Ship().health = 0.0f;
    world.Step();
    ASSERT_TRUE(screen.Session().mDead);
    // No key is sent here. 120 * 29 steps are 29 seconds, still waiting; 130 more make 3610 steps,
    // about 30.1 seconds, so the wait has run out.
    world.Step(120 * 29);
    EXPECT_TRUE(screen.Session().mDead);
    world.Step(130);
    EXPECT_FALSE(screen.Session().mDead);
    EXPECT_EQ(screen.Session().mLives, 2);
}

}  // namespace
