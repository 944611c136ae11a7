// The hand-written shaders: each compiles, takes every parameter the game sets, and gives
// the values the game relies on, measured on real pixels drawn through Mesa.
#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/ShaderAsset.h"
#include "render/WindowCopy.h"
#include "ui/MenuMain.h"

namespace {


std::string ShaderFile(const std::string& name) { return std::string(TALYMAR_SHADER_SOURCE) + "/" + name; }

// Collects what SFML reports on its error stream while alive (missing uniforms, compile logs).
class ErrorCapture {
public:
    ErrorCapture() : mPrevious(sf::err().rdbuf(mText.rdbuf())) {}
    ~ErrorCapture() { sf::err().rdbuf(mPrevious); }
    std::string Text() const { return mText.str(); }

private:
    std::stringstream mText;
    std::streambuf* mPrevious;
};

// Loads a shader the way the asset loader does: fragment stage only, then the current
// texture as "texture" and the screen-texture size as "screen".
std::unique_ptr<sf::Shader> LoadShader(const std::string& name, sf::Vector2u screen) {
    auto shader = std::make_unique<sf::Shader>();
    ErrorCapture errors;
    if (!shader->loadFromFile(ShaderFile(name), sf::Shader::Fragment)) {
        ADD_FAILURE() << name << " does not compile:\n" << errors.Text();
        return nullptr;
    }
    shader->setUniform("texture", sf::Shader::CurrentTexture);
    shader->setUniform("screen", sf::Glsl::Vec2(screen));
    return shader;
}

// A picture in which nearly every pixel differs from its neighbours, so any shift, flip or
// scale shows.
sf::Image Pattern(unsigned w, unsigned h) {
    sf::Image image;
    image.create(w, h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            image.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 7 + y), static_cast<sf::Uint8>(y * 5 + 3),
                                           static_cast<sf::Uint8>((x + y) * 3 + 40)));
    return image;
}

sf::Image Checker(unsigned w, unsigned h, unsigned square) {
    sf::Image image;
    image.create(w, h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            image.setPixel(x, y, ((x / square + y / square) % 2) ? sf::Color(250, 250, 250) : sf::Color(10, 10, 10));
    return image;
}

// A sprite image with varied colours and alpha, including fully transparent texels.
sf::Image SpriteImage() {
    sf::Image image;
    image.create(48, 48);
    for (unsigned y = 0; y < 48; ++y)
        for (unsigned x = 0; x < 48; ++x) {
            const sf::Uint8 alpha = x < 8 ? 0 : static_cast<sf::Uint8>(std::min(255u, 60 + x * 5));
            image.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 5), static_cast<sf::Uint8>(y * 5),
                                           static_cast<sf::Uint8>(200 - x - y), alpha));
        }
    return image;
}

int Diff(sf::Uint8 a, sf::Uint8 b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)); }

// Largest per-channel difference between two images of one size.
int MaxDifference(const sf::Image& a, const sf::Image& b) {
    int worst = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x) {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            worst = std::max({worst, Diff(p.r, q.r), Diff(p.g, q.g), Diff(p.b, q.b), Diff(p.a, q.a)});
        }
    return worst;
}

// The picture of a window of `window` size held in a screen texture of `screen` size, laid
// out as a window copy lays it out: in the rows from the texture's GL origin. A render
// texture keeps its rows bottom-up like a window, so the picture goes to its bottom.
std::unique_ptr<sf::RenderTexture> ScreenCopy(const sf::Image& picture, sf::Vector2u screen) {
    auto copy = std::make_unique<sf::RenderTexture>();
    EXPECT_TRUE(copy->create(screen.x, screen.y));
    copy->clear(sf::Color(255, 0, 255));
    sf::Texture texture;
    texture.loadFromImage(picture);
    sf::Sprite sprite(texture);
    sprite.setPosition(0.f, static_cast<float>(screen.y - picture.getSize().y));
    copy->draw(sprite, sf::RenderStates(sf::BlendNone));
    copy->display();
    return copy;
}

// The core's screen pass into a target of the window's size: a sprite of the whole screen
// texture at (0, 0), drawn through the shader.
sf::Image ScreenPass(const sf::Texture& screen, sf::Vector2u window, sf::Shader& shader) {
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(window.x, window.y));
    target.clear(sf::Color(0, 255, 0));
    shader.setUniform("screen", sf::Glsl::Vec2(screen.getSize()));
    target.draw(sf::Sprite(screen), &shader);
    target.display();
    return target.getTexture().copyToImage();
}

