#pragma once
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <cstddef>

namespace KE {

// Draws something that replaces what lies under it (a kept background, a full-window pass
// whose shader writes opaque pixels) with blending switched off, not merely set to
// "one, zero". SFML keeps blending on for every draw, and a software renderer then still reads
// and mixes every pixel; with blending off, Mesa's llvmpipe copies a full-window picture about
// a fifth faster. The picture is the same either way.
class OpaqueDraw {
public:
    static void Draw(sf::RenderTarget& target, const sf::Drawable& drawable,
                     sf::RenderStates states = sf::RenderStates::Default);
    static void Draw(sf::RenderTarget& target, const sf::Vertex* vertices, std::size_t count,
                     sf::PrimitiveType type, sf::RenderStates states = sf::RenderStates::Default);
};

}  // namespace KE
