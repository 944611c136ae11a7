#pragma once
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Random.h"
#include "world/Timer.h"
#include "world/TParticle.h"

namespace sf {
class Texture;
}

namespace KE {

struct WorldContext;

// The living particles of one effect: spawns them at the emitter with randomised parameters,
// steps them once per fixed step and draws them. The ParticleManager owns every system and
// steps it; the system's owner (the world or a boss) moves the emitter, emits and draws.
//
// Particles are values in one contiguous list, in emission order. They are drawn as quads,
// one draw call per texture and blend mode: additive quads add up the same in any order, so
// they share a batch per texture; alpha-blended ones keep their list order.
class ParticleSystem {
public:
    // The quads of one texture and blend mode, rebuilt each time the system is drawn.
    struct Batch {
        const sf::Texture* texture = nullptr;
        ParticleBlend blend = ParticleBlend::Alpha;
        sf::Vector2f size;               // the texture's size in pixels
        std::vector<sf::Vertex> vertices;  // grows to the largest frame, never shrinks
        std::size_t used = 0;            // vertices of this frame, four per particle
    };

    ParticleSystem();
    virtual ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Loads the effect's textures; the manager calls it once, at registration.
    virtual void LoadTextures() = 0;
    // Timed emission: Emit as many as the rate allows since the last one; the rest is dropped.
    virtual void UpdateEmission();
    // Emits count particles (or count groups) at the emitter position.
    virtual void Emit(int count) = 0;

    // Draws the particles into the target of the frame being drawn.
    void DrawTo(sf::RenderTarget& target);
    void SetEmitterPosition(float x, float y);
    // One fixed step of every particle; ended particles leave the list, the rest keep their order.
    void UpdateParticles();
    // The quads of the visible particles, grouped into batches (no drawing, no GL).
    void BuildBatches();

    // Called by the manager at registration.
    void Attach(WorldContext* context);
    // The owner is gone: nobody draws or emits any more, and the manager drops the system
    // once its last particle has ended. The owner must not touch the system afterwards.
    void Release() { mReleased = true; }
    bool IsReleased() const { return mReleased; }

    // Unpaused milliseconds since the system was made: the particles' ages are read off it.
    std::int64_t AgeMillis() const { return mAgeClock.ElapsedMillis(); }
    // The fixed step in seconds (the world's, or 1/120 s before registration).
    double StepSeconds() const;
    // The step length the particles' damping factors were raised to.
    double DampingStepSeconds() const { return mDampingStepSeconds; }

    std::vector<Particle>& Particles() { return mParticles; }
    const std::vector<Particle>& Particles() const { return mParticles; }
    std::size_t ParticleCount() const { return mParticles.size(); }
    Random& SpawnRandom() { return mSpawnRandom; }
    // Where each particle starts around the emitter; a generator of its own, so tests can
    // fix the placement apart from the particles' own draws.
    Random& PlacementRandom() { return mPlacementRandom; }
    const Batch* Batches() const { return mBatches.data(); }
    std::size_t BatchCount() const { return mBatchCount; }

    WorldContext* mContext = nullptr;
    sf::Vector2f mEmitterPosition{0.0f, 0.0f};
    sf::Vector2f mPreviousEmitterPosition{0.0f, 0.0f};
    std::uint16_t mEmissionRate = 20;  // particles per second; 0 switches timed emission off
    Timer mEmissionTimer;
    double mAngleMin = 0.0;  // degrees; 0 is +x, 90 is +y (down on the screen)
    double mAngleMax = 360.0;

protected:
    void AddParticle(const TParticle& particle) { mParticles.push_back(particle.State()); }
    // A smooth texture through the world's asset manager, which keeps it; null when there is
    // no asset manager or the file did not load (the game is then already quitting).
    const sf::Texture* LoadSmoothTexture(const std::string& id, const std::string& filename);
    // The effect's textures, in the order LoadTextures added them; null past the end.
    const sf::Texture* TextureAt(std::size_t index) const {
        return index < mTextures.size() ? mTextures[index] : nullptr;
    }
    // The emitter position moved by a whole-pixel offset in -spread..spread on each axis
    // (x drawn first, then y).
    sf::Vector2f ScatteredEmitterPosition(int spread);

    Random mSpawnRandom;
    Random mPlacementRandom;
    std::vector<const sf::Texture*> mTextures;  // the asset manager owns them

private:
    Batch& BatchFor(const Particle& particle, std::size_t& segmentStart);
    Batch& NewBatch(const Particle& particle);

    std::vector<Particle> mParticles;
    Timer mAgeClock;
    double mDampingStepSeconds = 1.0 / 120.0;
    std::vector<Batch> mBatches;
    std::size_t mBatchCount = 0;
    bool mReleased = false;
};

}  // namespace KE