// A sprite drawn at (0, 0) into a target of its size without blending, so the pixels are the
// shader's output itself.
sf::Image DrawSprite(const sf::Texture& texture, sf::Color colour, sf::Shader* shader) {
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(texture.getSize().x, texture.getSize().y));
    target.clear(sf::Color(0, 0, 0, 0));
    sf::Sprite sprite(texture);
    sprite.setColor(colour);
    sf::RenderStates states(sf::BlendNone);
    states.shader = shader;
    target.draw(sprite, states);
    target.display();
    return target.getTexture().copyToImage();
}

// The glow renderer's quad: an empty 1500-pixel texture under the ball shader, scaled by
// radius / 120, drawn additively.
void DrawGlow(sf::RenderTarget& target, sf::Shader& shader, const sf::Texture& quadTexture, sf::Vector2f at,
              float radius, sf::Glsl::Vec3 colour, sf::Vector2f stretch = {1.f, 1.f}, float rotation = 0.f) {
    shader.setUniform("screen", sf::Glsl::Vec2(1500.f, 1500.f));
    shader.setUniform("ci", colour);
    sf::Sprite quad(quadTexture);
    quad.setOrigin(750.f, 750.f);
    quad.setPosition(at);
    quad.setRotation(rotation);
    quad.setScale(stretch.x * radius / 120.f, stretch.y * radius / 120.f);
    sf::RenderStates states(sf::BlendAdd);
    states.shader = &shader;
    target.draw(quad, states);
}

int Brightest(sf::Color c) { return std::max({c.r, c.g, c.b}); }

class ShaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A context must exist before asking about shader support.
        sf::RenderTexture context;
        ASSERT_TRUE(context.create(4, 4));
        ASSERT_TRUE(sf::Shader::isAvailable()) << "no GLSL on this display";
    }
};

// ---------------------------------------------------------------------------------------
// Every file compiles and has every parameter the game sets as a live uniform: SFML only
// warns about a parameter the shader lacks, and the effect then silently stays dead.

enum class Kind { Float, Vec2, Vec3, Sampler };
struct Uniform {
    const char* name;
    Kind kind;
};
struct ShaderUse {
    const char* file;
    std::vector<Uniform> uniforms;
};

std::ostream& operator<<(std::ostream& out, const ShaderUse& use) { return out << use.file; }

class ShaderParameters : public ShaderTest, public ::testing::WithParamInterface<ShaderUse> {};

TEST_P(ShaderParameters, CompilesAndTakesEveryParameterTheGameSets) {
    const ShaderUse& use = GetParam();
    sf::Texture glowTexture;
    ASSERT_TRUE(glowTexture.create(16, 16));

    ErrorCapture errors;
    sf::Shader shader;
    std::ifstream file(ShaderFile(use.file), std::ios::binary);
    std::ostringstream source;
    source << file.rdbuf();
    ASSERT_TRUE(shader.loadFromMemory(source.str(), sf::Shader::Fragment)) << errors.Text();
    // The asset loader's rule: the drawn texture is bound where the shader declares it.
    if (KE::ShaderAsset::SamplesDrawnTexture(source.str())) shader.setUniform("texture", sf::Shader::CurrentTexture);
    shader.setUniform("screen", sf::Glsl::Vec2(1600.f, 900.f));
    for (const Uniform& u : use.uniforms) {
        switch (u.kind) {
            case Kind::Float: shader.setUniform(u.name, 0.5f); break;
            case Kind::Vec2: shader.setUniform(u.name, sf::Glsl::Vec2(10.f, 20.f)); break;
            case Kind::Vec3: shader.setUniform(u.name, sf::Glsl::Vec3(1.f, 2.f, 3.f)); break;
            case Kind::Sampler: shader.setUniform(u.name, glowTexture); break;
        }
    }
    EXPECT_EQ(errors.Text(), "") << use.file << " lacks a parameter the game sets";
}

