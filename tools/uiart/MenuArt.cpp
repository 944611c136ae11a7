// Front-end pictures: the title logo, the pause title and panel strip, the loading
// picture and the team's own crest and small logo. Titles share the metallic cyan
// treatment of the logo; every word is the game's font, kerned, with a dark outline.
#include <algorithm>
#include <cmath>

#include "ArtCanvas.h"
#include "UiArtJobs.h"
#include "UiPaint.h"
#include "UiText.h"

namespace UiArt {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The player's ship as a flat silhouette, nose along +x, `len` pixels from tail to nose,
// centred on the origin: the same arrowhead the game's sprites use, reduced to its outline.
void ShipPath(cairo_t* cr, double len) {
    const double k = len * 0.5;
    const double pts[][2] = {{1.00, 0.00},   {0.30, -0.15},  {-0.10, -0.24}, {-0.55, -0.64},
                             {-0.76, -0.60}, {-0.50, -0.24}, {-0.66, -0.15}, {-0.66, 0.15},
                             {-0.50, 0.24},  {-0.76, 0.60},  {-0.55, 0.64},  {-0.10, 0.24},
                             {0.30, 0.15}};
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0][0] * k, pts[0][1] * k);
    for (std::size_t i = 1; i < sizeof pts / sizeof pts[0]; ++i) cairo_line_to(cr, pts[i][0] * k, pts[i][1] * k);
    cairo_close_path(cr);
}

