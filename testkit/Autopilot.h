#pragma once
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <cstdint>
#include <vector>

namespace KE {
class GameCore;
class GameMain;
class EnemyBase;
}  // namespace KE

namespace KETest {

class ScriptedInputState;

// A scripted player for whole games: it reads the world as a person reads the screen and
// answers through the same controls, held keys and buttons on the input state plus the
// presses a person would make (returned as window events for the caller to deliver).
//
// Among the waves it steers away from what is close (enemies, their bullets, the field's
// edges) and aims at the nearest enemy. A boss on the field is duelled instead: the ship
// circles it at a distance, sidesteps the shots about to arrive and aims at the boss alone.
// Either way it holds the laser while there is something to shoot, throws a mini nova at what
// gets too close, sets off the nova at full energy, charges once the charge is earned, and
// presses Space on the death and victory screens after a moment.
class Autopilot {
public:
    Autopilot(KE::GameCore& world, KE::GameMain& screen, ScriptedInputState& input);

    // One decision per frame (two fixed steps); the presses of this frame, in order.
    std::vector<sf::Event> Decide();

private:
    const KE::EnemyBase* NearestEnemy() const;
    const KE::EnemyBase* BossOnField() const;
    void Steer();
    // Away from the enemy shots whose paths pass close to the ship in the next frames.
    sf::Vector2f BulletPush() const;
    void Duel(const KE::EnemyBase& boss);
    void PressKeysToward(float fx, float fy, float threshold);
    void Aim(const KE::EnemyBase* target);
    void Trigger(bool fire, std::vector<sf::Event>& presses);
    void Weapons(const KE::EnemyBase* target, std::vector<sf::Event>& presses);
    void Screens(std::vector<sf::Event>& presses);

    KE::GameCore& mWorld;
    KE::GameMain& mScreen;
    ScriptedInputState& mInput;
    std::int64_t mFrame = 0;
    std::int64_t mLastMiniNova = -1000;
    std::int64_t mLastCharge = -1000;
    std::int64_t mScreenSince = -1;  // the frame the death or victory screen was first seen
    float mThreat = 0.0f;            // how crowded the ship's surroundings are (0 = calm)
    float mOrbit = 1.0f;             // which way round a duelled boss: 1 or -1
};

}  // namespace KETest