INSTANTIATE_TEST_SUITE_P(
    AllShaders, ShaderParameters,
    ::testing::Values(ShaderUse{"fade.fx", {{"phase", Kind::Float}, {"flipHeight", Kind::Float}}},
                      ShaderUse{"glare.fx", {{"phase", Kind::Float}, {"stage", Kind::Float}, {"scale", Kind::Float}}},
                      ShaderUse{"whiter.fx", {{"phase", Kind::Float}}},
                      ShaderUse{"shockwave.fx",
                                {{"time", Kind::Float},
                                 {"center", Kind::Vec2},
                                 {"shockParams", Kind::Vec3},
                                 {"flipHeight", Kind::Float}}},
                      ShaderUse{"partialfade.fx", {{"phase", Kind::Float}}},
                      ShaderUse{"spotlight.fx",
                                {{"glowTex", Kind::Sampler},
                                 {"targetDim", Kind::Vec2},
                                 {"offset", Kind::Vec2},
                                 {"alpha", Kind::Float}}},
                      ShaderUse{"spriteball.fx",
                                {{"radius", Kind::Float}, {"position", Kind::Vec2}, {"ci", Kind::Vec3}}}));

// ---------------------------------------------------------------------------------------
// Full-screen passes sample the window copy at the fragment's own position: at rest they
// give back the picture pixel for pixel, also when the screen texture is larger than the
// window; the fade (and the darkening, the same file) scales it by its phase.

struct PassCase {
    const char* file;
    std::function<void(sf::Shader&)> set;
    float factor;  // expected output = picture x factor
    sf::Vector2u window;
    sf::Vector2u screen;
};

std::ostream& operator<<(std::ostream& out, const PassCase& c) {
    return out << c.file << " x" << c.factor << " window " << c.window.x << "x" << c.window.y << " screen "
               << c.screen.x << "x" << c.screen.y;
}

class ScreenPassValues : public ShaderTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ScreenPassValues, ScalesThePictureInPlace) {
    const PassCase& c = GetParam();
    const sf::Image picture = Pattern(c.window.x, c.window.y);
    auto copy = ScreenCopy(picture, c.screen);
    auto shader = LoadShader(c.file, c.screen);
    ASSERT_TRUE(shader);
    c.set(*shader);
    const sf::Image result = ScreenPass(copy->getTexture(), c.window, *shader);

    int worst = 0;
    for (unsigned y = 0; y < c.window.y; ++y)
        for (unsigned x = 0; x < c.window.x; ++x) {
            const sf::Color in = picture.getPixel(x, y), out = result.getPixel(x, y);
            const auto expect = [&](sf::Uint8 v) { return static_cast<int>(std::lround(v * c.factor)); };
            worst = std::max({worst, std::abs(out.r - expect(in.r)), std::abs(out.g - expect(in.g)),
                              std::abs(out.b - expect(in.b))});
            ASSERT_EQ(out.a, 255) << "at " << x << "," << y;
        }
    EXPECT_LE(worst, 1);
}

const sf::Vector2u kSmallWindow(320, 180);
const std::function<void(sf::Shader&)> Phase(float phase) {
    return [phase](sf::Shader& s) { s.setUniform("phase", phase); };
}
const std::function<void(sf::Shader&)> kQuietWave = [](sf::Shader& s) {
    s.setUniform("center", sf::Glsl::Vec2(100.f, 100.f));
    s.setUniform("time", 0.1f);
    s.setUniform("shockParams", sf::Glsl::Vec3(10.f, 0.f, 0.07f));
};

INSTANTIATE_TEST_SUITE_P(
    Passes, ScreenPassValues,
    ::testing::Values(PassCase{"fade.fx", Phase(1.f), 1.f, kSmallWindow, kSmallWindow},
                      PassCase{"fade.fx", Phase(1.f), 1.f, kSmallWindow, {400, 225}},
                      PassCase{"fade.fx", Phase(0.75f), 0.75f, kSmallWindow, {400, 225}},
                      PassCase{"fade.fx", Phase(0.5f), 0.5f, kSmallWindow, kSmallWindow},
                      PassCase{"fade.fx", Phase(0.5f), 0.5f, kSmallWindow, {400, 225}},
                      PassCase{"fade.fx", Phase(0.f), 0.f, kSmallWindow, {400, 225}},
                      PassCase{"glare.fx", Phase(0.f), 1.f, kSmallWindow, {400, 225}},
                      PassCase{"shockwave.fx", kQuietWave, 1.f, kSmallWindow, {400, 225}}));

