#pragma once
#include <SFML/Graphics/Shader.hpp>
#include <memory>

namespace KE {

// A fragment shader that only reads the bound texture at the vertex's texture coordinate. A
// software renderer runs it some 10-15 % faster than the fixed pipeline's texture-times-colour
// for the same picture, so large copies and layers that carry no tint go through it. Made on
// first use (a graphics context must exist); null where shaders are unavailable, and the caller
// then draws without one, for the same pixels.
class TextureReadShader {
public:
    const sf::Shader* Get();

private:
    std::unique_ptr<sf::Shader> mShader;
    bool mTried = false;
};

}  // namespace KE
