/*
 * Renders the effects of seven fragment shaders into labelled cells of a PageBuilder, using one
 * test scene and a few sprites. LoadResources gathers the pictures or paints replacements,
 * DrawScene composes them, RenderScreenTexture turns the scene into a texture and ScreenPass sends
 * that through a full-screen shader. Those passes are rendered at once, so one shader object can
 * serve many cells with its uniforms changed in between. Sprite cells are drawn later, when their
 * page is written, so each parameter set has its own shader object, and AddShaderPages finishes
 * the pages before its locals go away.
 */
#include "ShaderPages.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace ContactSheet {
namespace {

using TexturePtr = std::shared_ptr<sf::Texture>;
using TargetPtr = std::shared_ptr<sf::RenderTexture>;

// DrawScene places everything in these units, and other window sizes are reached by a transform.
// The cell size below is 0.36 of it in both directions (576 / 1600 and 324 / 900), so shrunk
// pictures keep their shape.
const sf::Vector2u kLogical(1600, 900);
constexpr unsigned kCellW = 576;
constexpr unsigned kCellH = 324;
constexpr float kPi = 3.14159265f;

std::string Fixed(float value, int decimals = 2) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

// Returns null both for a missing file and for one SFML cannot decode, so the caller treats the
// two alike. The existence test comes first, which spares a merely absent image SFML's load error
// on the console.
TexturePtr LoadOptional(const std::string& dataDir, const std::string& name) {
    auto texture = std::make_shared<sf::Texture>();
    sf::Image image;
    const std::string path = dataDir + "/" + name;
    if (!boost::filesystem::exists(path) || !image.loadFromFile(path))
        return nullptr;
    texture->loadFromImage(image);
    texture->setSmooth(true);
    return texture;
}

// A texture made by a painter, for images the data folder does not have yet.
TexturePtr Paint(unsigned w, unsigned h, const std::function<void(sf::RenderTexture&)>& paint) {
    sf::RenderTexture target;
    if (!target.create(w, h))
        throw std::runtime_error("cannot create a render texture");
    target.clear(sf::Color::Transparent);
    paint(target);
    target.display();
    // The render target ends with this call, so the pixels are copied into a texture of their own.
    // display() has to come before the copy, because it brings the drawing into the target's
    // texture.
    auto texture = std::make_shared<sf::Texture>(target.getTexture());
    texture->setSmooth(true);
    return texture;
}

// White throughout, with the shape held in alpha alone: nearly opaque in the middle, falling to
// zero at the circle that touches the image's edges.
TexturePtr RadialBlob(unsigned size) {
    sf::Image image;
    image.create(size, size, sf::Color::Transparent);
    const float half = size * 0.5f;
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x) {
            // The half-pixel shift measures from pixel centres, which keeps the blob symmetrical.
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            // Pixels beyond the circle must be cut to 0 explicitly: in a corner d is about 1.41, 1
            // - d * d is about -1, and squaring would turn that back into full opacity. Inside, d
            // = 0.5 gives 0.75 squared, 0.5625, stored as alpha 143.
            const float a = d >= 1.f ? 0.f : std::pow(1.f - d * d, 2.f);
            image.setPixel(x, y, sf::Color(255, 255, 255, static_cast<sf::Uint8>(a * 255.f)));
        }
    auto texture = std::make_shared<sf::Texture>();
    texture->loadFromImage(image);
    texture->setSmooth(true);
    return texture;
}

// A circle for the stand-in pictures, with an optional outline drawn inside its edge.
void DrawDisc(sf::RenderTarget& target, float radius, float x, float y, sf::Color fill,
              sf::Color outline = sf::Color::Transparent, float outlineThickness = 0.f,
              std::size_t points = 30) {
    sf::CircleShape disc(radius, points);
    disc.setPosition(x, y);
    disc.setFillColor(fill);
    disc.setOutlineColor(outline);
    disc.setOutlineThickness(outlineThickness);
    target.draw(disc);
}

// Pictures shared by the scene and the sprite cells, with the frame to cut where an image may be a
// sheet. After LoadResources only background can be null; DrawScene tests for that, while the
// other pictures are dereferenced without a test.
struct Resources {
    TexturePtr background, ship, boss, basic, charge, logo, pauseTitle, glowOrb;
    sf::IntRect shipFrame{0, 0, 120, 120};
    sf::IntRect bossFrame{0, 0, 300, 300};
    sf::IntRect basicFrame{0, 0, 50, 50};
};

