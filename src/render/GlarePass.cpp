#include "render/GlarePass.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Context.hpp>
#include <string>

#include "render/OpaqueDraw.h"

namespace KE {

namespace {
// The window's picture, lifted a little by the blast, plus the bloom. "flipHeight" is the
// window's height when the copy's rows run top first (0 otherwise): both reads then look up
// the mirrored row, the bloom's too, since it was made from that copy. The picture comes from
// the first part of the program: a read of the copy, or of the window's own pixel.
const char* const kComposeMain = R"(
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
    vec3 picture = pictureAt(at);
    vec3 glow = texture2D(bloom, at / (bloomSize * max(scale, 1.0))).rgb;
    vec3 lifted = picture + (picture * 0.15 + vec3(0.02, 0.025, 0.035)) * g;
    gl_FragColor = vec4(g <= 0.0 ? picture : lifted + glow, 1.0);
}
)";
const char* const kPictureFromCopy = R"(#version 120
uniform sampler2D texture;
uniform vec2 screen;
vec3 pictureAt(vec2 at) { return texture2D(texture, at / screen).rgb; }
)";
// Where the driver lets a program read its own target: a software renderer has that pixel at
// hand already, while a texture read costs about as much as the rest of the program.
const char* const kPictureInPlace = R"(#version 120
#extension GL_EXT_shader_framebuffer_fetch : require
vec3 pictureAt(vec2 at) { return gl_LastFragData[0].rgb; }
)";
}  // namespace

bool GlarePass::Init() {
    mReady = sf::Shader::isAvailable() &&
             mCompose.loadFromMemory(std::string(kPictureFromCopy) + kComposeMain, sf::Shader::Fragment);
    // Without the extension the copy is read.
    mInPlaceReady = mReady && sf::Context::isExtensionAvailable("GL_EXT_shader_framebuffer_fetch") &&
                    mComposeInPlace.loadFromMemory(std::string(kPictureInPlace) + kComposeMain, sf::Shader::Fragment);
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

    const bool inPlace = mInPlaceReady && mReadInPlace;
    sf::Shader& compose = inPlace ? mComposeInPlace : mCompose;
    if (!inPlace) {
        mCompose.setUniform("texture", sf::Shader::CurrentTexture);
        mCompose.setUniform("screen",
                            sf::Glsl::Vec2(static_cast<float>(copy.getSize().x), static_cast<float>(copy.getSize().y)));
    }
    compose.setUniform("phase", phase);
    compose.setUniform("scale", static_cast<float>(kDivisor));
    compose.setUniform("bloom", mBloom.getTexture());
    compose.setUniform("bloomSize", sf::Glsl::Vec2(static_cast<float>(bloomSize.x), static_cast<float>(bloomSize.y)));
    compose.setUniform("flipHeight", windowCopy.FlipHeight());
    // The copy drawn over the window from its top-left; the program reads it (or the window's
    // own pixel) by the pixel's place. The in-place program binds no texture of the copy: the
    // same rectangle as an untextured quad.
    const sf::View view = window.getView();
    window.setView(window.getDefaultView());
    if (inPlace) {
        const float w = static_cast<float>(copy.getSize().x), h = static_cast<float>(copy.getSize().y);
        const sf::Vertex quad[4] = {sf::Vertex({0.0f, 0.0f}), sf::Vertex({w, 0.0f}), sf::Vertex({0.0f, h}),
                                    sf::Vertex({w, h})};
        OpaqueDraw::Draw(window, quad, 4, sf::TriangleStrip, sf::RenderStates(&compose));
    } else {
        OpaqueDraw::Draw(window, sf::Sprite(copy), sf::RenderStates(&compose));
    }
    window.setView(view);
    return true;
}

}  // namespace KE
