#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "world/ParticleSystem.h"

namespace KE {

struct WorldContext;

// Owns every registered particle system and steps them all once per fixed step.
class ParticleManager {
public:
    // The context may be null (no log, the default step length), as in tests without a window.
    explicit ParticleManager(WorldContext* context);
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // Takes a newly made system, hands it the context, loads its textures
    // and returns it to its owner, who borrows it from then on.
    ParticleSystem* RegisterParticleSystem(std::unique_ptr<ParticleSystem> system);
    template <typename System>
    System* Register(std::unique_ptr<System> system) {
        System* raw = system.get();
        RegisterParticleSystem(std::move(system));
        return raw;
    }

    // Steps every system in registration order; the game steps it with the world, so particles
    // freeze behind the pause menu.
    void Update();
    // The world was emptied (back to the menu): every particle ends, and systems whose owners
    // have gone are dropped at once, since nothing steps them until the next game.
    void Clear();

    std::size_t SystemCount() const { return mSystems.size(); }
    bool HasSystems() const { return !mSystems.empty(); }

    WorldContext* mContext;

private:
    std::vector<std::unique_ptr<ParticleSystem>> mSystems;
};

}  // namespace KE