TEST_F(ShaderTest, GlareBloomsAroundBrightPartsAndFadesWithItsPhase) {
    const sf::Vector2u size(200, 120);
    sf::Image picture;
    picture.create(size.x, size.y, sf::Color(20, 20, 30));
    for (unsigned y = 56; y < 64; ++y)
        for (unsigned x = 96; x < 104; ++x)
            picture.setPixel(x, y, sf::Color::White);
    auto copy = ScreenCopy(picture, size);
    auto glare = LoadShader("glare.fx", size);
    ASSERT_TRUE(glare);

    // The mean brightness of a band 4 to 16 pixels around the square.
    const auto around = [&](const sf::Image& image) {
        double sum = 0;
        int count = 0;
        for (unsigned y = 40; y < 80; ++y)
            for (unsigned x = 80; x < 120; ++x)
                if (x < 92 || x >= 108 || y < 52 || y >= 68) {
                    sum += Brightest(image.getPixel(x, y));
                    ++count;
                }
        return sum / count;
    };
    std::vector<double> halo;
    for (float phase : {1.f, 0.5f, 0.f}) {
        glare->setUniform("phase", phase);
        halo.push_back(around(ScreenPass(copy->getTexture(), size, *glare)));
    }
    const double dark = 30;
    EXPECT_GT(halo[0], halo[1]);
    EXPECT_GT(halo[1], dark + 8) << "no halo around a white square at phase 0.5";
    EXPECT_EQ(halo[2], dark) << "glare at phase 0 changes the picture";
}

// ---------------------------------------------------------------------------------------
// The real path: the window copied into a screen texture of max(window, logical) size, either
// upright by sf::Texture::update(window) or upside down by the fast blit, and drawn back as a
// sprite through the logical view.

struct WindowCase {
    sf::Vector2u window;
    sf::Vector2u logical;
    bool fastCopy = false;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) {
    return out << "window " << c.window.x << "x" << c.window.y << " logical " << c.logical.x << "x" << c.logical.y
               << (c.fastCopy ? " fast copy" : "");
}

class WindowPass : public ShaderTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        const WindowCase& c = GetParam();
        mScreen = {std::max(c.window.x, c.logical.x), std::max(c.window.y, c.logical.y)};
        mWindow.create(sf::VideoMode(c.window.x, c.window.y), "shader test", sf::Style::None);
        // A new window may open partly off the desktop, where its pixels are undefined.
        const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        mWindow.setPosition(sf::Vector2i((static_cast<int>(desktop.width) - static_cast<int>(c.window.x)) / 2,
                                         (static_cast<int>(desktop.height) - static_cast<int>(c.window.y)) / 2));
        sf::Event event;
        while (mWindow.pollEvent(event)) {
        }
        ASSERT_TRUE(mWindow.setActive(true));
        ASSERT_TRUE(mCopy.Create(mScreen.x, mScreen.y));
        mCopy.mUseBlit = c.fastCopy;
    }

    // Draws the picture 1:1 into the window and returns what the window holds.
    sf::Image Show(const sf::Image& picture) {
        sf::Texture texture;
        texture.loadFromImage(picture);
        mWindow.setView(mWindow.getDefaultView());
        mWindow.clear();
        mWindow.draw(sf::Sprite(texture), sf::RenderStates(sf::BlendNone));
        return Capture();
    }

    // The core's screen pass through the logical view.
    sf::Image Pass(sf::Shader& shader) {
        const WindowCase& c = GetParam();
        mCopy.Take(mWindow, true);
        EXPECT_EQ(mCopy.Mirrored(), c.fastCopy) << "the copy was not taken the way the case asks";
        mWindow.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(c.logical.x),
                                               static_cast<float>(c.logical.y))));
        shader.setUniform("screen", sf::Glsl::Vec2(mScreen));
        shader.setUniform("flipHeight", mCopy.FlipHeight());
        mWindow.draw(sf::Sprite(mCopy.Texture()), &shader);
        return Capture();
    }

    sf::Image Capture() {
        sf::Texture grab;
        EXPECT_TRUE(grab.create(mWindow.getSize().x, mWindow.getSize().y));
        grab.update(mWindow);
        return grab.copyToImage();
    }

    sf::RenderWindow mWindow;
    KE::WindowCopy mCopy;
    sf::Vector2u mScreen;
};

