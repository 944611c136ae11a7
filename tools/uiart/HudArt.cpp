// The heads-up display pieces. The bars and orbs are tinted by the code (energy gold,
// boss red, health red, shield blue), so they are drawn in white and greys whose shading
// survives the tint; the border is tinted black, so only its alpha counts. The bar parts
// share one track shape so the fill, rim, glow tip and divider line up at every value.
#include <cmath>

#include "ArtCanvas.h"
#include "SheetWriter.h"
#include "UiArtJobs.h"
#include "UiPaint.h"

namespace UiArt {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The bar: 600 x 50. The fill grows from x = 11 to 591 (580 px) and a full bar ends at
// 591, so the track runs from 9 to 591, centred in the picture, and centred on row 25.
constexpr int kBarW = 600;
constexpr int kBarH = 50;
constexpr double kTrackTop = 13.0;
constexpr double kTrackBottom = 37.0;
constexpr double kTrackLeft = 9.0;
constexpr double kTrackRight = 591.0;
constexpr double kCut = 7.0;

// The track: a long box with its top-left and bottom-right corners cut, grown by `grow`.
void TrackPath(cairo_t* cr, double grow) {
    const double l = kTrackLeft - grow, r = kTrackRight + grow;
    const double t = kTrackTop - grow, b = kTrackBottom + grow;
    const double cut = kCut + grow * 0.4;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, l + cut, t);
    cairo_line_to(cr, r, t);
    cairo_line_to(cr, r, b - cut);
    cairo_line_to(cr, r - cut, b);
    cairo_line_to(cr, l, b);
    cairo_line_to(cr, l, t + cut);
    cairo_close_path(cr);
}

