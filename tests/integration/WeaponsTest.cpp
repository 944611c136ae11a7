/*
 * Plays the ship's weapons through simulated input and checks rate of fire, energy cost, sound and
 * cooldown. Key and mouse helpers hand events to the input manager and then step the world, so a
 * weapon reacts only through the path a real press would take. The tests then read the result from
 * the ship, the session state and the bullet list. GoogleTest builds a new fixture for each test,
 * so energy, bullets and session flags start fresh.
 */
#include <gtest/gtest.h>

#include "platform/InputManager.h"

#include <algorithm>

#include "assets/AssetManager.h"
#include "world/GameCore.h"
#include "world/bullets/BulletMininova.h"
#include "WorldHarness.h"
#include "world/GameSession.h"

using namespace KETest;

namespace {

class WeaponsTest : public ::testing::Test {
protected:
    // Must stay declared before the two references below, which are bound from it during
    // construction.
    WorldHarness world{9};
    KE::GameMain& screen = world.Screen();
    KE::Player& ship = world.Ship();

    void SetUp() override { world.SkipArrival(); }

    // A press reaches the devices and the next step takes it; one nobody took is gone at the
    // end of the frame, as in play.
    void Press(sf::Keyboard::Key key) {
        KE::InputManager& in = *world.Core().mInputManager;
        in.HandleEvent(CoreHarness::KeyEvent(key, true));
        world.Step();
        in.HandleEvent(CoreHarness::KeyEvent(key, false));
        in.ExpireReleasedPresses();
    }
    // Sets the held state as well as sending the event, so both agree when the step runs. With
    // keepHeld it returns after one step with the button still down, and the caller must send the
    // release itself.
    void Click(sf::Mouse::Button button, bool keepHeld = false) {
        KE::InputManager& in = *world.Core().mInputManager;
        sf::Event e;
        e.type = sf::Event::MouseButtonPressed;
        e.mouseButton = {button, 100, 100};
        world.input->Hold(button);
        in.HandleEvent(e);
        world.Step();
        if (keepHeld) return;
        e.type = sf::Event::MouseButtonReleased;
        world.input->Release(button);
        in.HandleEvent(e);
        world.Step();
        in.ExpireReleasedPresses();
    }
    // A missing sound reads as zero plays, so the checks on it fail instead of dereferencing null.
    std::uint64_t Plays(const char* id) {
        KE::SoundAsset* sound = world.Core().mAssetManager->GetSound(id);
        return sound ? sound->Plays() : 0;
    }
    // Shots the ship fired during n steps (bullets far away are gone by then: count new ones).
    std::size_t ShotsDuring(int steps) {
        std::uint64_t newest = 0;
        for (const auto& b : world.World().bullets) newest = std::max(newest, b->Serial());
        std::size_t shots = 0;
        for (int i = 0; i < steps; ++i) {
            world.Step();
            // The threshold stays fixed while the list is scanned, so both bullets of a double
            // shot count; raising it at once could hide the second.
            std::uint64_t latest = newest;
            for (const auto& b : world.World().bullets)
                if (b->Serial() > newest && b->IsOwnedBy(&ship)) {
                    ++shots;
                    latest = std::max(latest, b->Serial());
                }
            newest = latest;
        }
        return shots;
    }
};

TEST_F(WeaponsTest, TheLaserGunFiresAtItsRateWhileTheButtonIsHeld) {
    struct Case {
        bool doubleLasers, fast;
        int perShot, intervalMs;
        KE::BulletKind kind;
    };
    for (const Case c : {Case{false, false, 1, 75, KE::BulletKind::PlayerLaser}, Case{true, false, 2, 75, KE::BulletKind::PlayerLaser},
                         Case{true, true, 2, 60, KE::BulletKind::PlayerFastLaser}}) {
        // Labels a failure with its case: 751, 752 or 602.
        SCOPED_TRACE(c.intervalMs * 10 + c.perShot);
        world.World().bullets.clear();
        screen.Session().mDoubleLasers = c.doubleLasers;
        screen.Session().mFastLaser = c.fast;
        ship.bulletKind = c.kind;
        // The play count carries over from case to case, so each compares against its own starting
        // value.
        const std::uint64_t sounds = Plays("snd_player_laser");
        Click(sf::Mouse::Left, true);
        ASSERT_TRUE(screen.Session().mFiring);
        const std::size_t shots = ShotsDuring(240) / static_cast<std::size_t>(c.perShot);  // two seconds
        // The gun's timer is read in whole milliseconds at 1/120 s steps: the first step at or
        // past the interval fires.
        int stepsPerShot = 1;
        while (KE::WorldClock::MillisIn(stepsPerShot) < c.intervalMs) ++stepsPerShot;
        // With 75 ms, step 9 is the first to reach the interval, giving 240 / 9, about 26.7 shots;
        // with 60 ms it is step 8 (66 ms), giving 30. The tolerance of one covers where in the
        // cycle counting began.
        EXPECT_NEAR(static_cast<double>(shots), 240.0 / stepsPerShot, 1.0);
        EXPECT_GT(Plays("snd_player_laser"), sounds);
        // Letting go closes the gun.
        sf::Event up;
        up.type = sf::Event::MouseButtonReleased;
        up.mouseButton = {sf::Mouse::Left, 100, 100};
        world.input->Release(sf::Mouse::Left);
        world.Core().mInputManager->HandleEvent(up);
        world.Step();
        EXPECT_FALSE(screen.Session().mFiring);
    }
}

TEST_F(WeaponsTest, MiniNovaCostsAQuarterOfTheEnergy) {
    ship.energy = 24.0f;
    Click(sf::Mouse::Right);
    EXPECT_TRUE(world.World().bullets.empty());
    ship.energy = 25.0f;
    Click(sf::Mouse::Right);
    ASSERT_EQ(world.World().bullets.size(), 1u);
    EXPECT_NE(dynamic_cast<KE::BulletMininova*>(world.World().bullets[0].get()), nullptr);
    EXPECT_FLOAT_EQ(ship.energy, 0.0f);
    // One play in total, so the refused click must have been silent too.
    EXPECT_EQ(Plays("snd_flak"), 1u);
}

TEST_F(WeaponsTest, NovaNeedsFullEnergyAndSweepsTheField) {
    ship.energy = 99.0f;
    Press(sf::Keyboard::Space);
    EXPECT_FALSE(screen.Session().mNovaActive);
    // The refused press has already expired inside Press, so topping up the energy can't set it
    // off late.
    ship.energy = 100.0f;
    Press(sf::Keyboard::Space);
    EXPECT_TRUE(screen.Session().mNovaActive);
    EXPECT_FLOAT_EQ(ship.energy, 0.0f);
    EXPECT_EQ(Plays("snd_bignova"), 1u);
    world.Step(400);
    EXPECT_FALSE(screen.Session().mNovaActive);
    // The radius keeps its last value after the nova ends, which lets its reach be checked here.
    EXPECT_GE(screen.Session().mNovaRadius, 150.0f);
}

TEST_F(WeaponsTest, ChargeOnlyOnceUnlockedAndEveryFiveSeconds) {
    world.Step(120 * 5);  // the charge has been ready since long before it was unlocked
    ship.rotation = 0.0f;
    Press(sf::Keyboard::E);
    EXPECT_FALSE(screen.Session().mTrailActive);
    screen.Session().mChargeUnlocked = true;
    // Aiming level with the ship and to its right makes the charge show up in vx; the step that
    // follows lets the aim take effect before the press.
    world.input->aim = {static_cast<int>(ship.x) + 500, static_cast<int>(ship.y)};
    world.Step();
    ship.vx = ship.vy = 0.0f;
    Press(sf::Keyboard::E);
    EXPECT_TRUE(screen.Session().mTrailActive);
    EXPECT_GT(ship.vx, 8.0f);
    world.Step(120);  // one second later: too early
    // Clears the speed left from the first charge, so any vx seen afterwards would have to come
    // from a second one.
    ship.vx = ship.vy = 0.0f;
    Press(sf::Keyboard::E);
    EXPECT_LT(ship.vx, 1.0f);
    world.Step(120 * 5);
    // Puts the ship back at a known spot, again 500 to the left of the aim point and level with
    // it.
    ship.x = 300.0f;
    ship.y = 450.0f;
    world.input->aim = {800, 450};
    world.Step();
    ship.vx = ship.vy = 0.0f;
    Press(sf::Keyboard::E);
    EXPECT_GT(ship.vx, 8.0f);
}

}  // namespace