TEST_P(WindowPass, FadeAtRestGivesBackTheWindowPixelForPixel) {
    const WindowCase& c = GetParam();
    const sf::Image shown = Show(Pattern(c.window.x, c.window.y));
    auto fade = LoadShader("fade.fx", mScreen);
    ASSERT_TRUE(fade);
    fade->setUniform("phase", 1.f);
    EXPECT_EQ(MaxDifference(Pass(*fade), shown), 0);
}

TEST_P(WindowPass, DarkenAtHalfHalvesTheWindow) {
    const WindowCase& c = GetParam();
    const sf::Image shown = Show(Pattern(c.window.x, c.window.y));
    auto darken = LoadShader("fade.fx", mScreen);
    ASSERT_TRUE(darken);
    darken->setUniform("phase", 0.5f);
    const sf::Image result = Pass(*darken);
    int worst = 0;
    for (unsigned y = 0; y < c.window.y; ++y)
        for (unsigned x = 0; x < c.window.x; ++x) {
            const sf::Color in = shown.getPixel(x, y), out = result.getPixel(x, y);
            worst = std::max({worst, std::abs(out.r * 2 - in.r), std::abs(out.g * 2 - in.g),
                              std::abs(out.b * 2 - in.b)});
        }
    EXPECT_LE(worst, 2);
}

// The wave's centre is in window pixels from the top of the screen texture; the ring must
// bend the picture around that point and leave everything off the ring untouched (a flipped
// y would bend the mirror image instead).
TEST_P(WindowPass, ShockwaveBendsARingAroundItsCentre) {
    const WindowCase& c = GetParam();
    const sf::Image shown = Show(Checker(c.window.x, c.window.y, 3));
    auto wave = LoadShader("shockwave.fx", mScreen);
    ASSERT_TRUE(wave);

    const sf::Vector2f point(170.f, 100.f);  // in the window, from its top-left corner
    const float radius = 80.f;
    const float time = radius / mScreen.x;
    const float width = 0.07f;
    const float halfWidth = 0.5f * width * mScreen.x;
    wave->setUniform("center", sf::Glsl::Vec2(point.x, point.y + (mScreen.y - c.window.y)));
    wave->setUniform("time", time);
    wave->setUniform("shockParams", sf::Glsl::Vec3(10.f, 3.f, width));
    const sf::Image result = Pass(*wave);

    int ringPixels = 0, ringChanged = 0, outsideChanged = 0;
    for (unsigned y = 0; y < c.window.y; ++y)
        for (unsigned x = 0; x < c.window.x; ++x) {
            const float d = std::hypot(x + 0.5f - point.x, y + 0.5f - point.y);
            const bool changed = shown.getPixel(x, y) != result.getPixel(x, y);
            if (std::abs(d - radius) < halfWidth * 0.3f) {
                ++ringPixels;
                ringChanged += changed;
            } else if (std::abs(d - radius) > halfWidth + 2.f) {
                outsideChanged += changed;
            }
        }
    EXPECT_GT(ringChanged, ringPixels / 3) << "the ring hardly bends the picture";
    EXPECT_EQ(outsideChanged, 0) << "pixels off the ring changed";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowPass,
                         ::testing::Values(WindowCase{{640, 360}, {800, 450}},  // screen texture larger than the window
                                           WindowCase{{800, 450}, {800, 450}},
                                           WindowCase{{960, 540}, {800, 450}},  // window larger than the view
                                           WindowCase{{640, 360}, {800, 450}, true},
                                           WindowCase{{800, 450}, {800, 450}, true},
                                           WindowCase{{960, 540}, {800, 450}, true}));

// ---------------------------------------------------------------------------------------
// The white flash on sprites.

struct WhiterCase {
    float phase;
    sf::Uint8 alpha;  // of the sprite colour
    float white;      // expected share of white in the result
};

std::ostream& operator<<(std::ostream& out, const WhiterCase& c) {
    return out << "phase " << c.phase << " alpha " << static_cast<int>(c.alpha);
}

class WhiterValues : public ShaderTest, public ::testing::WithParamInterface<WhiterCase> {};

