#include "render/GlarePass.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "render/OpaqueDraw.h"

namespace KE {

namespace {
// The window's picture, lifted a little by the blast, plus the bloom. "flipHeight" is the
// window's height when the copy's rows run top first (0 otherwise): both reads then look up
// the mirrored row, the bloom's too, since it was made from that copy.
const char* const kCompose = R"(#version 120
uniform sampler2D texture;
uniform vec2 screen;
uniform float phase;
uniform float scale;
uniform sampler2D bloom;
uniform vec2 bloomSize;
uniform float flipHeight;
void main()
{
    float g = clamp(phase, 0.0, 1.0);
    vec2 at = gl_FragCoord.xy;
    if (flipHeight > 0.0)
        at.y = flipHeight - at.y;
    vec3 picture = texture2D(texture, at / screen).rgb;
    vec3 glow = texture2D(bloom, at / (bloomSize * max(scale, 1.0))).rgb;
    vec3 lifted = picture + (picture * 0.15 + vec3(0.02, 0.025, 0.035)) * g;
    gl_FragColor = vec4(g <= 0.0 ? picture : lifted + glow, 1.0);
}
)";
}  // namespace

bool GlarePass::Init() {
    mReady = sf::Shader::isAvailable() && mCompose.loadFromMemory(kCompose, sf::Shader::Fragment);
    return mReady;
}

bool GlarePass::Apply(sf::RenderWindow& window, WindowCopy& windowCopy, sf::Shader& glare, float phase) {
    if (!mReady) return false;
    const sf::Vector2u size = window.getSize();
    const sf::Vector2u bloomSize((size.x + kDivisor - 1) / kDivisor, (size.y + kDivisor - 1) / kDivisor);
    if (bloomSize.x == 0 || bloomSize.y == 0) return false;
    if (mBloom.getSize() != bloomSize) {
        if (!mBloom.create(bloomSize.x, bloomSize.y)) return false;
        mBloom.setSmooth(true);
    }
    windowCopy.Take(window, true);
    const sf::Texture& copy = windowCopy.Texture();

    glare.setUniform("phase", phase);
    glare.setUniform("scale", static_cast<float>(kDivisor));
    glare.setUniform("stage", 1.0f);
    sf::Sprite cover(copy);
    cover.setScale(static_cast<float>(bloomSize.x) / static_cast<float>(copy.getSize().x),
                   static_cast<float>(bloomSize.y) / static_cast<float>(copy.getSize().y));
    mBloom.setView(mBloom.getDefaultView());
    OpaqueDraw::Draw(mBloom, cover, sf::RenderStates(sf::BlendNone, sf::Transform::Identity, nullptr, &glare));
    mBloom.display();

    mCompose.setUniform("texture", sf::Shader::CurrentTexture);
    mCompose.setUniform("screen",
                        sf::Glsl::Vec2(static_cast<float>(copy.getSize().x), static_cast<float>(copy.getSize().y)));
    mCompose.setUniform("phase", phase);
    mCompose.setUniform("scale", static_cast<float>(kDivisor));
    mCompose.setUniform("bloom", mBloom.getTexture());
    mCompose.setUniform("bloomSize",
                        sf::Glsl::Vec2(static_cast<float>(bloomSize.x), static_cast<float>(bloomSize.y)));
    mCompose.setUniform("flipHeight", windowCopy.FlipHeight());
    // The copy drawn over the window from its top-left; the program reads it by the pixel's place.
    const sf::View view = window.getView();
    window.setView(window.getDefaultView());
    OpaqueDraw::Draw(window, sf::Sprite(copy), sf::RenderStates(&mCompose));
    window.setView(view);
    return true;
}

}  // namespace KE