void DrawBarBackground(const ArtContext&, const std::string& path) {
    ArtTools::ArtCanvas canvas(kBarW, kBarH);
    cairo_t* cr = canvas.Cr();
    // A bright rim a little outside the track: it takes the bar colour and frames it.
    TrackPath(cr, 3.0);
    TrackPath(cr, 1.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 0.92, 0.92, 0.92, 0.95);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The empty track: dark, with a little depth from an inner shadow at the top.
    TrackPath(cr, 1.5);
    SetLinearGradient(cr, 0, kTrackTop, 0, kTrackBottom,
                      {{0.0, {0.10, 0.10, 0.10, 0.92}},
                       {0.35, {0.24, 0.24, 0.24, 0.88}},
                       {1.0, {0.30, 0.30, 0.30, 0.88}}});
    cairo_fill(cr);
    // Fine diagonal hatching keeps the empty part from reading as a flat slab.
    cairo_save(cr);
    TrackPath(cr, 1.0);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.16);
    cairo_set_line_width(cr, 2.0);
    for (double x = -20; x < kBarW + 20; x += 8) {
        cairo_move_to(cr, x, kTrackBottom + 2);
        cairo_line_to(cr, x + 28, kTrackTop - 2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    canvas.WritePng(path);
}

void DrawBarForeground(const ArtContext&, const std::string& path) {
    ArtTools::ArtCanvas canvas(kBarW, kBarH);
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    TrackPath(cr, 1.5);
    cairo_clip(cr);
    // Glossy shading: a bright lip, a full body and a darker underside.
    SetLinearGradient(cr, 0, kTrackTop - 1.5, 0, kTrackBottom + 1.5,
                      {{0.00, {1.00, 1.00, 1.00, 1}},
                       {0.18, {0.98, 0.98, 0.98, 1}},
                       {0.30, {0.80, 0.80, 0.80, 1}},
                       {0.70, {0.68, 0.68, 0.68, 1}},
                       {1.00, {0.48, 0.48, 0.48, 1}}});
    cairo_paint(cr);
    // Slanted energy bands running along the fill.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.10);
    for (double x = -30; x < kBarW + 30; x += 16) {
        cairo_move_to(cr, x, kTrackBottom + 2);
        cairo_line_to(cr, x + 6, kTrackBottom + 2);
        cairo_line_to(cr, x + 6 + 16, kTrackTop - 2);
        cairo_line_to(cr, x + 16, kTrackTop - 2);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // A thin specular line just under the top edge.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_rectangle(cr, 0, kTrackTop + 1.0, kBarW, 1.5);
    cairo_fill(cr);
    cairo_restore(cr);
    canvas.WritePng(path);
}

void DrawBarGlow(const ArtContext&, const std::string& path) {
    // The tip rides at the end of the fill: columns near x = 33 are the bright front, and
    // the light fades back along the fill and up and down to nothing.
    const int w = 33;
    ArtTools::ArtCanvas canvas(w, kBarH);
    FillPixelsSupersampled(canvas.Surface(), 0x6A0, 2, [&](double x, double y) {
        const double t = x / w;
        const double along = std::pow(t, 2.4);
        const double mid = (kTrackTop + kTrackBottom) * 0.5;
        const double dy = y - mid;
        const double across = std::exp(-(dy * dy) / (2 * 9.0 * 9.0)) * SoftFalloff(std::fabs(dy), 24.5, 0.0);
        // The hot front is a narrow vertical streak a little taller than the track.
        const double front = std::exp(-std::pow((w - x) / 3.0, 2)) *
                             std::exp(-(dy * dy) / (2 * 13.0 * 13.0)) * SoftFalloff(std::fabs(dy), 24.5, 0.0);
        const double v = 0.75 * along * across + 0.6 * front;
        return Rgba{1, 1, 1, Clamp01(v)};
    });
    canvas.WritePng(path);
}

void DrawBarDivider(const ArtContext&, const std::string& path) {
    // Drawn untinted on the fill's end: a white-hot needle with a soft halo, a little taller
    // than the track so it reads as a marker. Column 4 sits on the fill's last pixel.
    const int w = 9;
    ArtTools::ArtCanvas canvas(w, kBarH);
    FillPixelsSupersampled(canvas.Surface(), 0xD1B, 3, [&](double x, double y) {
        const double dx = x - 4.0;
        const double top = kTrackTop - 5.0;
        const double bottom = kTrackBottom + 5.0;
        const double inside = SmoothStep(top - 2.0, top + 2.0, y) * (1.0 - SmoothStep(bottom - 2.0, bottom + 2.0, y));
        const double core = std::exp(-dx * dx / (2 * 0.75 * 0.75));
        const double halo = 0.45 * std::exp(-dx * dx / (2 * 1.4 * 1.4));
        const double v = (core + halo) * inside;
        const Rgba hot = Hex(0xffffff);
        const Rgba pale = Hex(0xe8f6ff);
        const Rgba c = Mix(pale, hot, Clamp01(core));
        return Rgba{c.r, c.g, c.b, Clamp01(v)};
    });
    canvas.WritePng(path);
}

void DrawBarBorder(const ArtContext&, const std::string& path) {
    // Tinted black: this is the dark frame that keeps the bar readable over explosions.
    ArtTools::ArtCanvas canvas(kBarW, kBarH);
    cairo_t* cr = canvas.Cr();
    PaintBlurred(cr, kBarW, kBarH, 1.6, 0.55, CAIRO_OPERATOR_OVER, [](cairo_t* s) {
        TrackPath(s, 4.5);
        cairo_set_source_rgba(s, 0, 0, 0, 1);
        cairo_set_line_width(s, 2.0);
        cairo_stroke(s);
    });
    TrackPath(cr, 4.2);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    // Notches every tenth of the fill (11 + 58 k) split it into readable segments.
    cairo_save(cr);
    TrackPath(cr, 1.5);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    for (int k = 1; k < 10; ++k) {
        const double x = 11 + 58 * k;
        cairo_rectangle(cr, x - 1.0, 0, 2.0, kBarH);
    }
    cairo_fill(cr);
    // A soft shade along the bottom of the track gives the fill some roundness.
    SetLinearGradient(cr, 0, kTrackTop, 0, kTrackBottom + 2,
                      {{0.0, {0, 0, 0, 0}}, {0.7, {0, 0, 0, 0}}, {1.0, {0, 0, 0, 0.30}}});
    cairo_paint(cr);
    cairo_restore(cr);
    canvas.WritePng(path);
}

// Height of liquid in a circle of radius r that fills `fraction` of its area.
double LevelForArea(double fraction, double r) {
    double lo = 0.0, hi = 2.0 * r;
    for (int i = 0; i < 60; ++i) {
        const double h = (lo + hi) * 0.5;
        const double d = r - h;
        const double area = r * r * std::acos(d / r) - d * std::sqrt(std::max(0.0, r * r - d * d));
        if (area / (kPi * r * r) < fraction) lo = h;
        else hi = h;
    }
    return (lo + hi) * 0.5;
}

void DrawOrbFrame(cairo_t* cr, int frame) {
    // A glass sphere that fills with light from the bottom: frame 0 empty, frame 99 full,
    // levels by area so the picture matches the percentage printed over it. The middle
    // stays free of detail: the code writes the percentage there.
    const double c = 75.0;
    const double inner = 61.0;
    const double fill = frame / 99.0;

    // Outer rim: a brushed metal ring with a dark seam on both sides.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 71.0, 0, 2 * kPi);
    cairo_arc_negative(cr, c, c, inner + 2.0, 2 * kPi, 0);
    SetLinearGradient(cr, c - 70, c - 70, c + 70, c + 70,
                      {{0.0, {1.0, 1.0, 1.0, 1}},
                       {0.45, {0.72, 0.72, 0.72, 1}},
                       {0.55, {0.60, 0.60, 0.60, 1}},
                       {1.0, {0.86, 0.86, 0.86, 1}}});
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_arc(cr, c, c, 71.6, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, inner + 1.6, 0, 2 * kPi);
    cairo_stroke(cr);
    // Twelve notches around the rim, like a gauge bezel.
    cairo_set_source_rgba(cr, 0.12, 0.12, 0.12, 0.85);
    cairo_set_line_width(cr, 2.0);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6.0;
        cairo_move_to(cr, c + std::cos(a) * (inner + 4.5), c + std::sin(a) * (inner + 4.5));
        cairo_line_to(cr, c + std::cos(a) * 69.0, c + std::sin(a) * 69.0);
    }
    cairo_stroke(cr);

    // The empty glass: dark, slightly lighter towards the bottom.
    cairo_save(cr);
    cairo_arc(cr, c, c, inner, 0, 2 * kPi);
    cairo_clip(cr);
    SetRadialGradient(cr, c, c - 20, 5, c, c, inner,
                      {{0.0, {0.20, 0.20, 0.20, 0.80}}, {1.0, {0.10, 0.10, 0.10, 0.90}}});
    cairo_paint(cr);

    if (fill > 0.0) {
        const double h = LevelForArea(fill, inner);
        const double level = c + inner - h;
        const double half = std::sqrt(std::max(0.0, inner * inner - (level - c) * (level - c)));
        const double tilt = std::max(1.0, half * 0.14);  // the surface seen slightly from above
        // The liquid's surface: an ellipse, or its front half.
        auto surface = [&](double sweep) {
            cairo_save(cr);
            cairo_translate(cr, c, level);
            cairo_scale(cr, std::max(half, 0.01), tilt);
            cairo_arc(cr, 0, 0, 1.0, 0, sweep);
            cairo_restore(cr);
        };
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, level, 150, 150);
        surface(2 * kPi);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        SetLinearGradient(cr, 0, c - inner, 0, c + inner,
                          {{0.0, {1.0, 1.0, 1.0, 1}},
                           {0.5, {0.90, 0.90, 0.90, 1}},
                           {1.0, {0.62, 0.62, 0.62, 1}}});
        cairo_fill(cr);
        // Rounded shading: the liquid darkens towards the glass wall.
        cairo_save(cr);
        cairo_rectangle(cr, 0, level - tilt, 150, 150);
        cairo_clip(cr);
        SetRadialGradient(cr, c - 8, c - 8, 10, c, c, inner,
                          {{0.0, {0, 0, 0, 0}}, {0.7, {0, 0, 0, 0.05}}, {1.0, {0, 0, 0, 0.40}}});
        cairo_paint(cr);
        cairo_restore(cr);
        // The surface: a brighter disc with a crisp front edge.
        if (fill < 1.0) {
            surface(2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
            cairo_fill(cr);
            surface(kPi);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
        // A few still bubbles low in the liquid; they appear as the level covers them.
        const double bubbles[5][3] = {{-22, 40, 3.0}, {14, 46, 2.2}, {27, 30, 1.8}, {-6, 24, 2.5}, {-32, 18, 1.6}};
        for (const auto& b : bubbles) {
            const double by = c + b[1];
            if (by - b[2] < level + tilt) continue;
            cairo_new_path(cr);
            cairo_arc(cr, c + b[0], by, b[2], 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
    }
    // Inner shadow under the rim sells the glass depth.
    SetRadialGradient(cr, c, c, inner - 9, c, c, inner,
                      {{0.0, {0, 0, 0, 0}}, {1.0, {0, 0, 0, 0.45}}});
    cairo_paint(cr);
    cairo_restore(cr);

    // Glass reflections: a crescent at the upper left and a small glint, away from the centre.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, inner - 4, kPi * 1.02, kPi * 1.48);
    cairo_arc_negative(cr, c + 6, c + 6, inner - 6, kPi * 1.46, kPi * 1.05);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.38);
    cairo_fill(cr);
    cairo_arc(cr, c + 34, c - 36, 3.2, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawOrbBar(const ArtContext&, const std::string& path) {
    ArtTools::WriteSheet(path, {150, 150, 10, 100}, DrawOrbFrame);
}

void DrawRingFrame(cairo_t* cr, int frame) {
    // The ring gauge (loaded by the game but not shown): an arc filling clockwise from the
    // top, in the orb's style so it could stand in for it.
    const double c = 75.0;
    const double fill = frame / 99.0;
    const double start = -kPi / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 0.9);
    cairo_set_line_width(cr, 16.0);
    cairo_arc(cr, c, c, 62.0, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.25, 0.25, 0.25, 0.9);
    cairo_set_line_width(cr, 11.0);
    cairo_arc(cr, c, c, 62.0, 0, 2 * kPi);
    cairo_stroke(cr);
    if (fill > 0.0) {
        SetLinearGradient(cr, c - 70, c - 70, c + 70, c + 70,
                          {{0.0, {1, 1, 1, 1}}, {1.0, {0.75, 0.75, 0.75, 1}}});
        cairo_arc(cr, c, c, 62.0, start, start + fill * 2 * kPi);
        cairo_stroke(cr);
    }
}

void DrawRingBar(const ArtContext&, const std::string& path) {
    ArtTools::WriteSheet(path, {150, 150, 10, 100}, DrawRingFrame);
}

void DrawArrow(const ArtContext&, const std::string& path) {
    // Points at an enemy off the edge of the screen: warm and hostile like the enemies, a
    // notched dart with its pivot (5, 30.5) at the tail.
    const int w = 54;
    const int h = 61;
    const double cy = 30.5;
    ArtTools::ArtCanvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    auto dart = [cy](cairo_t* c, double grow) {
        cairo_new_path(c);
        cairo_move_to(c, 46.0 + grow, cy);
        cairo_line_to(c, 8.0 - grow * 0.6, 7.0 - grow);
        cairo_line_to(c, 17.0 - grow * 0.4, cy);
        cairo_line_to(c, 8.0 - grow * 0.6, 54.0 + grow);
        cairo_close_path(c);
    };
    PaintBlurred(cr, w, h, 2.0, 0.7, CAIRO_OPERATOR_OVER, [&](cairo_t* s) {
        dart(s, 2.0);
        cairo_set_source_rgba(s, 0, 0, 0, 1);
        cairo_fill(s);
    });
    dart(cr, 0.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0.10, 0.01, 0.02, 0.95);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke_preserve(cr);
    SetLinearGradient(cr, 8, 0, 46, 0,
                      {{0.0, Hex(0xb3122c)}, {0.55, Hex(0xff4a2a)}, {1.0, Hex(0xffc266)}});
    cairo_fill(cr);
    // The upper facet catches light; the lower one sits in shade: a folded, solid look.
    auto facet = [&](double wingY, const Rgba& colour) {
        cairo_move_to(cr, 45.0, cy);
        cairo_line_to(cr, 9.5, wingY);
        cairo_line_to(cr, 18.0, cy);
        cairo_close_path(cr);
        SetSource(cr, colour);
        cairo_fill(cr);
    };
    facet(9.5, {1, 0.93, 0.8, 0.30});
    facet(51.5, {0.3, 0, 0.05, 0.30});
    // A hot edge along the top and a white tip.
    cairo_move_to(cr, 43.5, cy - 0.8);
    cairo_line_to(cr, 11.0, 10.5);
    cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.85);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    canvas.WritePng(path);
}

void DrawMouseCursor(const ArtContext&, const std::string& path) {
    // A crosshair in the player's cyan whose centre is the hot spot (26, 26): four ticks,
    // a broken ring and a centre dot, each with a dark edge so it shows on any background.
    const int size = 52;
    const double c = 26.0;
    ArtTools::ArtCanvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    auto ticks = [c](cairo_t* s, double outer) {
        for (int i = 0; i < 4; ++i) {
            const double a = i * kPi / 2;
            cairo_move_to(s, c + std::cos(a) * 8.0, c + std::sin(a) * 8.0);
            cairo_line_to(s, c + std::cos(a) * outer, c + std::sin(a) * outer);
        }
    };
    auto shapes = [c, &ticks](cairo_t* s) {
        cairo_new_path(s);
        const double gap = 0.42;
        for (int i = 0; i < 4; ++i) {
            const double mid = kPi / 4 + i * kPi / 2;
            cairo_new_sub_path(s);
            cairo_arc(s, c, c, 14.0, mid - (kPi / 4 - gap), mid + (kPi / 4 - gap));
        }
        ticks(s, 22.0);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    shapes(cr);
    cairo_set_source_rgba(cr, 0.0, 0.03, 0.07, 0.85);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 2.8, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    shapes(cr);
    SetSource(cr, Hex(0x5fe8ff));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The ticks' inner ends are the brightest part, leading the eye to the centre.
    ticks(cr, 14.0);
    SetSource(cr, Hex(0xe8fdff));
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 1.6, 0, 2 * kPi);
    cairo_fill(cr);
    canvas.WritePng(path);
}

}  // namespace

std::vector<ArtJob> HudJobs() {
    return {
        {"bar_background.png", DrawBarBackground},
        {"bar_foreground.png", DrawBarForeground},
        {"bar_glow.png", DrawBarGlow},
        {"bar_divider.png", DrawBarDivider},
        {"bar_border.png", DrawBarBorder},
        {"orbbar.png", DrawOrbBar},
        {"ringbar.png", DrawRingBar},
        {"arrow.png", DrawArrow},
        {"mousecursor.png", DrawMouseCursor},
    };
}

}  // namespace UiArt
