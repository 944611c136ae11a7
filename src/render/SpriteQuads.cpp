/*
 * Turns a sprite into six vertices already moved by its transform and appends them to the caller's
 * list, leaving what the list held before untouched.
 */
#include "render/SpriteQuads.h"

#include <SFML/Graphics/Sprite.hpp>

namespace KE {

void SpriteQuads::Append(std::vector<sf::Vertex>& triangles, const sf::Sprite& sprite, sf::Color color) {
    const sf::IntRect rect = sprite.getTextureRect();
    const float w = static_cast<float>(rect.width), h = static_cast<float>(rect.height);
    const float u = static_cast<float>(rect.left), v = static_cast<float>(rect.top);
    const sf::Transform& t = sprite.getTransform();
    const sf::Vertex corners[4] = {
        sf::Vertex(t.transformPoint(0.0f, 0.0f), color, sf::Vector2f(u, v)),
        sf::Vertex(t.transformPoint(w, 0.0f), color, sf::Vector2f(u + w, v)),
        sf::Vertex(t.transformPoint(0.0f, h), color, sf::Vector2f(u, v + h)),
        sf::Vertex(t.transformPoint(w, h), color, sf::Vector2f(u + w, v + h)),
    };
    // Corners 1 and 2, top right and bottom left, form the shared diagonal: 0-1-2 and 2-1-3
    // together fill the quad.
    for (int k : {0, 1, 2, 2, 1, 3}) triangles.push_back(corners[k]);
}

}  // namespace KE
