#include "BossFight.h"

#include <algorithm>

#include "Autopilot.h"
#include "UndrawnFrame.h"
#include "app/Core.h"
#include "world/GameEvent.h"
#include "world/GameSession.h"
#include "world/bosses/BossBase.h"

namespace KETest {

int BossFight::QueuedBossDeaths() const {
    const auto& events = mWorld.Core().mGameEvents;
    return static_cast<int>(std::count(events.begin(), events.end(), KE::GameEvent::BossDestroyed));
}

BossFight::Result BossFight::Fight(KE::EnemyKind bossKind, int maxSteps) {
    Result r;
    KE::GameCore& g = mWorld.World();
    KE::GameMain& screen = mWorld.Screen();
    Autopilot pilot(g, screen, *mWorld.input);
    // The frames deliver the events they find queued, these too: they are not the fight's.
    const int queuedBefore = QueuedBossDeaths();
    int delivered = 0;
    const auto deathsPosted = [&] { return delivered + QueuedBossDeaths() - queuedBefore; };
    const int livesBefore = screen.Session().mLives;
    const KE::BossBase* boss = nullptr;
    // One whole step; true when the boss left the field with its death in it.
    const auto step = [&] {
        if (g.bossActive && g.currentBoss && g.currentBoss->kind == bossKind) {
            boss = dynamic_cast<const KE::BossBase*>(g.currentBoss);
            r.bossSeen = boss != nullptr;
        }
        if (boss) r.visited.insert(boss->VisitedStates().begin(), boss->VisitedStates().end());
        const bool bossThere = boss && g.currentBoss == boss;
        mWorld.Step();
        ++r.steps;
        if (!bossThere || g.currentBoss == boss) return false;
        boss = nullptr;
        // Gone without its death: the ship was lost and the attempt began again.
        r.beaten = deathsPosted() != 0;
        return r.beaten;
    };
    while (r.steps < maxSteps && !r.beaten) {
        const UndrawnFrameResult frame = RunUndrawnFrame(mWorld.Core(), screen, pilot, step);
        delivered += frame.bossDeaths;
        if (!frame.gameActive) break;  // the game is over: no step would come again
    }
    // A few more steps, so a second run of the death actions would show.
    if (r.beaten) mWorld.Step(10);
    r.deathEvents = deathsPosted();
    r.livesLost = livesBefore - screen.Session().mLives;
    return r;
}

}  // namespace KETest