Resources LoadResources(const std::string& dataDir, const sf::Font& font) {
    Resources r;
    r.background = LoadOptional(dataDir, "background.png");
    r.ship = LoadOptional(dataDir, "pacman.png");
    r.boss = LoadOptional(dataDir, "enemy_boss1.png");
    r.basic = LoadOptional(dataDir, "enemy_basic.png");
    r.charge = LoadOptional(dataDir, "player_charge.png");
    r.logo = LoadOptional(dataDir, "menulogo.png");
    r.pauseTitle = LoadOptional(dataDir, "paused.png");
    r.glowOrb = LoadOptional(dataDir, "gloworb.png");

    if (!r.ship)
        r.ship = Paint(120, 120, [](sf::RenderTexture& t) {
            sf::ConvexShape hull(3);
            hull.setPoint(0, {110, 60});
            hull.setPoint(1, {15, 18});
            hull.setPoint(2, {15, 102});
            hull.setFillColor(sf::Color(60, 200, 235));
            hull.setOutlineColor(sf::Color(216, 251, 255));
            hull.setOutlineThickness(-4);
            t.draw(hull);
            DrawDisc(t, 14, 40, 46, sf::Color(20, 40, 70));
        });
    if (!r.boss)
        r.boss = Paint(300, 300, [](sf::RenderTexture& t) {
            DrawDisc(t, 120, 30, 30, sf::Color(70, 40, 50), sf::Color(230, 70, 60), -8, 8);
            DrawDisc(t, 30, 120, 120, sf::Color(255, 120, 60));
        });
    if (!r.basic)
        r.basic = Paint(50, 50, [](sf::RenderTexture& t) { DrawDisc(t, 20, 5, 5, sf::Color(150, 30, 40)); });
    if (!r.charge)
        r.charge = Paint(64, 64, [](sf::RenderTexture& t) {
            DrawDisc(t, 28, 4, 4, sf::Color(40, 160, 230), sf::Color(220, 250, 255), -4);
        });
    // The lambda can hold the font by reference because Paint calls it before returning.
    if (!r.logo)
        r.logo = Paint(1300, 406, [&font](sf::RenderTexture& t) {
            sf::Text text("TALYMAR", font, 190);
            text.setFillColor(sf::Color(95, 232, 255));
            text.setOutlineColor(sf::Color(10, 30, 50));
            text.setOutlineThickness(6);
            const sf::FloatRect b = text.getLocalBounds();
            // Text bounds need not start at (0, 0), so left and top are taken off along with half
            // the size. That puts the middle of the visible letters on (650, 203), the centre of
            // the 1300 by 406 picture.
            text.setPosition(650 - b.left - b.width / 2, 203 - b.top - b.height / 2);
            t.draw(text);
        });
    if (!r.pauseTitle)
        r.pauseTitle = Paint(600, 150, [&font](sf::RenderTexture& t) {
            sf::Text text("PAUSED", font, 110);
            text.setFillColor(sf::Color(230, 240, 255));
            const sf::FloatRect b = text.getLocalBounds();
            text.setPosition(300 - b.left - b.width / 2, 75 - b.top - b.height / 2);
            t.draw(text);
        });
    if (!r.glowOrb)
        r.glowOrb = RadialBlob(256);
    for (TexturePtr* t : {&r.ship, &r.boss, &r.basic})
        (*t)->setSmooth(true);
    // Frames of the sheets, when the real sheets are there.
    if (r.ship->getSize().x < 120)
        r.shipFrame = sf::IntRect(0, 0, r.ship->getSize().x, r.ship->getSize().y);
    if (r.boss->getSize().x < 300)
        r.bossFrame = sf::IntRect(0, 0, r.boss->getSize().x, r.boss->getSize().y);
    return r;
}

// Sets the two inputs common to all the shaders. CurrentTexture makes SFML supply whatever texture
// is being drawn. screen starts at the logical size, and ScreenPass and GlowPainter::Draw
// overwrite it with the size they work in.
std::unique_ptr<sf::Shader> LoadShader(const std::string& dataDir, const std::string& name) {
    auto shader = std::make_unique<sf::Shader>();
    if (!shader->loadFromFile(dataDir + "/" + name, sf::Shader::Fragment))
        throw std::runtime_error("shader " + name + " is missing or does not compile");
    shader->setUniform("texture", sf::Shader::CurrentTexture);
    shader->setUniform("screen", sf::Glsl::Vec2(kLogical));
    return shader;
}

