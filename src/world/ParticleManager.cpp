/*
 * Registration takes ownership of a system, readies it for use and returns a raw pointer through
 * which its owner goes on using it. Update moves a system's particles and then lets it emit. While
 * the manager lives, a system is destroyed only after it has been released, so the borrowed
 * pointer holds until then.
 */
#include "world/ParticleManager.h"

#include <algorithm>

#include "base/Assert.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"

namespace KE {

ParticleManager::ParticleManager(WorldContext* context) : mContext(context) {
    if (mContext && mContext->log) (*mContext->log) << "ParticleManager::Init() ParticleManager initialized" << std::endl;
}

ParticleManager::~ParticleManager() { mSystems.clear(); }

ParticleSystem* ParticleManager::RegisterParticleSystem(std::unique_ptr<ParticleSystem> system) {
    if (mContext && mContext->log) (*mContext->log) << "ParticleManager::RegisterParticleSystem() Registering new system" << std::endl;
    ParticleSystem* ptrParticleSystem = system.get();
    KE_ASSERT(ptrParticleSystem != NULL &&
              "ParticleManager::RegisterParticleSystem() ParticleSystem given is null");
    // The context goes in first, because LoadSmoothTexture returns null without its asset manager.
    ptrParticleSystem->Attach(mContext);
    ptrParticleSystem->LoadTextures();
    mSystems.push_back(std::move(system));
    return ptrParticleSystem;
}

void ParticleManager::Update() {
    for (const auto& system : mSystems) {
        // Moving comes before emission, so particles emitted here are first moved in the next
        // step.
        if (system->ParticleCount() > 0) system->UpdateParticles();
        if (system->mEmissionRate != 0) system->UpdateEmission();
    }
    // A system whose owner has gone is kept only until its last particle has ended.
    mSystems.erase(std::remove_if(mSystems.begin(), mSystems.end(),
                                  [](const std::unique_ptr<ParticleSystem>& system) {
                                      return system->IsReleased() && system->ParticleCount() == 0;
                                  }),
                   mSystems.end());
}

void ParticleManager::Clear() {
    // Systems not yet released stay registered with an empty list, so their owners' pointers
    // remain good.
    for (const auto& system : mSystems) system->Particles().clear();
    mSystems.erase(std::remove_if(mSystems.begin(), mSystems.end(),
                                  [](const std::unique_ptr<ParticleSystem>& system) { return system->IsReleased(); }),
                   mSystems.end());
}

}  // namespace KE
