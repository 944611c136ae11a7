#pragma once
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <vector>

namespace sf {
class Sprite;
}

namespace KE {

// Sprites of one texture gathered into one draw: each becomes two triangles placed on the
// processor by the sprite's own transform, so a list of them draws in a single call, in the
// order they were added, as the sprites drawn one by one would.
class SpriteQuads {
public:
    // Adds the sprite's quad (its texture rectangle, placed by its transform) in `color`.
    static void Append(std::vector<sf::Vertex>& triangles, const sf::Sprite& sprite, sf::Color color);
};

}  // namespace KE