TEST_P(WhiterValues, MixesTowardsWhiteAndKeepsAlpha) {
    const WhiterCase& c = GetParam();
    sf::Texture texture;
    texture.loadFromImage(SpriteImage());
    const sf::Color colour(255, 255, 255, c.alpha);
    const sf::Image plain = DrawSprite(texture, colour, nullptr);
    auto whiter = LoadShader("whiter.fx", {1600, 900});
    ASSERT_TRUE(whiter);
    whiter->setUniform("phase", c.phase);
    const sf::Image flashed = DrawSprite(texture, colour, whiter.get());

    int worst = 0;
    for (unsigned y = 0; y < 48; ++y)
        for (unsigned x = 0; x < 48; ++x) {
            const sf::Color p = plain.getPixel(x, y), f = flashed.getPixel(x, y);
            const auto expect = [&](sf::Uint8 v) { return static_cast<int>(std::lround(v + (255 - v) * c.white)); };
            worst = std::max({worst, std::abs(f.r - expect(p.r)), std::abs(f.g - expect(p.g)),
                              std::abs(f.b - expect(p.b)), Diff(f.a, p.a)});
        }
    EXPECT_LE(worst, 1);
}

INSTANTIATE_TEST_SUITE_P(Phases, WhiterValues,
                         ::testing::Values(WhiterCase{0.f, 255, 0.f}, WhiterCase{0.f, 128, 0.f},
                                           WhiterCase{0.5f, 255, 0.5f}, WhiterCase{1.f, 255, 1.f},
                                           WhiterCase{1.f, 128, 1.f}, WhiterCase{1.6f, 255, 1.f}));

// ---------------------------------------------------------------------------------------
// The charge indicator fills from the bottom.

TEST_F(ShaderTest, PartialFadeFillsTheSpriteFromTheBottom) {
    sf::Image image;
    image.create(40, 80, sf::Color(90, 200, 250, 255));
    sf::Texture texture;
    texture.loadFromImage(image);
    const sf::Image plain = DrawSprite(texture, sf::Color::White, nullptr);
    auto partial = LoadShader("partialfade.fx", {1600, 900});
    ASSERT_TRUE(partial);
    const auto at = [&](float phase) {
        partial->setUniform("phase", phase);
        return DrawSprite(texture, sf::Color::White, partial.get());
    };
    const auto dim = [&](sf::Color c) {
        return Brightest(c) * 2 < Brightest(plain.getPixel(0, 0)) && c.a < 255;
    };

    EXPECT_EQ(MaxDifference(at(1.f), plain), 0) << "not complete at 1";

    const sf::Image empty = at(0.f);
    for (unsigned y = 0; y < 80; ++y)
        EXPECT_TRUE(dim(empty.getPixel(20, y))) << "row " << y << " is not dim at 0";

    const sf::Image half = at(0.5f);
    for (unsigned y = 0; y < 80; ++y) {
        const sf::Color c = half.getPixel(20, y);
        if (y >= 60) {
            EXPECT_EQ(c, plain.getPixel(20, y)) << "row " << y << " (bottom) is not filled at 0.5";
        } else if (y < 20) {
            EXPECT_TRUE(dim(c)) << "row " << y << " (top) is filled at 0.5";
        }
    }
}

// ---------------------------------------------------------------------------------------
// The title spotlight.