// The glow quad the game draws every light ball with: an empty 1500-pixel texture under
// the ball shader, scaled by radius / 120 and drawn additively.
class GlowPainter {
public:
    // Keeps a reference, so the shader must outlive the painter. radius and position are set once,
    // with the position at the quad's middle; Draw varies size and place through the sprite's
    // transform instead.
    explicit GlowPainter(sf::Shader& shader) : mShader(shader) {
        mQuad.create(1500, 1500);
        mShader.setUniform("radius", 3000.f);
        mShader.setUniform("position", sf::Glsl::Vec2(750.f, 750.f));
    }
    // Takes states by value and replaces only the blend mode and the shader, so a caller's
    // transform still applies.
    void Draw(sf::RenderTarget& target, float x, float y, float radius, sf::Glsl::Vec3 colour,
              float stretchX = 1.f, float stretchY = 1.f, float rotation = 0.f,
              sf::RenderStates states = sf::RenderStates::Default) {
        mShader.setUniform("screen", sf::Glsl::Vec2(1500.f, 1500.f));
        mShader.setUniform("ci", colour);
        sf::Sprite quad(mQuad);
        quad.setOrigin(750.f, 750.f);
        quad.setPosition(x, y);
        quad.setRotation(rotation);
        // The quad's side is 12.5 times the radius (1500 / 120): 40 gives 500 pixels and 120 the
        // full 1500. The stretch acts before the rotation, so stretchX runs along the turned
        // direction.
        quad.setScale(stretchX * radius / 120.f, stretchY * radius / 120.f);
        // Adds to what is already there, so drawing order matters against solid sprites but not
        // between overlapping glows.
        states.blendMode = sf::BlendAdd;
        states.shader = &mShader;
        target.draw(quad, states);
    }

private:
    sf::Shader& mShader;
    sf::Texture mQuad;
};

// A game-like frame at the logical size: background, ships, lights, text and a faint grid
// that shows every distortion.
void DrawScene(sf::RenderTarget& target, const sf::Transform& place, const Resources& r,
               const sf::Font& font, GlowPainter& glows) {
    // Everything below is drawn in logical units through this transform, so one set of coordinates
    // serves every window size.
    sf::RenderStates states(place);
    if (r.background) {
        sf::Sprite bg(*r.background);
        // A factor of 5/6 brings 1920 pixels to 1600 units. An image 1200 high becomes 1000, and
        // the -50 offset then hides 50 units above and 50 below the frame.
        bg.setScale(0.8333333f, 0.8333333f);
        bg.setPosition(0.f, -50.f);
        target.draw(bg, states);
    } else {
        sf::VertexArray sky(sf::Quads, 4);
        sky[0] = sf::Vertex({0, 0}, sf::Color(5, 7, 15));
        sky[1] = sf::Vertex({1600, 0}, sf::Color(5, 7, 15));
        sky[2] = sf::Vertex({1600, 900}, sf::Color(11, 20, 38));
        sky[3] = sf::Vertex({0, 900}, sf::Color(11, 20, 38));
        target.draw(sky, states);
    }
    // sf::Lines takes vertices in pairs, so each turn appends both ends of one line. The loops
    // include the far edges, which makes 33 vertical and 19 horizontal lines.
    sf::VertexArray grid(sf::Lines);
    for (int x = 0; x <= 1600; x += 50) {
        grid.append(sf::Vertex({static_cast<float>(x), 0}, sf::Color(120, 140, 200, 45)));
        grid.append(sf::Vertex({static_cast<float>(x), 900}, sf::Color(120, 140, 200, 45)));
    }
    for (int y = 0; y <= 900; y += 50) {
        grid.append(sf::Vertex({0, static_cast<float>(y)}, sf::Color(120, 140, 200, 45)));
        grid.append(sf::Vertex({1600, static_cast<float>(y)}, sf::Color(120, 140, 200, 45)));
    }
    target.draw(grid, states);

    sf::Sprite boss(*r.boss, r.bossFrame);
    // With the origin at the frame's middle, the position names the centre and the rotation turns
    // the sprite on the spot. The other sprites here do the same.
    boss.setOrigin(r.bossFrame.width / 2.f, r.bossFrame.height / 2.f);
    boss.setPosition(1150, 330);
    boss.setRotation(160);
    target.draw(boss, states);
    for (int i = 0; i < 5; ++i) {
        sf::Sprite basic(*r.basic, r.basicFrame);
        basic.setOrigin(r.basicFrame.width / 2.f, r.basicFrame.height / 2.f);
        basic.setPosition(760.f + i * 70.f, 640.f + (i % 2) * 40.f);
        basic.setRotation(200);
        target.draw(basic, states);
    }
    // Laser shots between ship and boss.
    for (int i = 0; i < 6; ++i)
        glows.Draw(target, 520.f + i * 95.f, 430.f - i * 18.f, 14.f, {0.4f, 0.9f, 1.f}, 3.f, 0.6f, -11.f, states);
    // Drawn after the shots because the first shot's quad is 525 units long (14 * 12.5 * 3) and
    // reaches back over the ship. The glow that follows at the same point then brightens the ship.
    sf::Sprite ship(*r.ship, r.shipFrame);
    ship.setOrigin(r.shipFrame.width / 2.f, r.shipFrame.height / 2.f);
    ship.setPosition(400, 450);
    // The same -11 degrees as the shots, whose centres move 95 right and 18 up per step, an angle
    // of about 10.7 degrees.
    ship.setRotation(-11);
    target.draw(ship, states);
    glows.Draw(target, 400, 450, 60, {0.31f, 0.25f, 0.f}, 1, 1, 0, states);
    glows.Draw(target, 1100, 520, 240, {0.7f, 0.5f, 0.2f}, 1, 1, 0, states);
    glows.Draw(target, 300, 760, 90, {0.2f, 0.4f, 0.7f}, 1, 1, 0, states);

    // The title and bars come after the lights, so the glows do not tint them.
    sf::Text title("WAVE 42", font, 46);
    title.setFillColor(sf::Color::White);
    title.setOutlineColor(sf::Color::Black);
    title.setOutlineThickness(3);
    title.setPosition(700, 40);
    target.draw(title, states);
    sf::RectangleShape bar({580, 26});
    bar.setPosition(510, 830);
    bar.setFillColor(sf::Color(255, 234, 0));
    target.draw(bar, states);
    sf::RectangleShape bossBar({580, 26});
    bossBar.setPosition(510, 115);
    bossBar.setFillColor(sf::Color(255, 10, 10));
    target.draw(bossBar, states);
}