// A lit ship: ice-white to cyan hull, dark canopy, amber twin engines with a short flame.
void DrawShip(cairo_t* cr, double x, double y, double len, double angle, bool flames) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double k = len * 0.5;
    if (flames) {
        for (int side = -1; side <= 1; side += 2) {
            // A short flame behind each engine: a radial light squashed into a streak.
            cairo_save(cr);
            cairo_translate(cr, -0.86 * k, side * 0.08 * k);
            cairo_scale(cr, 1.0, 0.3);
            SetRadialGradient(cr, 0.12 * k, 0, 0, 0.12 * k, 0, 0.42 * k,
                              {{0.0, {1.0, 0.93, 0.70, 0.95}},
                               {0.35, {1.0, 0.62, 0.18, 0.6}},
                               {1.0, {1.0, 0.45, 0.05, 0.0}}});
            cairo_arc(cr, 0.12 * k, 0, 0.42 * k, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    ShipPath(cr, len);
    cairo_set_source_rgba(cr, 0.0, 0.03, 0.07, 0.95);
    cairo_set_line_width(cr, std::max(1.5, len * 0.035));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetLinearGradient(cr, 0, -0.6 * k, 0, 0.6 * k,
                      {{0.0, Hex(0xe8fdff)}, {0.48, Hex(0x8ff0ff)}, {0.52, Hex(0x2fb6d6)},
                       {1.0, Hex(0x157a99)}});
    cairo_fill(cr);
    // Canopy.
    cairo_save(cr);
    cairo_translate(cr, 0.22 * k, 0);
    cairo_scale(cr, 0.26 * k, 0.075 * k);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetSource(cr, Hex(0x06263a));
    cairo_fill(cr);
    // Engine mouths.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, -0.64 * k, side * 0.08 * k, 0.055 * k, 0, 2 * kPi);
        SetSource(cr, Hex(0xffc45a));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void DrawMenuLogo(const ArtContext& ctx, const std::string& path) {
    // 1300 x 406: the size the spotlight shader is told. The word spans most of the width;
    // a thin horizon streak behind it and a fine rule beneath give the light something to
    // catch as it sweeps across.
    const int w = 1300;
    const int h = 406;
    ArtTools::ArtCanvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    const UiFont& font = ctx.font;
    const double probe = 100.0;
    const UiFont::Run run = font.Layout(cr, "TALYMAR", probe, probe * 0.06);
    const double size = probe * 1160.0 / run.inkWidth;
    const double cap = font.CapHeight(cr) * size;
    const double baseline = h * 0.5 + cap * 0.5 - 6;

    // The horizon streak: bright in the middle, gone well before the edges.
    FillPixels(canvas.Surface(), 0x1060, [&](double x, double y) {
        const double dx = (x - w * 0.5) / (w * 0.5);
        const double dy = y - (baseline - cap * 0.5);
        const double along = SoftFalloff(std::fabs(dx), 1.0, 1.6);
        const double v = along * (0.55 * std::exp(-dy * dy / (2 * 1.2 * 1.2)) +
                                  0.25 * std::exp(-dy * dy / (2 * 10.0 * 10.0)));
        const Rgba c = Mix(Hex(0x5fe8ff), Hex(0xe8fdff), std::exp(-dy * dy / 4.0));
        return Rgba{c.r, c.g, c.b, Clamp01(v)};
    });
    // The rule under the word, with a bright bead at its centre.
    const double ruleY = baseline + 34;
    GlowRule(cr, w * 0.5, 520, ruleY - 1.0, 2.0, 0.9);
    cairo_set_source_rgba(cr, 0.91, 0.99, 1.0, 1.0);
    cairo_move_to(cr, w * 0.5, ruleY - 5);
    cairo_line_to(cr, w * 0.5 + 9, ruleY);
    cairo_line_to(cr, w * 0.5, ruleY + 5);
    cairo_line_to(cr, w * 0.5 - 9, ruleY);
    cairo_close_path(cr);
    cairo_fill(cr);

    TitleStyle style;
    style.size = size;
    style.tracking = size * 0.06;
    style.outline = 6.0;
    style.glowSigma = 9.0;
    style.glowStrength = 0.75;
    DrawTitle(cr, w, h, font, "TALYMAR", style, {w * 0.5, baseline, 0});
    canvas.WritePng(path);
}

void DrawPausedTitle(const ArtContext& ctx, const std::string& path) {
    // 600 x 150, placed at the top of the pause panel; the menu below starts 50 px in from
    // the panel's edge, and so does the word.
    const int w = 600;
    const int h = 150;
    ArtTools::ArtCanvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    const UiFont& font = ctx.font;
    const double probe = 100.0;
    const UiFont::Run run = font.Layout(cr, "PAUSED", probe, probe * 0.05);
    const double size = std::min(probe * 480.0 / run.inkWidth, 110.0);
    const double cap = font.CapHeight(cr) * size;
    const double baseline = h * 0.5 + cap * 0.5 - 8;
    TitleStyle style;
    style.size = size;
    style.tracking = size * 0.05;
    style.outline = 4.0;
    style.glowSigma = 6.0;
    style.glowStrength = 0.7;
    DrawTitle(cr, w, h, font, "PAUSED", style, {50.0, baseline, -1});
    // An underline that fades out to the right, in the player's cyan.
    const double y = baseline + 18;
    SetLinearGradient(cr, 50, 0, 560, 0,
                      {{0.0, {0.85, 0.98, 1.0, 0.95}},
                       {0.6, {0.37, 0.91, 1.0, 0.55}},
                       {1.0, {0.37, 0.91, 1.0, 0.0}}});
    cairo_rectangle(cr, 50, y, 510, 3);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0.03, 0.07, 0.7);
    cairo_rectangle(cr, 50, y + 3, 510, 1.5);
    cairo_fill(cr);
    canvas.WritePng(path);
}

void DrawPausePanel(const ArtContext&, const std::string& path) {
    // Drawn tinted black at alpha 150 and stretched down the screen, so only the alpha
    // across the width matters: a solid body, a slightly stronger seam near each side and
    // edges that melt into the darkened game.
    const int w = 600;
    const int h = 10;
    ArtTools::ArtCanvas canvas(w, h);
    FillPixels(canvas.Surface(), 0xB9A, [&](double x, double) {
        const double fade = SmoothStep(0.0, 46.0, x) * SmoothStep(w, w - 46.0, x);
        const double seamL = std::exp(-std::pow((x - 50.0) / 1.6, 2));
        const double seamR = std::exp(-std::pow((x - (w - 50.0)) / 1.6, 2));
        const double v = fade * 0.86 + 0.14 * std::max(seamL, seamR);
        return Rgba{0, 0, 0, Clamp01(v)};
    });
    canvas.WritePng(path);
}

void DrawLoading(const ArtContext& ctx, const std::string& path) {
    // Placed by its point (500, 150) at 160 / 60 px from the bottom-right corner, so the
    // picture is exactly the part that stays on screen: 660 x 210, its bottom-right corner on
    // the window's. The words end 60 px from the right and sit 50 px above the bottom, with
    // the ship streaking in from the left.
    const int w = 660;
    const int h = 210;
    ArtTools::ArtCanvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    const UiFont& font = ctx.font;
    const double size = 56.0;
    const double baseline = 160.0;
    const UiFont::Run word = font.Layout(cr, "Loading", size);
    const UiFont::Run dots = font.Layout(cr, "...", size);
    const double gap = size * 0.08;
    const double total = word.inkWidth + gap + dots.advance;
    const double left = 600.0 - total;
    TextStyle white;
    white.size = size;
    white.outline = 3.0;
    DrawText(cr, w, h, font, "Loading", white, {left, baseline, -1});
    TextStyle cyan = white;
    cyan.colour = Hex(0x5fe8ff);
    DrawText(cr, w, h, font, "...", cyan, {left + word.inkWidth + gap, baseline, -1});

    // The ship with speed lines behind it, above the word's left end.
    const double shipX = left + 52;
    const double shipY = baseline - 86;
    ArtTools::ToolRandom rng(0x10AD);
    for (int i = 0; i < 7; ++i) {
        const double y = shipY + rng.Range(-20.0, 20.0);
        const double len = rng.Range(70.0, 170.0);
        const double x1 = shipX - 36 - rng.Range(0.0, 24.0);
        SetLinearGradient(cr, x1 - len, 0, x1, 0,
                          {{0.0, {0.37, 0.91, 1.0, 0.0}}, {1.0, {0.75, 0.96, 1.0, 0.55}}});
        cairo_rectangle(cr, x1 - len, y - 0.75, len, 1.5);
        cairo_fill(cr);
    }
    PaintBlurred(cr, w, h, 8.0, 0.8, CAIRO_OPERATOR_OVER, [&](cairo_t* s) {
        cairo_translate(s, shipX, shipY);
        ShipPath(s, 84);
        cairo_set_source_rgba(s, 0.37, 0.91, 1.0, 0.6);
        cairo_fill(s);
    });
    DrawShip(cr, shipX, shipY, 84, 0.0, true);
    canvas.WritePng(path);
}

// The team's emblem: a hexagonal badge holding the ship inside an orbit ring.
void DrawEmblem(cairo_t* cr, double cx, double cy, double r, bool fine) {
    auto hexagon = [&](double radius) {
        cairo_new_sub_path(cr);
        for (int i = 0; i < 6; ++i) {
            const double a = -kPi / 2 + i * kPi / 3;
            const double x = cx + std::cos(a) * radius;
            const double y = cy + std::sin(a) * radius;
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    };
    cairo_save(cr);
    hexagon(r);
    cairo_set_source_rgba(cr, 0.0, 0.03, 0.07, 0.95);
    cairo_set_line_width(cr, std::max(2.0, r * 0.08));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke_preserve(cr);
    SetRadialGradient(cr, cx, cy - r * 0.3, r * 0.1, cx, cy, r,
                      {{0.0, Hex(0x123a52)}, {1.0, Hex(0x050b16)}});
    cairo_fill(cr);
    // Metal rim.
    hexagon(r - r * 0.03);
    SetLinearGradient(cr, cx, cy - r, cx, cy + r,
                      {{0.0, Hex(0xe8fdff)}, {0.5, Hex(0x5fe8ff)}, {1.0, Hex(0x1b6f8a)}});
    cairo_set_line_width(cr, std::max(1.5, r * 0.06));
    cairo_stroke(cr);
    if (fine) {
        hexagon(r * 0.84);
        cairo_set_source_rgba(cr, 0.37, 0.91, 1.0, 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The orbit: a tilted ellipse, its back half behind the ship.
    auto orbit = [&](double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, r * 0.72, r * 0.26);
        cairo_arc(cr, 0, 0, 1.0, from, to);
        cairo_restore(cr);
    };
    orbit(kPi, 2 * kPi);
    cairo_set_source_rgba(cr, 0.37, 0.91, 1.0, 0.55);
    cairo_set_line_width(cr, std::max(1.2, r * 0.03));
    cairo_stroke(cr);
    DrawShip(cr, cx + r * 0.04, cy, r * 1.05, -0.35, false);
    orbit(0, kPi);
    cairo_set_source_rgba(cr, 0.75, 0.96, 1.0, 0.85);
    cairo_stroke(cr);
    // Three stars in the plate.
    const double stars[3][3] = {{-0.42, -0.42, 0.045}, {0.48, 0.30, 0.035}, {0.30, -0.55, 0.03}};
    for (const auto& s : stars) {
        cairo_arc(cr, cx + s[0] * r, cy + s[1] * r, std::max(1.0, s[2] * r), 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.9, 0.98, 1.0, 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void DrawPartnerCrest(const ArtContext& ctx, const std::string& path) {
    // Hung by its top-right corner at (1000, 420) on the main page, left of the menu and
    // under the logo: 856 wide, the team's emblem on swept wings over its name. Kept a
    // little quieter than the logo and the menu, which matter more.
    const int w = 856;
    const int h = 360;
    ArtTools::ArtCanvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    const double cx = w * 0.5;
    const double cy = 150.0;
    const double r = 92.0;

    // Wings: layered strokes sweeping out from the badge, fading at their tips.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 4; ++i) {
            const double y0 = cy - 30 + i * 20;
            const double reach = 330 - i * 55;
            const double x0 = cx + side * (r * 0.8);
            const double x1 = cx + side * (r * 0.8 + reach);
            const double y1 = y0 - 46 + i * 14;
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, x0 + side * reach * 0.4, y0, x0 + side * reach * 0.7, y1 + 10, x1, y1);
            cairo_line_to(cr, x1, y1 + 3.0 - i * 0.4);
            cairo_curve_to(cr, x0 + side * reach * 0.7, y1 + 16, x0 + side * reach * 0.4, y0 + 7, x0, y0 + 8);
            cairo_close_path(cr);
            SetLinearGradient(cr, x0, 0, x1, 0,
                              {{0.0, {0.85, 0.98, 1.0, 0.85 - i * 0.12}},
                               {0.5, {0.37, 0.91, 1.0, 0.45 - i * 0.07}},
                               {1.0, {0.37, 0.91, 1.0, 0.0}}});
            cairo_fill(cr);
        }
    }
    PaintBlurred(cr, w, h, 12.0, 0.6, CAIRO_OPERATOR_OVER, [&](cairo_t* s) {
        cairo_arc(s, cx, cy, r * 0.95, 0, 2 * kPi);
        cairo_set_source_rgba(s, 0.37, 0.91, 1.0, 0.5);
        cairo_fill(s);
    });
    DrawEmblem(cr, cx, cy, r, true);

    // The name on a thin rule.
    TextStyle name;
    name.size = 44;
    name.tracking = 5;
    name.outline = 3.5;
    DrawText(cr, w, h, ctx.font, "TALYMAR TEAM", name, {cx, 318, 0});
    const double ruleY = 268;
    GlowRule(cr, cx, 260, ruleY, 1.5, 0.8);
    canvas.WritePng(path);
}

void DrawMakerLogo(const ArtContext& ctx, const std::string& path) {
    // The small clickable mark in the bottom-left corner: 340 x 60, the emblem then the
    // name, which fits the whole hover rectangle.
    const int w = 340;
    const int h = 60;
    ArtTools::ArtCanvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    DrawEmblem(cr, 30, 30, 25, false);
    const UiFont& font = ctx.font;
    const double probe = 30.0;
    const UiFont::Run team = font.Layout(cr, "TALYMAR TEAM", probe, 1.5);
    const double size = std::min(probe, probe * (w - 72.0) / team.inkWidth);
    const double cap = font.CapHeight(cr) * size;
    TextStyle name;
    name.size = size;
    name.tracking = 1.5 * size / probe;
    name.outline = 2.5;
    const UiFont::Run word = font.Layout(cr, "TALYMAR ", size, name.tracking);
    const double baseline = h * 0.5 + cap * 0.5;
    DrawText(cr, w, h, font, "TALYMAR", name, {64, baseline, -1});
    TextStyle cyan = name;
    cyan.colour = Hex(0x5fe8ff);
    DrawText(cr, w, h, font, "TEAM", cyan, {64 + word.advance, baseline, -1});
    canvas.WritePng(path);
}

}  // namespace

std::vector<ArtJob> MenuJobs() {
    return {
        {"menulogo.png", DrawMenuLogo},
        {"paused.png", DrawPausedTitle},
        {"bg_pause.png", DrawPausePanel},
        {"loading.png", DrawLoading},
        {"partnercrest.png", DrawPartnerCrest},
        {"corvale_logo.png", DrawMakerLogo},
    };
}

}  // namespace UiArt
