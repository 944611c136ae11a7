/*
 * Moves a system's particles, emits new ones by elapsed time and turns the visible ones into
 * textured quads. UpdateParticles compacts the list in place and keeps its order, which drawing
 * relies on for alpha blending. DrawTo rebuilds the batches from that list on each call, reusing
 * the vertex arrays of earlier draws; mBatchCount and used mark the part that is current.
 */
#include "world/ParticleSystem.h"

#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cmath>

#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"

namespace KE {

namespace {
constexpr double kDefaultStepSeconds = 1.0 / 120.0;

sf::BlendMode ToBlendMode(ParticleBlend blend) {
    return blend == ParticleBlend::Add ? sf::BlendAdd : sf::BlendAlpha;
}

// The four corners of a sprite over the whole texture, with its origin at the texture's
// centre, turned, scaled and placed as the sprite transform would do it (in float, like it).
inline void WriteQuad(sf::Vertex* v, const Particle& p, sf::Vector2f size) {
    // The minus sign makes a positive rotation turn clockwise on screen, where y points down. At
    // 90 degrees and scale 1, c is 0 and s is -1, so the top left corner of a 10 by 10 texture
    // lands at (mX + 5, mY - 5), the top right.
    const float angle = -p.mRotation * 3.141592654f / 180.0f;
    const float c = p.mScale * std::cos(angle);
    const float s = p.mScale * std::sin(angle);
    const float ox = size.x * 0.5f, oy = size.y * 0.5f;
    const float tx = -ox * c - oy * s + p.mX;
    const float ty = ox * s - oy * c + p.mY;
    const float wc = size.x * c, ws = size.x * s, hc = size.y * c, hs = size.y * s;
    v[0].position = {tx, ty};
    v[1].position = {wc + tx, -ws + ty};
    v[2].position = {wc + hs + tx, -ws + hc + ty};
    v[3].position = {hs + tx, hc + ty};
    v[0].texCoords = {0.0f, 0.0f};
    v[1].texCoords = {size.x, 0.0f};
    v[2].texCoords = {size.x, size.y};
    v[3].texCoords = {0.0f, size.y};
    v[0].color = v[1].color = v[2].color = v[3].color = p.mColor;
}
}  // namespace

ParticleSystem::ParticleSystem() : mSpawnRandom(5489u), mPlacementRandom(5489u) {
    mSpawnRandom.SeedFromTime();
    mPlacementRandom.SeedFromTime();
    mEmissionTimer.Restart();
    mAgeClock.Restart();
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Attach(WorldContext* context) { mContext = context; }

const sf::Texture* ParticleSystem::LoadSmoothTexture(const std::string& id, const std::string& filename) {
    if (!mContext || !mContext->assets) return nullptr;
    TextureAsset* asset = mContext->assets->LoadTexture(id, filename, true);
    return asset && asset->IsLoaded() ? asset->GetAsset() : nullptr;
}

sf::Vector2f ParticleSystem::ScatteredEmitterPosition(int spread) {
    // Two statements fix the draw order, x before y; as arguments of one call their order would be
    // unspecified.
    const int x = mPlacementRandom.RandomInt(-spread, spread);
    const int y = mPlacementRandom.RandomInt(-spread, spread);
    return mEmitterPosition + sf::Vector2f(static_cast<float>(x), static_cast<float>(y));
}

double ParticleSystem::StepSeconds() const { return mContext ? mContext->stepSeconds : kDefaultStepSeconds; }

void ParticleSystem::SetEmitterPosition(float x, float y) {
    mPreviousEmitterPosition = mEmitterPosition;
    mEmitterPosition = sf::Vector2f(x, y);
}

void ParticleSystem::UpdateEmission() {
    if (mEmissionRate == 0 || mReleased) return;
    // Milliseconds per particle. At a rate of 40 the interval is 25, so 60 elapsed milliseconds
    // emit 2 particles, and the restart counts again from zero.
    const double interval = 1000.0 / mEmissionRate;
    const std::int64_t elapsed = mEmissionTimer.ElapsedMillis();
    if (static_cast<double>(elapsed) >= interval) {
        Emit(static_cast<int>(static_cast<double>(elapsed) / interval));
        mEmissionTimer.Restart();
    }
}

void ParticleSystem::UpdateParticles() {
    const double dt = StepSeconds();
    // The damping factor per step is a power; it is taken once per particle, not every step.
    if (dt != mDampingStepSeconds) {
        // Runs only when the step length changes, so a particle added in between must arrive with
        // its per-step factor already set.
        mDampingStepSeconds = dt;
        for (Particle& p : mParticles) p.mDampingPerStep = std::pow(p.mDamping, dt);
    }
    const std::int64_t now = mAgeClock.ElapsedMillis();
    // The pointer and count are taken once, so a hook must not add to or remove from mParticles
    // during the loop.
    Particle* const list = mParticles.data();
    const std::size_t count = mParticles.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Particle& p = list[i];
        // Acceleration is per step, not per second.
        p.mVelocityX += p.mAccelerationX;
        p.mVelocityY += p.mAccelerationY;
        p.mVelocityX *= p.mDampingPerStep;
        p.mVelocityY *= p.mDampingPerStep;
        p.mX += static_cast<float>(dt * p.mDriftX + dt * p.mVelocityX);
        p.mY += static_cast<float>(dt * p.mDriftY + dt * p.mVelocityY);

        const float scale = p.mScale;
        p.mScale = static_cast<float>(scale + dt * p.mGrowth);
        // Tests the scale from before this step: a particle at zero ends even if it is growing,
        // unless mDiesWhenFaded is off. A zero lifetime makes the age test below drop it in this
        // same step.
        if (scale * scale == 0.0f && p.mDiesWhenFaded) p.mLifetime = 0;

        if (p.mFade != 0.0) {
            // The clamp keeps the cast within a byte, and the cast drops the fraction: a fade of
            // -0.5 at 1/120 s takes 1.0625 from alpha 200, and 198.9375 is stored as 198.
            const double a = std::clamp(p.mColor.a + p.mFade * 255.0 * dt, 0.0, 255.0);
            p.mColor.a = static_cast<sf::Uint8>(a);
            if (p.mColor.a == 0 && p.mDiesWhenFaded) p.mLifetime = 0;
        }

        float rotation = p.mRotation + static_cast<float>(dt * p.mSpin);
        // Wraps into 0 to 360; fmod keeps the sign, so -10 stays -10 and then becomes 350.
        if (rotation >= 360.0f || rotation < 0.0f) {
            rotation = std::fmod(rotation, 360.0f);
            if (rotation < 0.0f) rotation += 360.0f;
        }
        p.mRotation = rotation;

        // Runs after the movement and before the age test, so a hook that shortens the lifetime
        // can end its particle in this step.
        if (p.mHook) p.mHook(p);

        if (now - p.mBornMillis >= p.mLifetime) continue;
        // Survivors slide down over the expired. As kept never passes i, no particle is
        // overwritten before it has been read.
        if (kept != i) list[kept] = p;
        ++kept;
    }
    mParticles.resize(kept);
}

ParticleSystem::Batch& ParticleSystem::NewBatch(const Particle& particle) {
    if (mBatchCount == mBatches.size()) mBatches.emplace_back();
    Batch& batch = mBatches[mBatchCount++];
    batch.texture = particle.mTexture;
    batch.blend = particle.mBlend;
    batch.used = 0;
    if (particle.mTexture) {
        const sf::Vector2u size = particle.mTexture->getSize();
        batch.size = sf::Vector2f(static_cast<float>(size.x), static_cast<float>(size.y));
    } else {
        // Without a texture the size is zero, so the quad collapses to a point.
        batch.size = sf::Vector2f(0.0f, 0.0f);
    }
    return batch;
}

// Batches from segmentStart on are all additive, so the search compares only textures. Additive A,
// B, A, then alpha C, then additive A give four batches: A twice in the first, B, C, and a new A,
// which must not slip beneath C.
ParticleSystem::Batch& ParticleSystem::BatchFor(const Particle& particle, std::size_t& segmentStart) {
    if (particle.mBlend == ParticleBlend::Add) {
        // Any additive batch since the last alpha-blended one will do.
        for (std::size_t i = segmentStart; i < mBatchCount; ++i)
            if (mBatches[i].texture == particle.mTexture) return mBatches[i];
        return NewBatch(particle);
    }
    // Alpha blending depends on order: only the batch drawn last can take the particle.
    if (mBatchCount > 0) {
        Batch& last = mBatches[mBatchCount - 1];
        if (last.blend == ParticleBlend::Alpha && last.texture == particle.mTexture) return last;
    }
    Batch& batch = NewBatch(particle);
    segmentStart = mBatchCount;
    return batch;
}

void ParticleSystem::BuildBatches() {
    mBatchCount = 0;
    std::size_t segmentStart = 0;  // additive batches before it lie under an alpha-blended one
    Batch* current = nullptr;
    for (const Particle& p : mParticles) {
        // A particle shrunk to nothing, or faded out without dying, waits unseen for its end.
        if (!(p.mScale > 0.0f) || p.mColor.a == 0) continue;
        if (!current || current->texture != p.mTexture || current->blend != p.mBlend)
            current = &BatchFor(p, segmentStart);
        Batch& batch = *current;
        // The array grows from 64 vertices, or 16 quads, by doubling, and does not shrink here.
        if (batch.used + 4 > batch.vertices.size())
            batch.vertices.resize(std::max<std::size_t>(batch.vertices.size() * 2, 64));
        WriteQuad(&batch.vertices[batch.used], p, batch.size);
        batch.used += 4;
    }
}

void ParticleSystem::DrawTo(sf::RenderTarget& target) {
    BuildBatches();
    for (std::size_t i = 0; i < mBatchCount; ++i) {
        const Batch& batch = mBatches[i];
        if (batch.used == 0) continue;
        sf::RenderStates states(ToBlendMode(batch.blend));
        states.texture = batch.texture;
        // Draws used vertices rather than the whole array, whose tail may hold quads from an
        // earlier draw.
        target.draw(batch.vertices.data(), batch.used, sf::Quads, states);
    }
}

}  // namespace KE