// The picture the window would hold, as a texture of screenSize with the window's
// pixels where a window copy puts them: at the texture's GL origin, which for a render
// texture is its bottom-left corner.
TargetPtr RenderScreenTexture(sf::Vector2u screenSize, sf::Vector2u window, const Resources& r,
                              const sf::Font& font, GlowPainter& glows) {
    auto screen = std::make_shared<sf::RenderTexture>();
    if (!screen->create(screenSize.x, screenSize.y))
        throw std::runtime_error("cannot create the screen texture");
    screen->clear(sf::Color::Black);
    sf::Transform place;
    // The height difference pushes the window's picture down to the bottom edge: 1280 by 720 in a
    // 1600 by 900 texture is moved down 180 and scaled by 0.8. ShockWave::Set repeats this
    // mapping, so the two must change together.
    place.translate(0.f, static_cast<float>(screenSize.y) - window.y);
    place.scale(window.x / 1600.f, window.y / 900.f);
    DrawScene(*screen, place, r, font, glows);
    screen->display();
    return screen;
}

// The core's screen pass: a sprite of the whole screen texture drawn over a window of the
// given size through the shader.
TargetPtr ScreenPass(const sf::Texture& screen, sf::Vector2u window, sf::Shader& shader) {
    auto out = std::make_shared<sf::RenderTexture>();
    if (!out->create(window.x, window.y))
        throw std::runtime_error("cannot create a window-sized target");
    // Set on every pass because the texture can be larger than the window; the size given is the
    // texture's, not the target's.
    shader.setUniform("screen", sf::Glsl::Vec2(screen.getSize()));
    // Any part the sprite leaves uncovered stays magenta and stands out in the cell.
    out->clear(sf::Color::Magenta);
    sf::Sprite sprite(screen);
    // The view is 1600 by 900 units whatever the window, so a 1600 by 900 texture exactly fills a
    // 1280 by 720 target.
    out->setView(sf::View(sf::FloatRect(0, 0, 1600, 900)));
    out->draw(sprite, &shader);
    out->display();
    out->setSmooth(true);
    // Must follow display(): the smaller levels are made from the finished pixels, and a later
    // display() would invalidate them. They smooth the picture when Shrink draws it well below its
    // own size.
    out->generateMipmap();
    return out;
}

// A target cleared to black, for pictures composed off screen.
TargetPtr BlankTarget(unsigned w, unsigned h) {
    // Returned without display(): callers draw into it first and must call display() before a cell
    // uses its texture.
    auto target = std::make_shared<sf::RenderTexture>();
    if (!target->create(w, h))
        throw std::runtime_error("cannot create a render texture");
    target->clear(sf::Color::Black);
    return target;
}

// Lets a picture that is not a sheet go through spriteCell as a single frame.
sf::IntRect Whole(const sf::Texture& texture) {
    const sf::Vector2u size = texture.getSize();
    return sf::IntRect(0, 0, size.x, size.y);
}

