#include "render/GlarePass.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>
#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cmath>
#include <string>

#include "render/OpaqueDraw.h"

namespace KE {

namespace {
// The window's picture, lifted a little by the blast, plus the bloom. "flipHeight" is the
// window's height when the copy's rows run top first (0 otherwise): both reads then look up
// the mirrored row, the bloom's too, since it was made from that copy. The picture comes from
// the first part of the program: a read of the copy, or of the window's own pixel. Over the
// parts of the window where the bloom is black the same program is run without its read.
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
#ifdef WITHOUT_BLOOM
    vec3 glow = vec3(0.0);
#else
    vec3 glow = texture2D(bloom, at / (bloomSize * max(scale, 1.0))).rgb;
#endif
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
const char* const kWithoutBloom = "#define WITHOUT_BLOOM\n";

// Mesa's software renderers, whose pictures lie in the process's own memory: reading one back
// costs a copy there, where a graphics chip would first have to finish the frame's work so far.
bool RendersOnTheCpu() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string name(renderer);
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}
}  // namespace

bool GlarePass::Init() {
    mReady = sf::Shader::isAvailable() &&
             mCompose.loadFromMemory(std::string(kPictureFromCopy) + kComposeMain, sf::Shader::Fragment);
    // Without the extension the copy is read.
    mReadBackIsCheap = RendersOnTheCpu();
    mInPlaceReady = mReady && sf::Context::isExtensionAvailable("GL_EXT_shader_framebuffer_fetch") &&
                    mComposeInPlace.loadFromMemory(std::string(kPictureInPlace) + kComposeMain, sf::Shader::Fragment) &&
                    mLiftInPlace.loadFromMemory(std::string(kPictureInPlace) + kWithoutBloom + kComposeMain,
                                                sf::Shader::Fragment);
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
    // The lift alone reads neither the bloom nor the copy: the blast's phase is all it takes.
    if (inPlace) mLiftInPlace.setUniform("phase", phase);
    // The copy drawn over the window from its top-left; the program reads it (or the window's
    // own pixel) by the pixel's place. The in-place programs bind no texture of the copy: the
    // same rectangle as untextured quads, split by where the bloom is black.
    const sf::View view = window.getView();
    window.setView(window.getDefaultView());
    mLastDarkTiles = 0;
    if (inPlace) {
        SplitByBloom(size, windowCopy.FlipHeight());
        if (!mLitQuads.empty())
            OpaqueDraw::Draw(window, mLitQuads.data(), mLitQuads.size(), sf::Triangles, sf::RenderStates(&compose));
        if (!mDarkQuads.empty())
            OpaqueDraw::Draw(window, mDarkQuads.data(), mDarkQuads.size(), sf::Triangles,
                             sf::RenderStates(&mLiftInPlace));
    } else {
        OpaqueDraw::Draw(window, sf::Sprite(copy), sf::RenderStates(&compose));
    }
    window.setView(view);
    return true;
}

void GlarePass::SplitByBloom(sf::Vector2u window, float flipHeight) {
    mLitQuads.clear();
    mDarkQuads.clear();
    const sf::Vector2u bloomSize = mBloom.getSize();
    // The image's rows run top first; the program reads the bloom by its rows from the bottom.
    const sf::Image bloom = mSplitDark && mReadBackIsCheap ? mBloom.getTexture().copyToImage() : sf::Image();
    const bool read = bloom.getSize() == bloomSize;
    const sf::Uint8* pixels = read ? bloom.getPixelsPtr() : nullptr;
    const auto blackRows = [&](int x0, int x1, int y0, int y1) {
        // Rows y0..y1 counted from the bottom, columns x0..x1, clamped as the filter clamps.
        x0 = std::clamp(x0, 0, static_cast<int>(bloomSize.x) - 1);
        x1 = std::clamp(x1, 0, static_cast<int>(bloomSize.x) - 1);
        y0 = std::clamp(y0, 0, static_cast<int>(bloomSize.y) - 1);
        y1 = std::clamp(y1, 0, static_cast<int>(bloomSize.y) - 1);
        for (int y = y0; y <= y1; ++y) {
            const sf::Uint8* row = pixels + (static_cast<std::size_t>(bloomSize.y - 1 - static_cast<unsigned>(y)) *
                                                 bloomSize.x + static_cast<std::size_t>(x0)) * 4;
            for (int x = x0; x <= x1; ++x, row += 4)
                if (row[0] | row[1] | row[2]) return false;
        }
        return true;
    };
    // The bloom texel a window pixel's filtered read starts from (it also takes the next one),
    // for a place `at` in the program's coordinates (a pixel's middle).
    const float divisor = static_cast<float>(kDivisor);
    const auto first = [divisor](float at) { return static_cast<int>(std::floor(at / divisor - 0.5f)); };
    const int tile = static_cast<int>(kDarkTile);
    const int width = static_cast<int>(window.x), height = static_cast<int>(window.y);
    for (int top = 0; top < height; top += tile) {
        const int bottom = std::min(top + tile, height);
        // Rows from the window's bottom, as the program sees them, and the rows it reads.
        const float lowest = static_cast<float>(height - bottom) + 0.5f;
        const float highest = static_cast<float>(height - top) - 0.5f;
        float readLow = lowest, readHigh = highest;
        if (flipHeight > 0.0f) {
            readLow = flipHeight - highest;
            readHigh = flipHeight - lowest;
        }
        const float y0 = static_cast<float>(top), y1 = static_cast<float>(bottom);
        // A run of tiles alike goes out as one rectangle, to the lift alone when dark.
        const auto addRun = [&](int left, int end, bool isDark) {
            std::vector<sf::Vertex>& quads = isDark ? mDarkQuads : mLitQuads;
            const float x0 = static_cast<float>(left), x1 = static_cast<float>(end);
            for (const sf::Vector2f corner : {sf::Vector2f(x0, y0), sf::Vector2f(x1, y0), sf::Vector2f(x0, y1),
                                              sf::Vector2f(x0, y1), sf::Vector2f(x1, y0), sf::Vector2f(x1, y1)})
                quads.emplace_back(corner);
            if (isDark) mLastDarkTiles += static_cast<unsigned>((end - left + tile - 1) / tile);
        };
        int runStart = 0;
        bool runDark = false;
        for (int left = 0; left < width; left += tile) {
            const int right = std::min(left + tile, width);
            const bool isDark = read && blackRows(first(static_cast<float>(left) + 0.5f),
                                                  first(static_cast<float>(right) - 0.5f) + 1, first(readLow),
                                                  first(readHigh) + 1);
            if (left > 0 && isDark != runDark) {
                addRun(runStart, left, runDark);
                runStart = left;
            }
            runDark = isDark;
        }
        addRun(runStart, width, runDark);
    }
}

}  // namespace KE
