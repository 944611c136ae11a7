#pragma once
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/String.hpp>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "render/KeptPictures.h"

namespace KE {

// Outlined text the cheap way. The outline is a ring of (2r+1)² - 1 copies of the string,
// each one pixel apart, under the string itself; drawn one sf::Text at a time that is 49 draw
// calls a line at radius 3. Here the glyph quads of a string are laid out once (the same
// layout sf::Text makes) and every copy goes into one vertex array, drawn in a single call
// with the font's glyph texture: the same triangles in the same order, so the same pixels.
//
// Even in one call, the copies cost (2r+1)² times the text's pixels on every frame, and a
// software renderer pays for each. A text drawn again the same way (same string, colours and
// place to the pixel's fraction) is therefore kept as a finished picture, rendered once in
// window pixels and copied from then on. A text that moves, grows or changes appears a few
// frames at most and is drawn as before (so is a fading banner, whose alpha changes).
class OutlinedTextBatch {
public:
    struct Placement {
        float x = 0.0f, y = 0.0f;    // where the anchor goes
        float ox = 0.0f, oy = 0.0f;  // the anchor, as fractions of the text's bounds
        float scaleX = 1.0f, scaleY = 1.0f;
        float rotation = 0.0f;
        // The whole text's opacity, applied to the finished text as one: a fading text whose
        // colours each took the fade would show its overlapping outline copies darker than its
        // letters. The fade is no part of the picture's key, so a fading text keeps its picture.
        float opacity = 1.0f;
    };

    void Draw(sf::RenderTarget& target, const sf::Font& font, const sf::String& text, unsigned size, bool bold,
              int radius, const sf::Color& fill, const sf::Color& outline, const Placement& placement);

    // The layouts kept for strings seen before (tests and the bench read it).
    std::size_t CachedLayouts() const { return mLayouts.size(); }
    // Finished pictures rendered so far (tests read it).
    unsigned PictureRenders() const { return mPictureRenders; }
    static constexpr std::size_t kKeptPictures = 32;

private:
    struct Layout {
        std::vector<sf::Vertex> quads;  // one copy at the text's own origin
        sf::FloatRect bounds;
    };
    using Key = std::tuple<const sf::Font*, unsigned, bool, sf::String>;

    // Everything that decides a picture's pixels: the text, its colours, and its transform to
    // window pixels with only the fraction of the translation, since a whole-pixel move is a
    // move of the copy.
    struct PictureKey {
        Key text;
        int radius = 0;
        std::uint32_t fill = 0, outline = 0;
        std::array<float, 10> toPixels{};
        bool operator==(const PictureKey& o) const {
            return text == o.text && radius == o.radius && fill == o.fill && outline == o.outline &&
                   toPixels == o.toPixels;
        }
    };
    struct Picture {
        sf::RenderTexture texture;
        sf::Vector2u size;    // the part of the texture it covers
        sf::Vector2i offset;  // the picture's corner from the text's whole-pixel position
    };

    const Layout& LayoutOf(const sf::Font& font, const sf::String& text, unsigned size, bool bold);
    void BuildVertices(const Layout& layout, int radius, const sf::Color& fill, const sf::Color& outline,
                       const Placement& p);
    Picture* Render(const PictureKey& key, const sf::Transform& toPixels, sf::Vector2f whole,
                    const sf::Texture& glyphs);

    std::map<Key, Layout> mLayouts;
    sf::VertexArray mVertices{sf::Triangles};
    // A text drawn again soon (by the next frame) among the last texts drawn without a
    // picture gets one.
    static constexpr std::size_t kRecentKeys = 64;
    KeptPictures<PictureKey, Picture> mPictures{kKeptPictures, kRecentKeys};
    unsigned mPictureRenders = 0;
};

}  // namespace KE