// The painter holds its own share of the target, so the picture survives until the page is written
// even when the caller passed a temporary. Width and height are scaled separately, so proportions
// other than the target's stretch the picture.
CellPainter Shrink(const TargetPtr& target, unsigned w = kCellW, unsigned h = kCellH) {
    return [target, w, h](sf::RenderTarget& page, sf::RenderStates states) {
        sf::Sprite sprite(target->getTexture());
        const sf::Vector2u size = target->getSize();
        sprite.setScale(static_cast<float>(w) / size.x, static_cast<float>(h) / size.y);
        page.draw(sprite, states);
    };
}

// A 1:1 piece of a rendered window around a point given in logical units.
CellPainter Crop(const TargetPtr& target, sf::Vector2f centre, unsigned w = kCellW, unsigned h = kCellH) {
    return [target, centre, w, h](sf::RenderTarget& page, sf::RenderStates states) {
        const sf::Vector2u size = target->getSize();
        const float k = size.x / 1600.f;
        // The rectangle is not clamped. In a 1600 by 900 target k is 1 and the centre (900, 420)
        // cuts from (612, 258); with the default cell, a centre nearer than 288 pixels to a side
        // or 162 to the top or bottom would reach outside the picture.
        const int left = static_cast<int>(centre.x * k - w / 2.f);
        const int top = static_cast<int>(centre.y * k - h / 2.f);
        sf::Sprite sprite(target->getTexture(), sf::IntRect(left, top, static_cast<int>(w), static_cast<int>(h)));
        page.draw(sprite, states);
    };
}

// The position is in logical units, and strength is kept at 100 times the constructor's value
// until Set divides it again. The number of steps taken is the wave's age.
struct ShockWave {
    float x, y, time = 0.f, strength, speed;
    ShockWave(float px, float py, float s, float v) : x(px), y(py), strength(s * 100.f), speed(v) {}
    void Step() {
        // Time closes 1/300 of its distance to 1.5 per step, times speed, so it slows as it grows:
        // at speed 1 it is 0.005 after one step and about 0.00998 after two.
        time += (1.5f - time) / 300.f * speed;
        // Strength heads for -0.5 rather than 0, so it reaches zero in a finite number of steps
        // and the clamp holds it there. A start of 400 gives 383.98, then 368.60, and 0 after
        // about 164 steps. Speed plays no part here.
        strength = std::max(strength + (-0.5f - strength) / 25.f, 0.f);
    }
    void Advance(int steps) {
        for (int i = 0; i < steps; ++i)
            Step();
    }
    // Leaves the wave unchanged, so it can be set for several windows at the same age. The centre
    // matches RenderScreenTexture, counted from the top: (400, 450) becomes (320, 540) at 1280 and
    // (480, 540) at 1920. Other widths keep the logical values, and the 180 holds only for a
    // 720-high window in a 900-high texture.
    void Set(sf::Shader& shader, unsigned windowWidth) const {
        float k = 1.f;
        sf::Vector2f centre(x, y);
        if (windowWidth == 1280) {
            centre = {x * 0.8f, y * 0.8f + 180.f};
            k = 0.5f;
        } else if (windowWidth == 1920) {
            centre = {x * 1.2f, y * 1.2f};
        }
        shader.setUniform("center", sf::Glsl::Vec2(centre));
        shader.setUniform("time", time * k);
        // The middle value is the amp of the labels: strength 400 gives 6 at k = 1. At 1280 both
        // it and the time are halved.
        shader.setUniform("shockParams", sf::Glsl::Vec3(10.f, strength / 100.f * 1.5f * k, 0.07f));
    }
};

}  // namespace

