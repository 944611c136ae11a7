/*
 * Composes sample game screens from PNG art in the data folder and writes each one as a picture to
 * the preview folder. A single object loads the gauge pieces when it is built, then runs one
 * routine per screen. Each routine creates its own canvas, paints from back to front and saves at
 * the end, so the order of draw calls decides what covers what. Images go through one sprite
 * routine that tints, places and blends them, and text goes through an outlined or a shadowed
 * variant. An image that cannot be read throws, which ends the run and leaves the pictures already
 * saved in place.
 */
#include "Preview.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArtCanvas.h"
#include "UiPaint.h"

namespace UiArt {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A PNG read back from the data folder.
class Image {
public:
    explicit Image(const std::string& path)
        : mSurface(cairo_image_surface_create_from_png(path.c_str())) {
        if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("preview cannot read " + path);
    }
    ~Image() { cairo_surface_destroy(mSurface); }
    // The destructor gives up the surface reference held here, so a copy sharing the same pointer
    // would release it twice. Passing an Image by value is therefore ruled out.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    cairo_surface_t* Surface() const { return mSurface; }
    int Width() const { return cairo_image_surface_get_width(mSurface); }
    int Height() const { return cairo_image_surface_get_height(mSurface); }

private:
    cairo_surface_t* mSurface;
};

// How the game draws a sprite: texture rectangle, origin, position, scale, rotation, a
// colour that multiplies the texels and the blend mode.
struct Sprite {
    double x = 0, y = 0;
    // Measured in texture pixels before scale and rotation. This point of the texture lands on (x,
    // y) and is the pivot for turning. A negative origin pushes the picture right or down, which
    // Bar relies on.
    double originX = 0, originY = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees
    Rgba colour = {1, 1, 1, 1};
    bool additive = false;
    // When set, the middle of the rectangle is the pivot and originX and originY are ignored.
    bool centred = false;
    // Only a negative size means the whole texture. A size of zero is a real, empty rectangle and
    // draws nothing, which an empty bar depends on for its glow.
    int rectX = 0, rectY = 0, rectW = -1, rectH = -1;  // -1: the whole texture
};

// Builds a tinted copy of the chosen texture rectangle, then paints that copy through a transform.
// Colour components must lie in 0 to 1, because a product above 255 would spill into the
// neighbouring channel when the pixel is packed.
void DrawSprite(cairo_t* cr, const Image& image, const Sprite& s) {
    const int rw = s.rectW < 0 ? image.Width() : s.rectW;
    const int rh = s.rectH < 0 ? image.Height() : s.rectH;
    if (rw <= 0 || rh <= 0) return;
    // The colour multiplies every texel, as the game's sprite colour does.
    cairo_surface_t* tinted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rw, rh);
    // The pixels are read directly from memory, so cairo has to finish any pending drawing on the
    // surface first.
    cairo_surface_flush(image.Surface());
    const unsigned char* src = cairo_image_surface_get_data(image.Surface());
    const int srcStride = cairo_image_surface_get_stride(image.Surface());
    unsigned char* dst = cairo_image_surface_get_data(tinted);
    const int dstStride = cairo_image_surface_get_stride(tinted);
    // Cairo's ARGB32 holds colour already multiplied by alpha. Each colour factor therefore
    // includes the tint's alpha as well, which keeps the result premultiplied. A tint of red 1 and
    // alpha 0.5 gives 0.5 for both the alpha and the red factor.
    const double k[4] = {s.colour.a, s.colour.r * s.colour.a, s.colour.g * s.colour.a,
                         s.colour.b * s.colour.a};
    for (int y = 0; y < rh; ++y) {
        const int sy = s.rectY + y;
        // Rows and columns outside the texture are skipped. A new image surface starts out
        // transparent, so those pixels stay clear and a rectangle may overhang the texture.
        if (sy < 0 || sy >= image.Height()) continue;
        // The stride counts bytes, so the row offset is added to the byte pointer before the cast
        // to 32-bit pixels.
        const auto* in = reinterpret_cast<const std::uint32_t*>(src + sy * srcStride);
        auto* out = reinterpret_cast<std::uint32_t*>(dst + y * dstStride);
        for (int x = 0; x < rw; ++x) {
            const int sx = s.rectX + x;
            if (sx < 0 || sx >= image.Width()) continue;
            const std::uint32_t p = in[sx];
            std::uint32_t q = 0;
            for (int ch = 0; ch < 4; ++ch) {
                // Channels run alpha, red, green, blue at shifts 24, 16, 8 and 0, the same order
                // as the factors in k.
                const int shift = 24 - 8 * ch;
                const double v = ((p >> shift) & 0xff) * k[ch];
                // Rounds to the nearest step: a channel of 200 under a factor of 10/255 comes to
                // 7.84 and is stored as 8.
                q |= static_cast<std::uint32_t>(std::lround(v)) << shift;
            }
            out[x] = q;
        }
    }
    // Tells cairo that the pixels were changed behind its back, which it needs to know before the
    // surface is used as a source.
    cairo_surface_mark_dirty(tinted);
    cairo_save(cr);
    // Cairo applies the last transform to a point first. A texel is thus shifted by the origin,
    // then scaled, then rotated, and finally moved to (x, y). Reordering these calls would make
    // the sprite turn or scale about the wrong point.
    cairo_translate(cr, s.x, s.y);
    cairo_rotate(cr, s.rotation * kPi / 180.0);
    cairo_scale(cr, s.scaleX, s.scaleY);
    if (s.centred) cairo_translate(cr, -rw * 0.5, -rh * 0.5);
    else cairo_translate(cr, -s.originX, -s.originY);
    cairo_set_source_surface(cr, tinted, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // The rectangle passes through the same transform as the sprite, so the clip follows its
    // rotated and scaled outline. The restore below lifts the clip and resets the blend mode for
    // the next sprite.
    cairo_rectangle(cr, 0, 0, rw, rh);
    cairo_clip(cr);
    cairo_set_operator(cr, s.additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(tinted);
}

// The game's outlined text: the string drawn in the outline colour at every offset of a
// (2r + 1)^2 square, then in the text colour, placed by origin factors of its bounds. The
// game does not kern, so neither does this.
void GameText(cairo_t* cr, const UiFont& font, const std::string& text, double size, double x,
              double y, double ox, double oy, const Rgba& colour, const Rgba& outline, int radius) {
    const UiFont::Run run = font.Layout(cr, text, size, 0.0, false);
    const double left = run.inkLeft;
    const double top = size + run.inkTop;
    // The bounds reach from the pen origin to the far edge of the ink, so they include the gap
    // before the first glyph and not just the ink width.
    const double dx = x - left - ox * (left + run.inkWidth);
    // The bounds are measured from a line one font size above the baseline, and the final size
    // returns to the baseline. For size 32, inkTop -23, inkHeight 23 and oy 0.35, top is 9 and dy
    // is y - 9 - 11.2 + 32, or y + 11.8.
    const double dy = y - top - oy * (top + run.inkHeight) + size;
    cairo_save(cr);
    font.Select(cr, size);
    SetSource(cr, outline);
    // Radius 2 gives 24 outline copies and radius 3 gives 48. Each is filled separately, so a
    // translucent outline builds up where copies overlap: two layers at 0.4 already cover 0.64.
    for (int j = -radius; j <= radius; ++j) {
        for (int i = -radius; i <= radius; ++i) {
            // The centre position is left to the text colour, which is filled last so that it lies
            // over the outline.
            if (i == 0 && j == 0) continue;
            RunPath(cr, run, dx + i, dy + j);
            cairo_fill(cr);
        }
    }
    SetSource(cr, colour);
    RunPath(cr, run, dx, dy);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The menu widget's text: ink top-left corner at (x, y), a shadow 4 units down-right.
void MenuText(cairo_t* cr, const UiFont& font, const std::string& text, double size, double x,
              double y, const Rgba& colour) {
    const UiFont::Run run = font.Layout(cr, text, size, 0.0, false);
    const double dx = x - run.inkLeft;
    const double dy = y - run.inkTop;
    cairo_save(cr);
    font.Select(cr, size);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.58);
    // The shadow has to be filled before the text, or it would darken the glyphs it overlaps.
    RunPath(cr, run, dx + 4, dy + 4);
    cairo_fill(cr);
    SetSource(cr, colour);
    RunPath(cr, run, dx, dy);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The orb and ring sheets: 100 frames of 150 x 150 in rows of ten.
void SetGaugeFrame(Sprite& s, int n) {
    s.rectX = (n % 10) * 150;
    s.rectY = (n / 10) * 150;
    s.rectW = s.rectH = 150;
}

void DrawAt(cairo_t* cr, const Image& image, double x, double y, double originX = 0,
            double originY = 0) {
    Sprite s;
    s.x = x;
    s.y = y;
    s.originX = originX;
    s.originY = originY;
    DrawSprite(cr, image, s);
}

void DrawCentred(cairo_t* cr, const Image& image, double x, double y, double scale = 1.0) {
    Sprite s;
    s.centred = true;
    s.x = x;
    s.y = y;
    s.scaleX = s.scaleY = scale;
    DrawSprite(cr, image, s);
}

// An additive light centred on (x, y), as the game draws its effects.
Sprite Light(double x, double y, double scale) {
    Sprite s;
    s.centred = s.additive = true;
    s.x = x;
    s.y = y;
    s.scaleX = s.scaleY = scale;
    return s;
}

// The wave arrow turns about the middle of its blunt end.
void DrawArrow(cairo_t* cr, const Image& arrow, double x, double y, double rotation,
               double scale = 1.0, double alpha = 1.0) {
    Sprite s;
    s.x = x;
    s.y = y;
    s.originX = 5;
    s.originY = 30.5;
    s.rotation = rotation;
    s.scaleX = s.scaleY = scale;
    s.colour.a = alpha;
    DrawSprite(cr, arrow, s);
}

// The gauge colours the game tints its bars and orbs with.
const Rgba kEnergy{1, 234 / 255.0, 0, 1};
const Rgba kBossBar{1, 10 / 255.0, 10 / 255.0, 1};
const Rgba kHealth{245 / 255.0, 7 / 255.0, 7 / 255.0, 1};
const Rgba kShield{0, 165 / 255.0, 250 / 255.0, 1};

void Label(cairo_t* cr, const UiFont& font, const std::string& text, double x, double y) {
    GameText(cr, font, text, 18, x, y, 0.5, 0.0, Hex(0x9fb6d0), Hex(0x000000), 1);
}

void CornerGlows(cairo_t* cr, double w, double h) {
    // Each row holds the centre, 50 units outside the canvas, followed by red, green and blue.
    const double corners[4][5] = {{-50, -50, 0.02, 0.07, 0.15},
                                  {-50, h + 50, 0.03, 0.07, 0.17},
                                  {w + 50, -50, 0.01, 0.08, 0.14},
                                  {w + 50, h + 50, 0.02, 0.07, 0.18}};
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (const auto& c : corners) {
        // The light starts at four times the row's colour, falls to that colour at 0.35 of the
        // radius and ends in black. Black adds nothing under the additive operator, so the glow
        // fades out without an edge at 700 units.
        SetRadialGradient(cr, c[0], c[1], 0, c[0], c[1], 700,
                          {{0.0, {c[2] * 4, c[3] * 4, c[4] * 4, 1}},
                           {0.35, {c[2], c[3], c[4], 1}},
                           {1.0, {0, 0, 0, 1}}});
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

class PreviewSet {
public:
    // The font is kept by reference and must outlive this object. Loading the gauges here means
    // that a missing gauge image throws before any preview is drawn.
    PreviewSet(const std::string& dataDir, const std::string& previewDir, const ArtContext& ctx)
        : mData(dataDir), mOut(previewDir), mFont(ctx.font), mGauges(dataDir) {}

    void All() {
        Effects();
        Hud();
        MainMenu();
        Pause();
        Banners();
        Loading();
        Credits();
    }

private:
    std::string Path(const std::string& file) const { return ArtTools::JoinPath(mData, file); }
    void Save(const ArtTools::ArtCanvas& canvas, const std::string& name) const {
        canvas.WritePng(ArtTools::JoinPath(mOut, name));
    }

    // The game field as it sits under everything: the backdrop scaled to 1600 wide.
    void Field(cairo_t* cr, double h) const {
        const Image bg(Path("background.png"));
        Sprite s;
        s.scaleX = s.scaleY = 0.8333333;
        // The short canvas is 100 units lower than the 1000 one. Moving the backdrop up by half of
        // that keeps the same part of it in the middle: what sits at 500 on the tall canvas sits
        // at 450 on the short one.
        s.y = h == 900 ? -50 : 0;
        DrawSprite(cr, bg, s);
    }

    void Effects() const {
        ArtTools::ArtCanvas canvas(1600, 900);
        cairo_t* cr = canvas.Cr();
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        const Image flare(Path("flare.png"));
        const Image nova(Path("novawave.png"));
        const Image ember(Path("explosion_particle.png"));
        const Image spark(Path("mini_particle.png"));
        const Image trail(Path("boss2_particle.png"));
        const Image orb(Path("gloworb.png"));
        const Image shield(Path("shield.png"));
        // The embers, sparks and trails share this one generator with its constant seed. An added,
        // removed or reordered draw shifts the values that later ones receive, and so changes the
        // rest of the picture.
        ArtTools::ToolRandom rng(99);

        // Flares at the kamikaze's and the nova's scales.
        for (int i = 0; i < 2; ++i)
            DrawSprite(cr, flare, Light(130 + i * 230, 150, i == 0 ? 0.6 : 1.5));
        Label(cr, mFont, "flare 0.6 / 1.5", 245, 300);

        // Nova: both rings as the game draws them, at two radii.
        const double radii[2] = {12, 20};
        for (int i = 0; i < 2; ++i) {
            const double R = radii[i];
            // The opacity falls as the radius grows. At R = 12, k is 0.92, so the first ring has
            // scale 0.12 and alpha 174/255, while the second is slightly smaller and has alpha
            // 220/255.
            const double k = (150 - R) / 150;
            Sprite s = Light(560 + i * 300, 160, R / 100);
            s.colour.a = static_cast<int>(k * 190) / 255.0;
            DrawSprite(cr, nova, s);
            s.scaleX = s.scaleY = R / 105;
            s.colour.a = static_cast<int>(k * 240) / 255.0;
            DrawSprite(cr, nova, s);
        }
        Label(cr, mFont, "nova R 12 / 20", 710, 320);

        // Shield: one flash, and the break's pair of flashes closing into a ring.
        {
            Sprite s = Light(1220, 160, 0.8);
            s.rotation = -35;
            DrawSprite(cr, shield, s);
            s.x = 1460;
            s.rotation = 0;
            DrawSprite(cr, shield, s);
            s.rotation = 180;
            DrawSprite(cr, shield, s);
            Label(cr, mFont, "shield hit / break", 1340, 300);
        }

        // An explosion: embers in the three tints, white sparks and cyan impact sparks.
        const Rgba tints[3] = {{80 / 255.0, 168 / 255.0, 250 / 255.0, 1},
                               {180 / 255.0, 10 / 255.0, 10 / 255.0, 1},
                               {230 / 255.0, 190 / 255.0, 70 / 255.0, 1}};
        for (int cluster = 0; cluster < 3; ++cluster) {
            const double cx = 180 + cluster * 300;
            const double cy = 520;
            // A light at a random spot of a ring around the cluster's centre.
            auto scattered = [&](double near, double far, double minScale, double maxScale) {
                const double a = rng.Range(0, 2 * kPi);
                // The distance is drawn directly rather than by area, so the lights crowd toward
                // the inner radius.
                const double d = rng.Range(near, far);
                const double x = cx + std::cos(a) * d;
                const double y = cy + std::sin(a) * d;
                return Light(x, y, rng.Range(minScale, maxScale));
            };
            for (int i = 0; i < 26; ++i) {
                Sprite s = scattered(0, 70, 0.3, 1.4);
                s.rotation = rng.Range(0, 360);
                // The first two clusters keep one tint each, and the third picks a tint anew for
                // each ember.
                s.colour = tints[cluster == 2 ? static_cast<int>(rng.Next() % 3) : cluster];
                // This has to follow the tint assignment, which replaces the whole colour and
                // would set alpha back to 1.
                s.colour.a = rng.Range(0.4, 1.0);
                DrawSprite(cr, ember, s);
            }
            for (int i = 0; i < 30; ++i) {
                Sprite s = scattered(40, 130, 0.1, 0.5);
                s.colour = cluster == 1 ? Rgba{160 / 255.0, 230 / 255.0, 1, 1} : Rgba{1, 1, 1, 1};
                s.colour.a = rng.Range(0.6, 1.0);
                DrawSprite(cr, spark, s);
            }
        }
        Label(cr, mFont, "embers blue / red / mixed with sparks", 480, 680);

        // The Boss-2 exhaust trails in their two tints.
        for (int t = 0; t < 2; ++t) {
            const Rgba tint = t == 0 ? Rgba{14 / 255.0, 92 / 255.0, 114 / 255.0, 1}
                                     : Rgba{103 / 255.0, 114 / 255.0, 14 / 255.0, 1};
            for (int i = 0; i < 40; ++i) {
                // Dividing by 39 makes the last of the 40 lights reach exactly 1. Along the trail
                // the scale drops from 1 to 0.3 and the alpha from 0.65 to 0.26.
                const double f = i / 39.0;
                const double y = 450 + t * 150 + std::sin(f * 5) * 20 + rng.Range(-6, 6);
                Sprite s = Light(1050 + f * 480, y, 1.0 - 0.7 * f);
                s.colour = tint;
                s.colour.a = 0.65 * (1 - f * 0.6);
                DrawSprite(cr, trail, s);
            }
        }
        Label(cr, mFont, "boss 2 trail blue / green", 1290, 680);

        // The glow orb as the spotlight shader might see it.
        DrawSprite(cr, orb, Light(1450, 800, 0.5));
        Label(cr, mFont, "gloworb", 1300, 800);
        Save(canvas, "preview_effects.png");
    }

    // Draws the bar in layers: tinted background, filled part, glow at the fill's end, divider,
    // then border. The fill level is clamped to 0 to 1 and spans 580 units.
    void Bar(cairo_t* cr, double v, const Rgba& colour, double x, double y) const {
        const Image& background = mGauges.background;
        const Image& foreground = mGauges.foreground;
        const Image& glow = mGauges.glow;
        const Image& divider = mGauges.divider;
        const Image& border = mGauges.border;
        v = Clamp01(v);
        const double width = v * 580;
        Sprite s;
        s.x = x;
        s.y = y;
        s.colour = colour;
        DrawSprite(cr, background, s);
        // The extra 11 pixels stay visible even when the bar is empty. At 0.64 the width is 371.2
        // and the rectangle is cut at 382.
        s.rectW = static_cast<int>(width + 11);
        s.rectH = 50;
        DrawSprite(cr, foreground, s);
        // The glow is at most 33 wide and shrinks with a short bar, so it never starts left of the
        // fill. At 0.03 the width is 17.4, and only the texture's last 17 columns are drawn,
        // starting 10 units into the bar.
        const double g = std::min(width, 33.0);
        Sprite t;
        t.x = x;
        t.y = y;
        t.rectX = 33 - static_cast<int>(g);
        t.rectW = static_cast<int>(g);
        t.rectH = 50;
        // The negative origin shifts the glow right so that it ends 10 units past the fill width.
        // At 0.64 it covers 348.2 to 381.2 from the bar's left edge.
        t.originX = -(width + 10 - g);
        // The glow keeps its full alpha of 190/255 up to half full and then dims, reaching 95/255
        // on a full bar.
        t.colour = {1, 1, 1, static_cast<int>(Clamp01(1.5 - v) * 190) / 255.0};
        t.additive = true;
        DrawSprite(cr, glow, t);
        Sprite d;
        d.x = x;
        d.y = y;
        d.originX = -(width + 7);
        DrawSprite(cr, divider, d);
        Sprite b;
        b.x = x;
        b.y = y;
        // A black tint removes the texture's own colour and leaves only its alpha shape.
        b.colour = {0, 0, 0, 1};
        DrawSprite(cr, border, b);
    }

    // Shows the frame for v with the orb's middle at (x, y).
    void Orb(cairo_t* cr, double v, const Rgba& colour, double x, double y) const {
        const Image& orb = mGauges.orb;
        // Rounds up to a whole percent and counts from zero, so 0.735 gives 74 and then frame 73.
        // An input of 0 gives -1, which the clamp turns into frame 0.
        int n = static_cast<int>(std::ceil(v * 100)) - 1;
        n = std::max(0, std::min(99, n));
        Sprite s;
        s.x = x;
        s.y = y;
        s.originX = s.originY = 75;
        s.scaleX = s.scaleY = 0.9;
        SetGaugeFrame(s, n);
        s.colour = colour;
        DrawSprite(cr, orb, s);
    }

    // An orb's percentage in the colours of its gauge.
    void OrbText(cairo_t* cr, const std::string& text, double x, double y, bool shield) const {
        if (shield)
            GameText(cr, mFont, text, 32, x, y, 0.5, 0.35, {231 / 255.0, 250 / 255.0, 1, 1},
                     {0, 22 / 255.0, 33 / 255.0, 1}, 2);
        else
            GameText(cr, mFont, text, 32, x, y, 0.5, 0.35, {1, 231 / 255.0, 231 / 255.0, 1},
                     {39 / 255.0, 2 / 255.0, 1 / 255.0, 1}, 2);
    }

    // The energy bar and the two orbs exactly where the game puts them.
    void BottomGauges(cairo_t* cr, double h) const {
        Bar(cr, 0.64, kEnergy, 800 - 300, h - 80);
        Orb(cr, 0.73, kHealth, 800 - 325, h - 85);
        Orb(cr, 0.35, kShield, 800 + 325, h - 85);
    }

    // A menu's entries a line apart, the selected one lit and pushed right as the game does.
    void MenuItems(cairo_t* cr, const std::vector<std::string>& items, std::size_t selected,
                   double size, double x, double y, double spacing) const {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool lit = i == selected;
            const Rgba colour = lit ? Rgba{116 / 255.0, 183 / 255.0, 251 / 255.0, 1}
                                    : Rgba{1, 1, 1, 1};
            MenuText(cr, mFont, items[i], size, x + (lit ? 20 : 0), y + spacing * i, colour);
        }
    }

    // The menu screens' corner glows and the maker's logo at the bottom left.
    void MenuCorners(cairo_t* cr, double w, double h) const {
        CornerGlows(cr, w, h);
        // The temporary Image lives until the end of this statement, so its surface stays valid
        // for the whole draw.
        DrawAt(cr, Image(Path("corvale_logo.png")), 7, h - 70);
    }

    void Hud() const {
        const double w = 1600, h = 900;
        ArtTools::ArtCanvas canvas(1600, 900);
        cairo_t* cr = canvas.Cr();
        Field(cr, h);

        // The boss bar and its text, as in a fight.
        Bar(cr, 0.42, kBossBar, w / 2 - 300, 20);
        GameText(cr, mFont, "BOSS 42 %", 40, w / 2 - 260, 32, 0, 0.35, {1, 1, 1, 1},
                 {40 / 255.0, 0, 0, 1}, 3);

        // Sample bars at the edge values.
        const double values[5] = {0.0, 0.03, 0.5, 0.9, 1.0};
        for (int i = 0; i < 5; ++i) {
            Bar(cr, values[i], i % 2 ? kBossBar : kEnergy, 60, 110 + i * 60);
            Bar(cr, values[i], i % 2 ? kShield : kHealth, 820, 110 + i * 60);
        }

        // Orb frames 0, 24, 49, 74, 99 in both gauge colours with their labels.
        const int frames[5] = {0, 24, 49, 74, 99};
        for (int i = 0; i < 5; ++i) {
            // Adding one undoes Orb's own subtraction: frame 24 gives 0.25, which Orb turns back
            // into frame 24, and the label reads 25 %.
            const double v = (frames[i] + 1) / 100.0;
            char text[20];
            std::snprintf(text, sizeof text, "%.0f %%", v * 100);
            const double ox = 170 + i * 150;
            Orb(cr, v, kHealth, ox, 470);
            OrbText(cr, text, ox, 470, false);
            Orb(cr, v, kShield, ox + 760, 470);
            OrbText(cr, text, ox + 760, 470, true);
        }

        // Arrows at the four borders and a few angles, the cursor over dark and bright.
        const Image arrow(Path("arrow.png"));
        const double arrows[4][3] = {{w - 60, 620, 0}, {50, 620, 180}, {400, 50 + 560, -90},
                                     {560, h - 60 - 120, 90}};
        for (const auto& a : arrows) DrawArrow(cr, arrow, a[0], a[1], a[2]);
        for (int i = 0; i < 3; ++i)
            DrawArrow(cr, arrow, 700 + i * 80, 640, -30 + 30 * i, 1.0 - 0.25 * i, 1.0 - 0.3 * i);
        const Image cursor(Path("mousecursor.png"));
        cairo_set_source_rgb(cr, 1, 0.85, 0.5);
        // The bright disc goes down before the cursor that is drawn over its centre.
        cairo_arc(cr, 1100, 640, 30, 0, 2 * kPi);
        cairo_fill(cr);
        DrawAt(cr, cursor, 1000, 640, 26, 26);
        DrawAt(cr, cursor, 1100, 640, 26, 26);
        const Image ring(Path("ringbar.png"));
        for (int i = 0; i < 3; ++i) {
            Sprite s;
            // Shows frames 0, 49 and 98. The origin is left at zero, so the position is the
            // frame's top-left corner, and at scale 0.8 a frame is 120 wide and fits the 130 step.
            SetGaugeFrame(s, i * 49);
            s.x = 1180 + i * 130;
            s.y = 570;
            s.scaleX = s.scaleY = 0.8;
            s.colour = kShield;
            DrawSprite(cr, ring, s);
        }

        // The gauges come before their numbers, which would otherwise be hidden beneath them.
        BottomGauges(cr, h);
        OrbText(cr, "73 %", w / 2 - 325, h - 85, false);
        OrbText(cr, "35 %", w / 2 + 325, h - 85, true);
        GameText(cr, mFont, "64", 20, w / 2, h - 55, 0.5, 0.35, {1, 1, 222 / 255.0, 1},
                 {54 / 255.0, 53 / 255.0, 3 / 255.0, 1}, 2);
        GameText(cr, mFont, "Current Wave", 25, w / 2, h - 115, 0.5, 0.35, {1, 1, 1, 1},
                 {0, 0, 0, 1}, 2);
        GameText(cr, mFont, "37", 25, w / 2, h - 90, 0.5, 0.35, {1, 1, 1, 1}, {0, 0, 0, 1}, 2);
        Save(canvas, "preview_hud.png");
    }

    void MainMenu() const {
        const double w = 1600, h = 900;
        ArtTools::ArtCanvas canvas(1600, 900);
        cairo_t* cr = canvas.Cr();
        Field(cr, h);
        DrawCentred(cr, Image(Path("menulogo.png")), w / 2, h / 4 + 40, 0.9);
        // The origin of 856 puts the picture's left edge at 144 and its top at 420.
        DrawAt(cr, Image(Path("partnercrest.png")), 1000, 420, 856);
        MenuItems(cr, {"Play", "Options", "Credits", "Quit"}, 1, 45, 1100, 470, 50);
        MenuCorners(cr, w, h);
        Save(canvas, "preview_menu.png");
    }

    void Pause() const {
        const double w = 1600, h = 900;
        ArtTools::ArtCanvas canvas(1600, 900);
        cairo_t* cr = canvas.Cr();
        Field(cr, h);
        // Drawn before the darken pass so that the bar dims along with the field. The panel, title
        // and entries come after it and keep their brightness.
        Bar(cr, 0.64, kEnergy, w / 2 - 300, h - 80);
        // The darken pass at full openness: half brightness.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_paint(cr);
        const Image panel(Path("bg_pause.png"));
        Sprite p;
        p.x = 200;
        // Stretches each texture row to a tenth of the canvas height, so a texture ten rows high
        // covers it from top to bottom.
        p.scaleY = h / 10;
        p.colour = {0, 0, 0, 150 / 255.0};
        DrawSprite(cr, panel, p);
        DrawAt(cr, Image(Path("paused.png")), 200, 200);
        MenuItems(cr, {"Resume", "Quit to main menu", "Quit to windows"}, 0, 40, 250, 380, 40);
        Save(canvas, "preview_pause.png");
    }

    void BannerBackdrop(cairo_t* cr, double h) const {
        Field(cr, h);
        BottomGauges(cr, h);
    }

    // Centres a line on the 1600 wide canvas. The factor f is the alpha of a single black outline
    // copy, so the outline looks darker than f where the copies overlap.
    void BannerLine(cairo_t* cr, const std::string& text, double size, double y, double f,
                    double oy, const Rgba& colour = {1, 1, 1, 1}) const {
        GameText(cr, mFont, text, size, 800, y, 0.5, oy, colour, {0, 0, 0, f}, 3);
    }

    // Renders the banners on canvases 900 and 1000 high. The pictures follow the canvas middle
    // while the text lines keep fixed heights, so their spacing to each other differs between the
    // two sizes.
    void Banners() const {
        // The three pictures are loaded ahead of the loops, so each is read once and an unreadable
        // one throws before any banner is saved.
        const Image powerup(Path("powerup.png"));
        const Image death(Path("deathscreen.png"));
        const Image victory(Path("victory.png"));
        const char* upgrade[3][2] = {{"Talymar can now shoot", "double lasers."},
                                     {"Talymar can now charge.", "Press E to activate"},
                                     {"Talymar's laser gun and", "rate of fire has been upgraded."}};
        for (int i = 0; i < 3; ++i) {
            const double h = i == 1 ? 1000 : 900;
            ArtTools::ArtCanvas canvas(1600, static_cast<int>(h));
            cairo_t* cr = canvas.Cr();
            BannerBackdrop(cr, h);
            DrawCentred(cr, powerup, 800, h / 2 + 30);
            BannerLine(cr, upgrade[i][0], 46, 440, 0.6, 0.35);
            BannerLine(cr, upgrade[i][1], 46, i == 1 ? 500 : 480, 0.6, 0.35);
            Save(canvas, "preview_powerup" + std::to_string(i + 1) + ".png");
        }
        for (int i = 0; i < 2; ++i) {
            const double h = i == 0 ? 900 : 1000;
            const bool lives = i == 0;
            ArtTools::ArtCanvas canvas(1600, static_cast<int>(h));
            cairo_t* cr = canvas.Cr();
            BannerBackdrop(cr, h);
            DrawCentred(cr, death, 800, h / 2 - 30);
            BannerLine(cr, "Your adventure has come to an unfortunate", 38, 330, 0.4, 0);
            BannerLine(cr, "and premature end, nevertheless, not before", 38, 360, 0.4, 0);
            BannerLine(cr, lives ? "vanquishing 1234 derplings and 3 of their overlords."
                                 : "vanquishing 8888 derplings and none of their overlords.",
                       38, 390, 0.4, 0);
            if (lives) {
                BannerLine(cr, "All is not lost yet, however.", 38, 470, 0.4, 0);
                BannerLine(cr, "A new adventure begins just in 27 s", 38, 530, 0.4, 0,
                           {61 / 255.0, 193 / 255.0, 1, 1});
            } else {
                BannerLine(cr, "The last hope has faded and the", 38, 470, 0.4, 0);
                BannerLine(cr, "world is consumed.", 38, 500, 0.4, 0);
            }
            BannerLine(cr, "Press Space to expedite your fate", 34, 590, 0.4, 0);
            // The canvas height is part of the name, which keeps the two variants from overwriting
            // each other.
            Save(canvas, "preview_death" + std::to_string(static_cast<int>(h)) + ".png");
        }
        for (int i = 0; i < 2; ++i) {
            const double h = i == 0 ? 900 : 1000;
            ArtTools::ArtCanvas canvas(1600, static_cast<int>(h));
            cairo_t* cr = canvas.Cr();
            BannerBackdrop(cr, h);
            DrawCentred(cr, victory, 800, h / 2 - 40);
            BannerLine(cr, "Or in other words you just slaughtered", 38, 470, 0.4, 0);
            BannerLine(cr, "8896 little derplings and 4 of their big buddies.", 38, 505, 0.4, 0);
            BannerLine(cr, "Mass murderer...", 34, 580, 0.6, 0.35);
            BannerLine(cr, "Press Space to expedite your judgement", 34, 640, 0.4, 0.35);
            Save(canvas, "preview_victory" + std::to_string(static_cast<int>(h)) + ".png");
        }
    }

    void Loading() const {
        const double w = 1600, h = 900;
        ArtTools::ArtCanvas canvas(1600, 900);
        cairo_t* cr = canvas.Cr();
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        // The position minus the origin puts the picture's top-left corner at (940, 690).
        DrawAt(cr, Image(Path("loading.png")), w - 160, h - 60, 500, 150);
        Save(canvas, "preview_loading.png");
    }

    void Credits() const {
        const double w = 1600, h = 900;
        ArtTools::ArtCanvas canvas(1600, 900);
        cairo_t* cr = canvas.Cr();
        Field(cr, h);
        DrawCentred(cr, Image(Path("credits.png")), w / 2, h / 2);
        MenuCorners(cr, w, h);
        Save(canvas, "preview_credits.png");
    }

    // The bar and orb pieces, read once: every preview draws gauges.
    struct Gauges {
        explicit Gauges(const std::string& dir)
            : background(ArtTools::JoinPath(dir, "bar_background.png")),
              foreground(ArtTools::JoinPath(dir, "bar_foreground.png")),
              glow(ArtTools::JoinPath(dir, "bar_glow.png")),
              divider(ArtTools::JoinPath(dir, "bar_divider.png")),
              border(ArtTools::JoinPath(dir, "bar_border.png")),
              orb(ArtTools::JoinPath(dir, "orbbar.png")) {}
        Image background, foreground, glow, divider, border, orb;
    };

    std::string mData;
    std::string mOut;
    const UiFont& mFont;
    Gauges mGauges;
};

}  // namespace

// The PNG art must already be in dataDir. The font in the context is only borrowed, for the length
// of this call. A std::runtime_error from an unreadable image passes through to the caller.
void WritePreviews(const std::string& dataDir, const std::string& previewDir,
                   const ArtContext& context) {
    PreviewSet(dataDir, previewDir, context).All();
}

}  // namespace UiArt
