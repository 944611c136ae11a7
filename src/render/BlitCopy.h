#pragma once
#include <SFML/Config.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <vector>

namespace sf {
class RenderTarget;
class Texture;
}  // namespace sf

namespace KE {

// Copies a texture 1:1 onto a target's top-left corner with a framebuffer blit instead of a
// draw. A software renderer (Mesa's llvmpipe) runs a textured draw as a shader over every pixel,
// but turns a blit into a plain memory copy (what each costs: docs/performance.md) when the
// two pictures lie in memory alike: the same
// 4-byte blue-green-red-alpha layout, and rows top first as a window keeps them. A texture
// prepared by PrepareLayout and filled by sf::Texture::update from another texture (which
// writes its rows top first) is such a picture. Any other target or driver gets the same pixels
// by the blit's ordinary path.
class BlitCopy {
public:
    BlitCopy() = default;
    ~BlitCopy();
    BlitCopy(const BlitCopy&) = delete;
    BlitCopy& operator=(const BlitCopy&) = delete;

    // Gives a created texture the 4-byte blue-green-red-alpha layout; its pixels are undefined
    // after. Returns false where that cannot be done (the texture stays as it was).
    static bool PrepareLayout(sf::Texture& texture);
    // Replaces the target's pixels under the texture (placed at the window's top-left, whatever
    // the view) with the texture's, alpha included. Returns false, having drawn nothing, where
    // framebuffer blits are unavailable; the caller then draws the texture itself.
    bool Draw(sf::RenderTarget& target, const sf::Texture& texture);
    // The same for one rectangle of the picture only (in pixels, the top row first, clipped to
    // the texture and the target): it lands on the same rectangle of the target.
    bool Draw(sf::RenderTarget& target, const sf::Texture& texture, const sf::IntRect& area);
    // The same, the rectangle landing with its top-left corner at `to` (target pixels, the top
    // row first) instead of in its own place.
    bool Draw(sf::RenderTarget& target, const sf::Texture& texture, const sf::IntRect& area, sf::Vector2i to);

    // The other way: takes the target's pixels into the texture's top-left corner (a texture at
    // least the target's size), rows top first: the texture's first row holds the target's
    // top row, which for a window and a texture laid out by PrepareLayout is a plain memory
    // copy. In the texture's own coordinates the picture is upside down (its bottom row at
    // the texture's top): a reader looks up the row mirrored over the target's height.
    // Returns false, having copied nothing, where framebuffer blits are unavailable.
    bool TakeFrom(sf::RenderTarget& target, sf::Texture& texture);

private:
    struct Source {
        sf::Uint64 context = 0;
        unsigned framebuffer = 0;
        unsigned texture = 0;
        bool complete = false;
    };
    // Framebuffers are not shared between contexts: one per context and texture, kept for the
    // copy's life: a texture drawn through it must live as long as it does.
    Source* SourceFor(sf::Uint64 context, unsigned texture);
    // Makes the target's context current and binds the texture's framebuffer in it to
    // `binding` (read or draw), the framebuffer bound there before in `previous`, which the
    // caller binds back; null where it cannot be made.
    Source* Bind(sf::RenderTarget& target, const sf::Texture& texture, unsigned binding, int& previous);
    std::vector<Source> mSources;
};

}  // namespace KE
