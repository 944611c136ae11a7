#pragma once
#include <SFML/Graphics/Vertex.hpp>
#include <cstddef>
#include <vector>

#include "render/GlowLight.h"

namespace sf {
class RenderTarget;
}

namespace KE {

class GlowRenderer;

// The lights of one drawing pass into one target, handed to everything that draws a light in
// that pass. Light adds up the same in any order, so the lights go out together in as few
// draw calls as possible; whoever draws anything else (a sprite) over them calls Flush first,
// so it lands over the lights before it and under those after it.
//
// A pass that gathers wide lights (the game's frames) keeps every light whose narrow side is
// kSoftRadius or more out of the batch: a light's faint tail covers a hundred times the
// pixels of its bright middle, and a smooth light loses nothing at half the resolution once
// the middle is a few pixels wide. They are drawn into a half-size layer and added to the
// target at Finish (or with the kept corner lights, in one pass). Only the tiniest lights (a
// spark) are drawn sharp.
class GlowBatch {
public:
    enum class WideLights { Sharp, Gathered };
    // One draw per light, through the renderer's plain path: what the batch must look like.
    enum class Drawing { Batched, OneByOne };

    GlowBatch(GlowRenderer& renderer, sf::RenderTarget& target, WideLights wide = WideLights::Sharp,
              Drawing drawing = Drawing::Batched);
    // Finishes the pass: nothing gathered is lost when a drawer returns early.
    ~GlowBatch();
    GlowBatch(const GlowBatch&) = delete;
    GlowBatch& operator=(const GlowBatch&) = delete;

    sf::RenderTarget& Target() const { return mTarget; }
    GlowRenderer& Renderer() const { return mRenderer; }

    void Add(const GlowLight& light);
    // Sends the batched lights out now.
    void Flush();
    // Lights that rarely change (the corner lights of the screen) are drawn into a half-size
    // layer that the renderer keeps and reuses while the same lights come under the same view;
    // the layer is added to the target at once, together with the wide lights gathered so far.
    void AddKeptLights(const GlowLight* lights, std::size_t count);
    // Flushes, and adds the gathered wide lights to the target over the tiles they touch.
    void Finish();

    // Draw calls the batched lights took so far.
    std::size_t DrawCalls() const { return mDrawCalls; }
    // Lights waiting in the batch, and wide lights waiting for the layer.
    std::size_t Waiting() const { return mBatchUsed / 4; }
    std::size_t Gathered() const { return mSoftUsed / 4; }
    // Window pixels the last pass of gathered lights added back (0 for a whole-window pass).
    std::size_t LastCover() const { return mLastCover; }

    static constexpr float kSoftRadius = 15.0f;

private:
    bool IsSoft(const GlowLight& light) const;

    GlowRenderer& mRenderer;
    sf::RenderTarget& mTarget;
    const WideLights mWide;
    const Drawing mDrawing;
    std::vector<sf::Vertex> mBatch;
    std::size_t mBatchUsed = 0;
    std::vector<sf::Vertex> mSoft;
    std::size_t mSoftUsed = 0;
    std::size_t mDrawCalls = 0;
    std::size_t mLastCover = 0;
    bool mFinished = false;
};

}  // namespace KE
