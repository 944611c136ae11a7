#include "render/OpaqueDraw.h"

#include <SFML/OpenGL.hpp>

namespace KE {

namespace {

template <typename DrawCall>
void WithoutBlending(sf::RenderTarget& target, sf::RenderStates& states, DrawCall draw) {
    states.blendMode = sf::BlendNone;
    // The switch applies to the target's own context, so that one must be current first. SFML
    // sets the blend factors on draw but never touches the switch again once a target is set
    // up, so it stays off for this one draw and is turned back on for everything after it.
    if (!target.setActive(true)) {
        draw();
        return;
    }
    glDisable(GL_BLEND);
    draw();
    glEnable(GL_BLEND);
}

}  // namespace

void OpaqueDraw::Draw(sf::RenderTarget& target, const sf::Drawable& drawable, sf::RenderStates states) {
    WithoutBlending(target, states, [&] { target.draw(drawable, states); });
}

void OpaqueDraw::Draw(sf::RenderTarget& target, const sf::Vertex* vertices, std::size_t count, sf::PrimitiveType type,
                      sf::RenderStates states) {
    WithoutBlending(target, states, [&] { target.draw(vertices, count, type, states); });
}

}  // namespace KE