TEST_F(ShaderTest, SpotlightBrightensWhereTheGlowIsAndFollowsItsOffset) {
    sf::Image grey;
    grey.create(300, 100, sf::Color(120, 120, 120, 255));
    sf::Texture title;
    title.loadFromImage(grey);
    sf::Image blob;
    blob.create(64, 64, sf::Color::Transparent);
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x) {
            const float d = std::hypot(x + 0.5f - 32.f, y + 0.5f - 32.f) / 32.f;
            blob.setPixel(x, y, sf::Color(255, 255, 255, static_cast<sf::Uint8>(255 * std::max(0.f, 1.f - d))));
        }
    sf::Texture glow;
    glow.loadFromImage(blob);
    glow.setSmooth(true);

    auto spotlight = LoadShader("spotlight.fx", {1600, 900});
    ASSERT_TRUE(spotlight);
    spotlight->setUniform("glowTex", glow);
    spotlight->setUniform("targetDim", sf::Glsl::Vec2(300.f, 100.f));
    spotlight->setUniform("alpha", 1.f);

    spotlight->setUniform("offset", sf::Glsl::Vec2(60.f, 50.f));
    const sf::Image left = DrawSprite(title, sf::Color::White, spotlight.get());
    spotlight->setUniform("offset", sf::Glsl::Vec2(240.f, 50.f));
    const sf::Image right = DrawSprite(title, sf::Color::White, spotlight.get());
    EXPECT_GT(Brightest(left.getPixel(60, 50)), Brightest(left.getPixel(240, 50)) + 30);
    EXPECT_GT(Brightest(right.getPixel(240, 50)), Brightest(right.getPixel(60, 50)) + 30);
    EXPECT_EQ(left.getPixel(60, 50).a, 255);

    spotlight->setUniform("alpha", 0.5f);
    const sf::Image faded = DrawSprite(title, sf::Color::White, spotlight.get());
    EXPECT_NEAR(faded.getPixel(150, 50).a, 128, 1);
    spotlight->setUniform("alpha", 0.f);
    EXPECT_EQ(DrawSprite(title, sf::Color::White, spotlight.get()).getPixel(150, 50).a, 0);
}

// The title is drawn through the shader only over the columns the light can reach: the
// picture must be the whole shader draw's, with the light off the title on either side,
// inside it, half over an edge, faded, and under the menu's scaled view.
TEST_F(ShaderTest, SpotlitTitleDrawnInPiecesLooksAsTheWholeShaderDraw) {
    sf::Texture title, orb;
    ASSERT_TRUE(title.loadFromFile(TALYMAR_DATA_SOURCE "/menulogo.png"));
    ASSERT_TRUE(orb.loadFromFile(TALYMAR_DATA_SOURCE "/gloworb.png"));
    title.setSmooth(true);
    auto spotlight = LoadShader("spotlight.fx", {1600, 900});
    ASSERT_TRUE(spotlight);
    const sf::Vector2f size(title.getSize());
    spotlight->setUniform("glowTex", orb);
    spotlight->setUniform("targetDim", sf::Glsl::Vec2(size));
    spotlight->setUniform("alpha", 1.f);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1280, 720));
    target.setView(sf::View(sf::FloatRect(0, 0, 1600, 900)));
    sf::Sprite logo(title);
    logo.setOrigin(size / 2.f);
    logo.setPosition(800.f, 265.f);
    logo.setScale(0.9f, 0.9f);
    float spotX = 0.f;
    const auto frame = [&](bool pieces) {
        target.clear(sf::Color(20, 30, 60));
        if (pieces)
            KE::MenuMain::DrawSpotlit(target, logo, *spotlight, spotX, size.y);
        else
            target.draw(logo, sf::RenderStates(spotlight.get()));
        target.display();
        return target.getTexture().copyToImage();
    };
    for (const float x : {-900.f, 0.f, 200.f, 650.f, 1250.f, 1500.f, 2640.f}) {
        for (const sf::Uint8 fade : {sf::Uint8(255), sf::Uint8(140)}) {
            spotX = x;
            spotlight->setUniform("offset", sf::Glsl::Vec2(x, 130.f));
            logo.setColor(sf::Color(255, 255, 255, fade));
            const sf::Image whole = frame(false), split = frame(true);
            EXPECT_LE(MaxDifference(whole, split), 1) << "light at " << x << ", fade " << int(fade);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The glow renderer's light ball.

struct GlowCase {
    sf::Glsl::Vec3 ci;
};

std::ostream& operator<<(std::ostream& out, const GlowCase& c) {
    return out << "ci (" << c.ci.x << ", " << c.ci.y << ", " << c.ci.z << ")";
}

class GlowTest : public ShaderTest, public ::testing::WithParamInterface<GlowCase> {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        ASSERT_TRUE(mQuad.create(1500, 1500));
        mShader = LoadShader("spriteball.fx", {1600, 900});
        ASSERT_TRUE(mShader);
        mShader->setUniform("radius", 3000.f);
        mShader->setUniform("position", sf::Glsl::Vec2(750.f, 750.f));
    }
    sf::Texture mQuad;
    std::unique_ptr<sf::Shader> mShader;
};

// Additive quads must end dark: any light left at the border shows as a square.
TEST_P(GlowTest, IsBrightInTheMiddleAndBlackAtTheQuadBorder) {
    const sf::Glsl::Vec3 ci = GetParam().ci;
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(400, 400));
    target.clear(sf::Color::Black);
    DrawGlow(target, *mShader, mQuad, {200.f, 200.f}, 32.f, ci);  // quad 400 x 400 = the target
    target.display();
    const sf::Image image = target.getTexture().copyToImage();

    for (unsigned i = 0; i < 400; ++i)
        for (const sf::Vector2u p : {sf::Vector2u(i, 0), sf::Vector2u(i, 399), sf::Vector2u(0, i), sf::Vector2u(399, i)})
            ASSERT_EQ(image.getPixel(p.x, p.y), sf::Color::Black) << "light at the quad border " << p.x << "," << p.y;

    const sf::Color centre = image.getPixel(200, 200);
    const auto atLeast = [](float channel) { return std::min(255, static_cast<int>(channel * 255.f * 0.9f)); };
    EXPECT_GE(centre.r, atLeast(ci.x));
    EXPECT_GE(centre.g, atLeast(ci.y));
    EXPECT_GE(centre.b, atLeast(ci.z));

    // Steep: halfway from the centre to the border only a trace of light is left.
    const float peak = std::max({ci.x, ci.y, ci.z});
    EXPECT_LE(Brightest(image.getPixel(300, 200)), std::max(4, static_cast<int>(peak * 255.f * 0.05f)));
    // And it falls steadily outwards.
    for (unsigned x = 201; x < 399; ++x)
        ASSERT_LE(Brightest(image.getPixel(x, 200)), Brightest(image.getPixel(x - 1, 200))) << "at x " << x;
}

