/*
 * Sorts each incoming light into one of two vertex arrays borrowed from the renderer, or draws it
 * at once. Sharp quads leave at Flush; wide ones wait for AddKeptLights or Finish. The arrays may
 * hold stale vertices from earlier passes, so only the used counts say what is pending.
 */
#include "render/GlowBatch.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cmath>
#include <utility>

#include "render/GlowRenderer.h"

namespace KE {

GlowBatch::GlowBatch(GlowRenderer& renderer, sf::RenderTarget& target, WideLights wide, Drawing drawing)
    : mRenderer(renderer),
      mTarget(target),
      mWide(wide),
      mDrawing(drawing),
      mBatch(renderer.TakeVertices()),
      mSoft(renderer.TakeVertices()) {}

// Finish still reads both arrays, so it must run before they go back to the renderer, which has to
// outlive the batch.
GlowBatch::~GlowBatch() {
    Finish();
    mRenderer.GiveBackVertices(std::move(mBatch));
    mRenderer.GiveBackVertices(std::move(mSoft));
}

bool GlowBatch::IsSoft(const GlowLight& light) const {
    // The narrower stretch decides, its sign ignored: radius 20 stretched 2 by 0.5 gives 10, under
    // 15, so it stays sharp.
    return mWide == WideLights::Gathered &&
           light.radius * std::min(std::fabs(light.scaleX), std::fabs(light.scaleY)) >= kSoftRadius;
}

void GlowBatch::Add(const GlowLight& light) {
    if (IsSoft(light)) {
        GlowRenderer::AppendQuad(mSoft, mSoftUsed, light);
    } else if (mDrawing == Drawing::OneByOne) {
        mRenderer.DrawTo(mTarget, light.x, light.y, light.radius, light.red, light.green, light.blue, light.scaleX,
                         light.scaleY, light.rotation);
        ++mDrawCalls;
    } else {
        GlowRenderer::AppendQuad(mBatch, mBatchUsed, light);
    }
}

void GlowBatch::Flush() {
    if (mBatchUsed == 0) return;
    if (mRenderer.DrawQuads(mTarget, mBatch, mBatchUsed)) ++mDrawCalls;
    // Reset even when DrawQuads refuses, so undrawn lights are dropped, not retried.
    mBatchUsed = 0;
}

void GlowBatch::AddKeptLights(const GlowLight* lights, std::size_t count) {
    const sf::RenderTexture* layer = mRenderer.KeptLayer(mTarget, lights, count);
    if (!layer) return;
    Flush();
    if (mSoftUsed > 0) {
        mRenderer.CompositeSoft(mTarget, mSoft, mSoftUsed, layer);
        // Emptied here so Finish does not add the same lights twice.
        mSoftUsed = 0;
        mLastCover = 0;
    } else {
        mRenderer.Composite(mTarget, *layer);
    }
}

void GlowBatch::Finish() {
    if (mFinished) return;
    mFinished = true;
    Flush();
    if (mSoftUsed > 0) mLastCover = mRenderer.CompositeSoft(mTarget, mSoft, mSoftUsed, nullptr);
    mSoftUsed = 0;
}

}  // namespace KE