void AddShaderPages(PageBuilder& pages, const std::string& dataDir, const sf::Font& font) {
    if (!sf::Shader::isAvailable())
        throw std::runtime_error("shaders are not available on this display");
    // All seven load up front, so a shader that does not compile stops the tool at once.
    std::map<std::string, std::unique_ptr<sf::Shader>> shaders;
    for (const char* name : {"fade.fx", "glare.fx", "whiter.fx", "shockwave.fx", "partialfade.fx",
                             "spotlight.fx", "spriteball.fx"})
        shaders[name] = LoadShader(dataDir, name);
    // The map is not changed after this point and each shader stays at its own address, so these
    // references last to the end of the function.
    sf::Shader& fade = *shaders["fade.fx"];
    sf::Shader& glare = *shaders["glare.fx"];
    sf::Shader& shock = *shaders["shockwave.fx"];
    GlowPainter glows(*shaders["spriteball.fx"]);

    const Resources r = LoadResources(dataDir, font);
    // Rendered once and reused by all passes at the logical size. picture points into this target,
    // which therefore has to live as long as picture is used.
    const TargetPtr screen = RenderScreenTexture(kLogical, kLogical, r, font, glows);
    const sf::Texture& picture = screen->getTexture();

    // Full-screen passes.
    fade.setUniform("phase", 1.f);
    pages.Add("fade / darken  phase 1.00 (the test picture)", kCellW, kCellH, Shrink(ScreenPass(picture, kLogical, fade)));
    // The uniform is set before each ScreenPass, which renders at once; cells already added keep
    // their own finished pictures.
    for (float phase : {0.75f, 0.5f, 0.f}) {
        fade.setUniform("phase", phase);
        pages.Add("fade / darken  phase " + Fixed(phase), kCellW, kCellH, Shrink(ScreenPass(picture, kLogical, fade)));
    }
    fade.setUniform("phase", 1.f);
    pages.BreakRow();
    for (float phase : {1.f, 0.7f, 0.35f, 0.1f}) {
        glare.setUniform("phase", phase);
        pages.Add("glare  phase " + Fixed(phase), kCellW, kCellH, Shrink(ScreenPass(picture, kLogical, glare)));
    }
    for (float phase : {0.f, 1.f}) {
        glare.setUniform("phase", phase);
        pages.Add("glare  phase " + Fixed(phase) + " 1:1", kCellW, kCellH,
                  Crop(ScreenPass(picture, kLogical, glare), {900.f, 420.f}));
    }
    pages.BreakRow();
    {
        // A nova-sized wave (strength 4, speed 1) at the ship, seen at several ages.
        ShockWave wave(400, 450, 4.f, 1.f);
        int step = 0;
        for (int shown : {2, 12, 30, 60}) {
            // shown counts steps from the start, so only the difference is advanced: 2, 10, 18 and
            // 30 steps. The list must stay in rising order, as a wave cannot go back.
            wave.Advance(shown - step);
            step = shown;
            wave.Set(shock, 1600);
            // One pass feeds both cells, and each painter shares ownership of the result.
            const TargetPtr result = ScreenPass(picture, kLogical, shock);
            const std::string label = "shockwave 4/1 step " + std::to_string(shown) + " time " +
                                      Fixed(wave.time, 3) + " amp " + Fixed(wave.strength / 100.f * 1.5f);
            pages.Add(label, kCellW, kCellH, Shrink(result));
            pages.Add(label + " 1:1", kCellW, kCellH, Crop(result, {400.f, 450.f}));
        }
    }
    pages.BreakRow();
    {
        // A slow, strong wave (boss landing: strength 3, speed 0.3) and a mini-nova pop.
        ShockWave slow(1150, 330, 3.f, 0.3f);
        // The low speed slows time only; strength falls at the same rate as in the other waves.
        slow.Advance(25);
        slow.Set(shock, 1600);
        pages.Add("shockwave 3 / 0.3 at the boss, step 25", kCellW, kCellH, Shrink(ScreenPass(picture, kLogical, shock)));
        ShockWave pop(1100, 520, 0.7f, 1.f);
        pop.Advance(8);
        pop.Set(shock, 1600);
        pages.Add("shockwave 0.7 / 1 (mini nova), step 8", kCellW, kCellH, Shrink(ScreenPass(picture, kLogical, shock)));

        // Other window sizes: the copy sits in a bigger texture, the centre is mapped.
        ShockWave mapped(400, 450, 4.f, 1.f);
        // Advanced once before the loop, so both windows show the wave at the same age.
        mapped.Advance(12);
        for (sf::Vector2u window : {sf::Vector2u(1280, 720), sf::Vector2u(1920, 1080)}) {
            // Takes the larger of window and logical size on each axis: 1280 by 720 gives 1600 by
            // 900, and 1920 by 1080 stays as it is.
            const sf::Vector2u screenSize(std::max(window.x, kLogical.x), std::max(window.y, kLogical.y));
            const TargetPtr copy = RenderScreenTexture(screenSize, window, r, font, glows);
            mapped.Set(shock, window.x);
            pages.Add("shockwave, " + std::to_string(window.x) + "x" + std::to_string(window.y) +
                          " window, screen " + std::to_string(screenSize.x) + "x" + std::to_string(screenSize.y),
                      kCellW, kCellH, Shrink(ScreenPass(copy->getTexture(), window, shock)));
        }
    }
    pages.BreakRow();

    // Glows: the game's light balls over the test picture and alone.
    {
        const TargetPtr lit = BlankTarget(kLogical.x, kLogical.y);
        // Explosion: the big flash, five streaks and five sparks.
        const float ex = 500, ey = 450;
        glows.Draw(*lit, ex, ey, 530, {0.7f, 0.5f, 0.2f});
        for (int i = 0; i < 5; ++i) {
            // The angles are 40, 111, 182, 253 and 324 degrees. Each streak is stretched 8 to 14.8
            // times along its angle, and its spark lies 40 units out in the same direction.
            const float a = 40.f + i * 71.f;
            glows.Draw(*lit, ex, ey, 5, {0.3f, 0.4f, 0.7f}, 8.f + i * 1.7f, 0.7f, a);
            glows.Draw(*lit, ex + 40.f * std::cos(a * kPi / 180.f), ey + 40.f * std::sin(a * kPi / 180.f), 5,
                       {0.3f, 0.4f, 0.7f});
        }
        // Boss 4 arrival: the over-bright green burst.
        glows.Draw(*lit, 1200, 450, 500, {0.6039216f, 0.8666667f, 0.23137255f});
        glows.Draw(*lit, 1200, 450, 1000, {0.52203387f, 8.84f, 0.2f});
        lit->display();
        lit->setSmooth(true);
        lit->generateMipmap();
        // The width is two cells plus 14, the value of kPadding. The size goes to both Add and
        // Shrink because a painter is not told the size of its cell.
        pages.Add("glows: explosion 530 + streaks; boss-4 burst 500 + 1000 (G 8.84)", kCellW * 2 + 14, kCellH * 2,
                  Shrink(lit, kCellW * 2 + 14, kCellH * 2), false);

        const TargetPtr small = BlankTarget(kCellW, kCellH * 2);
        const sf::Glsl::Vec3 colours[] = {{0.2f, 0.4f, 0.7f}, {0.31f, 0.25f, 0.f}, {0.7f, 0.3f, 0.3f},
                                          {0.8f, 0.25f, 0.1f}, {0.4f, 0.9f, 1.f}, {1.f, 1.f, 1.f}};
        // The loop bounds 5 and 6 are the lengths of radii and colours, so they change together.
        // Halving at the draw turns 120 into 60, whose 750-pixel quad overlaps its neighbours.
        const float radii[] = {8, 16, 30, 60, 120};
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 5; ++col)
                glows.Draw(*small, 50.f + col * 118.f, 55.f + row * 105.f, radii[col] * 0.5f, colours[row]);
        small->display();
        pages.Add("glows at half size: radius 8 16 30 60 120", kCellW, kCellH * 2, Shrink(small, kCellW, kCellH * 2), false);

        // One glow with its quad outlined: the light must end inside the square.
        const TargetPtr framed = BlankTarget(kCellW, kCellH * 2);
        const float radius = 40.f;  // a 500-pixel quad
        glows.Draw(*framed, kCellW / 2.f, kCellH * 1.f, radius, {0.52203387f, 8.84f, 0.2f});
        // Follows the size rule of GlowPainter::Draw: 40 / 120 * 1500 = 500. Another radius needs
        // a new size and origin here.
        sf::RectangleShape quad({500.f, 500.f});
        quad.setOrigin(250.f, 250.f);
        quad.setPosition(kCellW / 2.f, kCellH * 1.f);
        quad.setFillColor(sf::Color::Transparent);
        quad.setOutlineColor(sf::Color(255, 60, 60, 160));
        // A positive thickness grows outwards, so the line frames the quad without covering it.
        quad.setOutlineThickness(1.f);
        framed->draw(quad);
        framed->display();
        pages.Add("G 8.84 glow and its quad (red)", kCellW, kCellH * 2, Shrink(framed, kCellW, kCellH * 2), false);
    }
    pages.BreakRow();

    // Sprite shaders.
    const auto spriteCell = [&](const std::string& label, const sf::Texture& texture, sf::IntRect frame,
                                float scale, sf::Shader* shader, sf::Color colour, unsigned w, unsigned h) {
        // Texture and shader are held by reference and pointer and must still exist when the page
        // is written; the rest is copied. Nothing is fitted here, so the caller picks a scale that
        // suits the cell: the boss frame at 0.75 is 225 pixels in 240.
        pages.Add(label, w, h, [&texture, frame, scale, shader, colour, w, h](sf::RenderTarget& t, sf::RenderStates s) {
            sf::Sprite sprite(texture, frame);
            sprite.setOrigin(frame.width / 2.f, frame.height / 2.f);
            sprite.setPosition(w / 2.f, h / 2.f);
            sprite.setScale(scale, scale);
            sprite.setColor(colour);
            // Only the shader is replaced, because s also carries the cell's place on the page.
            s.shader = shader;
            t.draw(sprite, s);
        });
    };
    // Sprite cells are drawn when their page is written, so each gets its own shader
    // object holding its own parameters.
    std::vector<std::shared_ptr<sf::Shader>> keep;
    const auto copyOf = [&](const std::string& name, const std::function<void(sf::Shader&)>& set) {
        // sf::Shader cannot be copied, so the file is loaded and compiled again for each parameter
        // set.
        auto shader = std::shared_ptr<sf::Shader>(LoadShader(dataDir, name).release());
        set(*shader);
        // keep owns the shader until the function ends. When the vector grows it moves the
        // pointers, not the shaders, so the address returned below stays valid.
        keep.push_back(shader);
        return shader.get();
    };
    for (float phase : {0.f, 0.25f, 0.5f, 1.f, 1.6f}) {
        // The boss and ship cells of one phase share this object, as its phase is not changed
        // again.
        sf::Shader* s = copyOf("whiter.fx", [phase](sf::Shader& sh) { sh.setUniform("phase", phase); });
        spriteCell("whiter " + Fixed(phase), *r.boss, r.bossFrame, 0.75f, s, sf::Color::White, 240, 240);
        sf::IntRect open = r.shipFrame;
        if (r.ship->getSize().x >= 600)
            open = sf::IntRect(2 * 120, 2 * 120, 120, 120);  // frame 12: gun out
        spriteCell("ship, whiter " + Fixed(phase), *r.ship, open, 1.5f, s, sf::Color::White, 200, 240);
    }
    pages.BreakRow();
    {
        sf::Shader* s = copyOf("whiter.fx", [](sf::Shader& sh) { sh.setUniform("phase", 0.6f); });
        spriteCell("whiter 0.6, alpha 128", *r.boss, r.bossFrame, 0.75f, s, sf::Color(255, 255, 255, 128), 240, 240);
        // The same alpha at phase 0, for comparison with the cell before it.
        sf::Shader* none = copyOf("whiter.fx", [](sf::Shader& sh) { sh.setUniform("phase", 0.f); });
        spriteCell("whiter 0, alpha 128", *r.boss, r.bossFrame, 0.75f, none, sf::Color(255, 255, 255, 128), 240, 240);
    }
    const sf::Vector2u chargeSize = r.charge->getSize();
    const float chargeScale = 170.f / std::max(chargeSize.x, chargeSize.y);
    for (float phase : {0.f, 0.2f, 0.45f, 0.7f, 0.9f, 1.f}) {
        sf::Shader* s = copyOf("partialfade.fx", [phase](sf::Shader& sh) { sh.setUniform("phase", phase); });
        spriteCell("partialfade " + Fixed(phase), *r.charge, Whole(*r.charge), chargeScale, s, sf::Color::White, 200, 240);
    }
    pages.BreakRow();
    {
        // The sweeping light over a picture of `dim`, the glow orb's centre at `offset`.
        const auto spotlight = [&](sf::Vector2f dim, sf::Vector2f offset, float alpha) {
            // The setter can capture by reference because copyOf runs it before returning.
            return copyOf("spotlight.fx", [&](sf::Shader& sh) {
                // SFML does not copy this texture, so it must last until the page is written; r
                // holds it to the end of the function.
                sh.setUniform("glowTex", *r.glowOrb);
                sh.setUniform("targetDim", sf::Glsl::Vec2(dim));
                sh.setUniform("offset", sf::Glsl::Vec2(offset));
                sh.setUniform("alpha", alpha);
            });
        };
        const float logoScale = 0.42f;
        for (float x : {-300.f, 300.f, 800.f, 1300.f, 2000.f, 2900.f}) {
            sf::Shader* s = spotlight({1300.f, 406.f}, {x, 130.f}, 1.f);
            spriteCell("spotlight logo, offset x " + Fixed(x, 0), *r.logo, Whole(*r.logo), logoScale, s,
                       sf::Color::White, 560, 190);
        }
        pages.BreakRow();
        for (float alpha : {1.f, 0.5f}) {
            for (float x : {150.f, 600.f, 1000.f}) {
                sf::Shader* s = spotlight({600.f, 150.f}, {x, 50.f}, alpha);
                spriteCell("pause title x " + Fixed(x, 0) + " alpha " + Fixed(alpha, 1), *r.pauseTitle,
                           Whole(*r.pauseTitle), 0.6f, s, sf::Color::White, 370, 110);
            }
        }
    }
    // The cells above draw when a page is written, so the shaders and pictures they use
    // must outlive the pages.
    pages.Finish();
}

}  // namespace ContactSheet