INSTANTIATE_TEST_SUITE_P(Colours, GlowTest,
                         ::testing::Values(GlowCase{{1.f, 0.5f, 0.25f}}, GlowCase{{0.2f, 0.4f, 0.7f}},
                                           GlowCase{{0.52203387f, 8.84f, 0.2f}}));  // the over-bright burst

// The light is placed from the quad's own texture coordinates, so it follows the quad when it
// is moved, stretched and turned.
TEST_P(GlowTest, FollowsAMovedStretchedAndTurnedQuad) {
    const sf::Glsl::Vec3 ci = GetParam().ci;
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(600, 400));
    target.clear(sf::Color::Black);
    const sf::Vector2f at(300.f, 200.f);
    const float rotation = 30.f;
    const sf::Vector2f stretch(2.f, 0.8f);
    DrawGlow(target, *mShader, mQuad, at, 16.f, ci, stretch, rotation);  // quad 400 x 160 before turning
    target.display();
    const sf::Image image = target.getTexture().copyToImage();

    // The light's centre of mass is where the quad was put.
    double sum = 0, sumX = 0, sumY = 0;
    for (unsigned y = 0; y < 400; ++y)
        for (unsigned x = 0; x < 600; ++x) {
            const sf::Color c = image.getPixel(x, y);
            const double w = c.r + c.g + c.b;
            sum += w;
            sumX += w * (x + 0.5);
            sumY += w * (y + 0.5);
        }
    ASSERT_GT(sum, 0.0);
    EXPECT_NEAR(sumX / sum, at.x, 1.0);
    EXPECT_NEAR(sumY / sum, at.y, 1.0);

    // Points just inside the turned quad's border are dark.
    const float halfW = 200.f - 2.f, halfH = 80.f - 2.f;
    const float a = rotation * 3.14159265f / 180.f;
    const sf::Vector2f ax(std::cos(a), std::sin(a)), ay(-std::sin(a), std::cos(a));
    for (float t = -1.f; t <= 1.f; t += 0.125f)
        for (const sf::Vector2f local : {sf::Vector2f(t * halfW, -halfH), sf::Vector2f(t * halfW, halfH),
                                         sf::Vector2f(-halfW, t * halfH), sf::Vector2f(halfW, t * halfH)}) {
            const sf::Vector2f p = at + ax * local.x + ay * local.y;
            EXPECT_EQ(image.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)), sf::Color::Black)
                << "light near the quad border at " << p.x << "," << p.y;
        }
}

}  // namespace
