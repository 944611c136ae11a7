#pragma once
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/View.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "render/BlitCopy.h"
#include "render/KeptPictures.h"
#include "render/TextureReadShader.h"

namespace sf {
class RenderTarget;
class Sprite;
}  // namespace sf

namespace KE {

// Draws a screen's opaque, full-window background. Scaling a large picture through the view
// costs a filtered read per pixel on every frame, which software renderers feel; the
// background is therefore drawn once into a texture of the window's pixel size and copied 1:1
// from then on, by a framebuffer blit where the driver has one. The copy is remade when the window, the view or the sprite changes and holds
// still; while the view moves from frame to frame (a shaken screen, which zooms in a little
// and jitters) the copy is stretched over it (each pixel takes the nearest of the copy) as long as the view stays inside the
// copy's world; otherwise the sprite is drawn straight.
//
// A still light that lies over the whole background (the screens' corner lights) can be
// painted into the copy as well: it then costs nothing per frame instead of a full-window
// pass. Such a light may come in a few variants (a shimmer); each variant keeps a copy.
class BackdropCache {
public:
    using Overlay = std::function<void(sf::RenderTarget&)>;
    static constexpr int kVariants = 3;

    // The sprite must be opaque and the first thing drawn on the frame: the copy replaces
    // the pixels under it. With an overlay, returns whether the overlay is in the picture
    // (painted into the copy); when it is not (the sprite was drawn straight), the caller
    // draws the overlay itself. The variant (0 to kVariants - 1) tells the overlay's looks
    // apart; the overlay must paint the same for the same variant under the same view.
    bool Draw(sf::RenderTarget& target, const sf::Sprite& sprite, int variant = 0, const Overlay& overlay = {});
    // Whether the variant's copy was made for this target, view and sprite, so that Restore can
    // use it on a frame drawn with this sprite.
    bool Holds(const sf::RenderTarget& target, const sf::Sprite& sprite, int variant) const;
    // Puts the variant's kept pixels back over one rectangle of the window (pixels, top row
    // first), after Draw has drawn another variant on this frame: a screen whose two looks
    // differ in one place keeps the picture with the still part and draws only the changing
    // part, over the other look. Returns false, having drawn nothing, when that copy is not
    // current or this frame's background was not drawn 1:1.
    bool Restore(sf::RenderTarget& target, int variant, const sf::IntRect& area);
    // Counts remakes of the copies; tests read it.
    unsigned Rebuilds() const { return mRebuilds; }
    // Whether a copy stretched over a shaken view goes out as blits of the copy moved by whole
    // pixels (where the driver has them); tests switch it off to compare with the draw.
    bool mBlitMoved = true;
    static constexpr std::size_t kMostBlits = 400;

private:
    struct Key {
        unsigned width = 0, height = 0;
        sf::Vector2f viewCenter, viewSize;
        float viewRotation = 0.0f;
        sf::FloatRect viewport;
        sf::Transform transform;
        const void* texture = nullptr;
        sf::IntRect textureRect;
        sf::Color color;
        bool overlay = false;
        int variant = 0;
        bool operator==(const Key& other) const;
    };
    // A copy is painted in a scratch target and kept in a plain texture (rows top first) laid
    // out as a window's pixels, which a blit copies to the window as a block of memory.
    struct Copy {
        sf::Texture picture;
    };
    static Key KeyOf(const sf::RenderTarget& target, const sf::Sprite& sprite, bool overlay, int variant);
    // Whether a copy kept under one view can stand in under another: everything else the same
    // and the new view's world rectangle within the kept one.
    static bool Covers(const Key& kept, const Key& now);
    // The copy made under `kept` laid over the world rectangle it was made from.
    void DrawMoved(const Copy& copy, const Key& kept, sf::RenderTarget& target);
    // The same picture by blits of blocks of the copy; false where it cannot be done that way
    // (the caller then draws it; blits done so far are drawn over).
    bool BlitMoved(Copy& copy, const Key& kept, sf::RenderTarget& target);
    // Lays a rectangle of the copy (window pixels) 1:1 on the target: a blit, or a draw.
    void PutBack(Copy& copy, sf::RenderTarget& target, const sf::IntRect& area);
    bool Rebuild(Copy& copy, sf::RenderTarget& target, const sf::Sprite& sprite, const Overlay& overlay);

    sf::RenderTexture mScratch;
    // A copy for each variant under the view of the moment. The view and the sprite must be
    // asked for twice in a row to get copies (the admission key is the key of variant 0).
    KeptPictures<Key, Copy> mCopies{kVariants, 1};
    BlitCopy mBlit;
    // Runs of columns and rows of a moved copy: first window pixel, move (kept between frames).
    std::vector<std::pair<int, int>> mColumns, mRows;
    Key mLastSeen;
    // Whether this frame's background is a copy laid 1:1 on the window.
    bool mDrawnStraight = false;
    unsigned mRebuilds = 0;
    TextureReadShader mCopyShader;
};

}  // namespace KE
