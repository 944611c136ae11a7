#include "EnemyArt.h"

#include "Paint.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Sprites {

namespace {

PlateStyle Metal(Rgb base) {
    return ShadedPlate(base, 0.45, 0.25, 0.6, 0.7);
}

// ---------------------------------------------------------------- sniper (gold)

const Rgb kGold = Hex(0xffb02e);

void Sniper(cairo_t* cr, double phase) {
    const Rgb hull = Hex(0x3e3a36);
    const Rgb trim = Hex(0xd8961e);
    // Rear stabilisers and the mid canards.
    for (double s : {-1.0, 1.0}) {
        std::vector<Point> tail = {{-16, 4 * s}, {-30, 17 * s}, {-34, 16 * s}, {-28, 4 * s}};
        Plate(
            cr, [&](cairo_t* c) { PolygonPath(c, tail); }, Metal(hull), -24, 8 * s, 12);
        std::vector<Point> canard = {{4, 4 * s}, {-4, 12 * s}, {-8, 11.5 * s}, {-6, 4 * s}};
        Plate(
            cr, [&](cairo_t* c) { PolygonPath(c, canard); }, Metal(trim), -3, 6 * s, 8);
        Lamp(cr, -32.5, 16 * s, 1.1, kGold, 0.6 + 0.4 * std::cos((phase + (s > 0 ? 0.5 : 0)) * kTau));
    }
    // Engine glow at the tail.
    Glow(cr, -34, 0, 7, Hex(0xff8a2a), 0.7);

    // The long barrel with its muzzle brake; charge rings light up in a running wave.
    cairo_pattern_t* bp = cairo_pattern_create_linear(0, -2, 0, 2);
    AddStop(bp, 0.0, Hex(0x2a241c));
    AddStop(bp, 0.45, Hex(0xa89a80));
    AddStop(bp, 1.0, Hex(0x1a1610));
    cairo_set_source(cr, bp);
    cairo_rectangle(cr, 6, -1.8, 26, 3.6);
    cairo_fill(cr);
    cairo_pattern_destroy(bp);
    Plate(
        cr, [](cairo_t* c) { cairo_rectangle(c, 30, -3, 5.5, 6); }, Metal(Hex(0x5a5244)), 32, -1, 5);
    Source(cr, Hex(0x0a0806));
    cairo_rectangle(cr, 31.5, -3.6, 1.2, 7.2);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        double x = 11 + i * 5.2;
        // The wave travels along the barrel towards the muzzle.
        double w = 0.5 + 0.5 * std::cos((phase - i * 0.18) * kTau);
        Source(cr, Mix(Hex(0x3a2c14), kGold, w), 1);
        cairo_rectangle(cr, x, -2.6, 2.0, 5.2);
        cairo_fill(cr);
    }

    // Fuselage: long, thin and pointed.
    std::vector<Point> body = {{10, 0}, {6, -4}, {-6, -6}, {-22, -5.5}, {-31, -3}, {-31, 0}};
    Plate(
        cr, [&](cairo_t* c) { MirrorPath(c, body); }, Metal(hull), -8, -1, 22);
    // Gold dorsal armour and seams.
    PlateStyle gold = Metal(trim);
    gold.light = Hex(0xffe08a);
    Plate(
        cr,
        [](cairo_t* c) {
            PolygonPath(c, {{6, -2.6}, {-4, -4.4}, {-24, -3.6}, {-24, 3.6}, {-4, 4.4}, {6, 2.6}});
        },
        gold, -10, -1.5, 16);
    PanelLines(cr, {{-12, -5.5, -12, 5.5}, {-22, -5, -22, 5}}, Hex(0x100c08), 0.8, 0.7);

    // Scope: an amber lens that slowly breathes.
    double lens = 0.55 + 0.45 * (0.5 + 0.5 * std::cos(phase * kTau));
    Source(cr, Hex(0x0c0a06));
    EllipsePath(cr, -2, 0, 4.6, 3.2);
    cairo_fill(cr);
    Lamp(cr, -1.5, 0, 2.3, kGold, lens);

    Bloom(
        cr,
        [&](cairo_t* g) {
            Source(g, kGold, lens);
            cairo_arc(g, -1.5, 0, 2.0, 0, kTau);
            cairo_fill(g);
            for (int i = 0; i < 4; ++i) {
                double w = 0.5 + 0.5 * std::cos((phase - i * 0.18) * kTau);
                Source(g, kGold, w * w * 0.9);
                cairo_rectangle(g, 11 + i * 5.2, -2.6, 2.0, 5.2);
                cairo_fill(g);
            }
        },
        1.8, 0.8);
}

// ---------------------------------------------------------------- kamikaze (orange)

const Rgb kOrange = Hex(0xff7418);

void Kamikaze(cairo_t* cr, double phase) {
    const double flick = 0.5 + 0.5 * std::cos(phase * kTau * 3);
    const double blink = std::pow(0.5 + 0.5 * std::cos(phase * kTau * 2), 3);

    // Exhaust flame, flickering.
    // It must fade out before the frame's edge, 30 px behind the centre.
    double len = 8 + 2 * flick + 1.0 * std::sin(phase * kTau * 5);
    GlowEllipse(cr, -17, 0, len, 4.5, 0, Hex(0xff9a30), 0.85);
    GlowEllipse(cr, -17, 0, 4, 2.2, 0, Hex(0xfff0c0), 0.9);

    // Swept blades, two to a side, behind the dart, their tips lit.
    for (double s : {-1.0, 1.0}) {
        for (int i = 0; i < 2; ++i) {
            double bx = 6 - i * 11;
            std::vector<Point> blade = {{bx + 6, 3 * s},
                                        {bx - 10 - i * 3, (15 + i * 4) * s},
                                        {bx - 6 - i * 2, (8 + i * 2) * s},
                                        {bx - 6, 3 * s}};
            PlateStyle bs = Metal(Hex(0x5a2a16));
            bs.rim = Hex(0xff9a4a);
            Plate(
                cr, [&](cairo_t* c) { PolygonPath(c, blade); }, bs, bx - 3, 6 * s, 12);
            Lamp(cr, bx - 9.6 - i * 3, (14.6 + i * 4) * s, 1.0, kOrange, 0.4 + 0.6 * blink);
        }
    }

    // The dart: a long orange diamond with black hazard chevrons.
    std::vector<Point> dart = {{24, 0}, {10, -5}, {-6, -7}, {-16, -4.5}, {-14, 0}};
    PlateStyle ps = Metal(kOrange);
    ps.light = Hex(0xffd28a);
    ps.dark = Hex(0x6a1e04);
    Plate(
        cr, [&](cairo_t* c) { MirrorPath(c, dart); }, ps, 2, -1, 20);
    cairo_save(cr);
    MirrorPath(cr, dart);
    cairo_clip(cr);
    Source(cr, Hex(0x1a0c06), 0.85);
    for (int i = 0; i < 3; ++i) {
        double x = -10 + i * 6;
        PolygonPath(cr, {{x, -8}, {x + 2.2, -8}, {x + 5.2, 0}, {x + 2.2, 8}, {x, 8}, {x + 3, 0}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The warhead's hot core blinks faster as the loop turns.
    Source(cr, Hex(0x1a0c06));
    EllipsePath(cr, 11, 0, 5, 3.2);
    cairo_fill(cr);
    Lamp(cr, 11.5, 0, 2.6, Hex(0xffc040), 0.5 + 0.5 * blink);

    Bloom(
        cr,
        [&](cairo_t* g) {
            Source(g, Hex(0xffb040), 0.5 + 0.5 * blink);
            EllipsePath(g, 11.5, 0, 3, 2.4);
            cairo_fill(g);
            Source(g, Hex(0xff8a20), 0.8);
            EllipsePath(g, -17, 0, 3, 3);
            cairo_fill(g);
        },
        2.0, 0.9);
}

// ---------------------------------------------------------------- ricochet (violet)

struct V3 {
    double x, y, z;
};

void Ricochet(cairo_t* cr, double phase) {
    const Rgb violet = Hex(0x9a5cff);
    const Rgb deep = Hex(0x1c0650);
    // A six-sided crystal along the heading: two pointed ends, a short prism between. It
    // turns about its long axis by one facet per loop, which looks like a steady spin.
    const int sides = 6;
    const double turn = phase * kTau / sides;
    std::vector<V3> ringA, ringB;
    for (int i = 0; i < sides; ++i) {
        double a = turn + i * kTau / sides;
        ringA.push_back({7, 15 * std::cos(a), 15 * std::sin(a)});
        ringB.push_back({-8, 14 * std::cos(a), 14 * std::sin(a)});
    }
    const V3 front{25, 0, 0}, back{-23, 0, 0};

    Glow(cr, 0, 0, 30, violet, 0.35);

    struct Face {
        std::vector<V3> pts;
        double depth;
        double light;
    };
    std::vector<Face> faces;
    auto addFace = [&](std::vector<V3> pts) {
        // Normal from two edges; the crystal is convex, so faces pointing away are hidden.
        V3 u{pts[1].x - pts[0].x, pts[1].y - pts[0].y, pts[1].z - pts[0].z};
        V3 v{pts[2].x - pts[0].x, pts[2].y - pts[0].y, pts[2].z - pts[0].z};
        V3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        n = {n.x / len, n.y / len, n.z / len};
        V3 c{0, 0, 0};
        for (const V3& p : pts) c = {c.x + p.x, c.y + p.y, c.z + p.z};
        // Make the normal point outwards.
        if (n.x * c.x + n.y * c.y + n.z * c.z < 0) n = {-n.x, -n.y, -n.z};
        if (n.z <= 0) return;
        // Light from the viewer and a little from the front.
        double l = 0.25 + 0.55 * n.z + 0.35 * std::max(0.0, n.x * 0.6 - n.y * 0.5);
        faces.push_back({pts, c.z / pts.size(), l});
    };
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        addFace({front, ringA[i], ringA[j]});
        addFace({ringA[i], ringB[i], ringB[j], ringA[j]});
        addFace({back, ringB[j], ringB[i]});
    }
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth < b.depth; });
    for (const Face& f : faces) {
        std::vector<Point> pts;
        for (const V3& p : f.pts) pts.push_back({p.x, p.y});
        Rgb c = Mix(deep, Lighten(violet, 0.3), Clamp01(f.light * f.light * 1.15));
        PolygonPath(cr, pts);
        cairo_pattern_t* p = cairo_pattern_create_linear(-20, -12, 20, 12);
        AddStop(p, 0.0, Scale(c, 0.85));
        AddStop(p, 1.0, Lighten(c, 0.18));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Source(cr, Lighten(violet, 0.7), 0.6);
        cairo_set_line_width(cr, 0.8);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Inner light seen through the facets, and glints where edges face the viewer.
    Glow(cr, 0, 0, 12, Hex(0xd8b8ff), 0.45);
    for (int i = 0; i < sides; ++i) {
        const V3& p = ringA[i];
        if (p.z > 10) Glow(cr, p.x, p.y, 3.5, Hex(0xffffff), (p.z - 10) / 5.0);
    }
    Lamp(cr, 25, 0, 1.2, Hex(0xd8c0ff), 1.0);
    Lamp(cr, -23, 0, 1.0, Hex(0xd8c0ff), 0.7);
}

// ---------------------------------------------------------------- homing launcher (magenta)

const Rgb kMagenta = Hex(0xff2f9e);

void Homing(cairo_t* cr, double phase) {
    const Rgb plum = Hex(0x4a1a40);
    const Rgb armour = Hex(0x9c2270);
    const double pulse = 0.5 + 0.5 * std::cos(phase * kTau);

    // Engines behind the hull.
    for (double s : {-1.0, 1.0}) {
        // Only 35 px behind the pivot before the frame ends: the glow stays short.
        GlowEllipse(cr, -31.5, 9 * s, 3.2, 4, 0, Hex(0xff4aa8), 0.85);
        Source(cr, Hex(0xffd0ec));
        EllipsePath(cr, -31, 9 * s, 1.2, 2.8);
        cairo_fill(cr);
    }

    // Struts carrying the pods.
    for (double s : {-1.0, 1.0}) {
        Plate(
            cr,
            [s](cairo_t* c) {
                PolygonPath(c, {{-14, 12 * s}, {-2, 12 * s}, {2, 22 * s}, {-18, 22 * s}});
            },
            Metal(Hex(0x3a3038)), -8, 16 * s, 10);
    }

    // Missile pods: long cylinders on both flanks, a bomb waiting in each mouth, the two
    // lit in turn.
    for (double s : {-1.0, 1.0}) {
        const double y = 25 * s;
        Cylinder(cr, -27, 14, y, 8.5, Hex(0x6a4a66), armour, {-18, -4, 6});
        Plate(
            cr, [y](cairo_t* c) { cairo_rectangle(c, 13, y - 9.5, 5, 19); }, Metal(Hex(0x5a3a56)), 15, y - 2,
            9);
        Source(cr, Hex(0x0e040a));
        EllipsePath(cr, 17.5, y, 2.0, 6.8);
        cairo_fill(cr);
        double on = std::pow(0.5 + 0.5 * std::cos((phase - (s > 0 ? 0.5 : 0)) * kTau), 2);
        GlowEllipse(cr, 18, y, 3.5, 7.5, 0, kMagenta, 0.35 + 0.6 * on);
        cairo_pattern_t* p = cairo_pattern_create_radial(17.4, y - 1.5, 0, 17, y, 5);
        AddStop(p, 0.0, Lighten(kMagenta, 0.4 + 0.5 * on));
        AddStop(p, 1.0, Scale(kMagenta, 0.3 + 0.4 * on));
        cairo_set_source(cr, p);
        EllipsePath(cr, 17, y, 1.6, 4.6);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }

    // The launch tube: a wide barrel with bands and a glowing throat.
    // It reaches 45 px forward of the pivot, where the frame ends, so it stops just short.
    Cylinder(cr, 8, 36, 0, 8.5, Hex(0x6a5066), armour, {18, 26});
    Plate(
        cr, [](cairo_t* c) { cairo_rectangle(c, 34, -11, 6.5, 22); }, Metal(Hex(0x6a3a60)), 37, -3, 10);
    Source(cr, Hex(0x0a0408));
    EllipsePath(cr, 39.5, 0, 2.2, 8);
    cairo_fill(cr);
    GlowEllipse(cr, 39, 0, 2.6, 9, 0, kMagenta, 0.55 + 0.45 * pulse);

    // Hull: a dark plum frame under a beetle-backed magenta shell.
    std::vector<Point> frame = {{16, -8}, {12, -16}, {-4, -19}, {-24, -17}, {-33, -9}, {-33, 0}};
    Plate(
        cr, [&](cairo_t* c) { MirrorPath(c, frame); }, Metal(plum), -6, -2, 28);
    std::vector<Point> shell = {{12, -5}, {8, -13}, {-4, -15.5}, {-19, -13.5}, {-26, -6}, {-26, 0}};
    PlateStyle ps = Metal(armour);
    ps.light = Hex(0xe862b0);
    ps.dark = Hex(0x3a0a2a);
    Plate(
        cr, [&](cairo_t* c) { MirrorPath(c, shell); }, ps, -8, -5, 24);
    PanelLines(cr, {{-2, -15, -4, -10}, {-2, 15, -4, 10}, {-19, -13, -16, -9}, {-19, 13, -16, 9}},
               Hex(0x2a0820), 0.85, 0.9);

    // A sensor turret on the hump, its radar bar sweeping round once per loop.
    Plate(
        cr, [](cairo_t* c) { cairo_arc(c, -8, 0, 8, 0, kTau); }, Metal(Hex(0x3a2a3a)), -10, -2, 9);
    cairo_save(cr);
    cairo_translate(cr, -8, 0);
    cairo_rotate(cr, phase * kTau);
    Plate(
        cr, [](cairo_t* c) { cairo_rectangle(c, -2, -1.6, 11.5, 3.2); }, Metal(Hex(0x9a8094)), 3, -1, 7);
    Lamp(cr, 9, 0, 1.3, kMagenta, 1.0);
    cairo_restore(cr);
    Lamp(cr, -8, 0, 2.0, kMagenta, 0.7 + 0.3 * pulse);

    Bloom(
        cr,
        [&](cairo_t* g) {
            Source(g, kMagenta, 0.3 + 0.2 * pulse);
            EllipsePath(g, 38.5, 0, 1.5, 6.5);
            cairo_fill(g);
            Source(g, kMagenta, 0.6 + 0.4 * pulse);
            cairo_arc(g, -8, 0, 2, 0, kTau);
            cairo_fill(g);
        },
        2.0, 0.8);
}

// ---------------------------------------------------------------- volatile (toxic green)

void Volatile(cairo_t* cr, double phase) {
    const Rgb toxic = Hex(0x8aff2a);
    const Rgb deep = Hex(0x1d4a08);
    const double t = phase * kTau;
    // Swells slowly over the whole loop, with a quicker quiver on top.
    const double swell = 0.5 - 0.5 * std::cos(t);
    const double R = 12 + 3.5 * swell + 0.5 * std::sin(t * 7);
    const double hot = 0.4 + 0.6 * swell;

    Glow(cr, 0, 0, R * 2.1, toxic, 0.25 + 0.35 * hot);

    // Nodules on the membrane, drifting round by one spacing per loop.
    const int nubs = 7;
    for (int i = 0; i < nubs; ++i) {
        double a = (phase + i) * kTau / nubs;
        // Tied to the position, not the index, so a nodule taking its neighbour's place at
        // the end of the loop also takes its wobble.
        double wob = 1 + 0.08 * std::sin(t * 3 + a * 2);
        double x = (R + 1.5) * wob * std::cos(a), y = (R + 1.5) * wob * std::sin(a);
        Plate(
            cr, [x, y](cairo_t* c) { cairo_arc(c, x, y, 2.6, 0, kTau); }, Metal(Hex(0x3e6a1e)), x - 0.6,
            y - 0.6, 3);
        Lamp(cr, x, y, 1.1, toxic, 0.3 + 0.7 * hot);
    }

    // Membrane: translucent, dark at the rim, glowing inside.
    cairo_pattern_t* p = cairo_pattern_create_radial(-R * 0.2, -R * 0.25, 0, 0, 0, R);
    AddStop(p, 0.0, Lighten(toxic, 0.3 + 0.3 * hot));
    AddStop(p, 0.45, Mix(deep, toxic, 0.55 + 0.3 * hot));
    AddStop(p, 0.85, Mix(deep, toxic, 0.25));
    AddStop(p, 1.0, Scale(deep, 0.6));
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, R, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(p);

    // Veins: dark, branching curves that slide round the surface.
    cairo_save(cr);
    cairo_arc(cr, 0, 0, R - 0.6, 0, kTau);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        double a = i * kTau / 5 + phase * kTau / 5;
        double c = std::cos(a), s = std::sin(a);
        double bend = 0.5 + 0.2 * std::sin(t * 2 + a * 3);
        Source(cr, Scale(deep, 0.5), 0.7);
        cairo_set_line_width(cr, 1.1);
        cairo_move_to(cr, R * c, R * s);
        cairo_curve_to(cr, R * 0.6 * c - R * bend * 0.4 * s, R * 0.6 * s + R * bend * 0.4 * c, R * 0.35 * c,
                       R * 0.35 * s, R * 0.18 * c, R * 0.18 * s);
        cairo_stroke(cr);
    }
    // Bubbles rising through the fluid.
    for (int i = 0; i < 4; ++i) {
        double a = -(phase * 2 + i * 0.25) * kTau;
        double r = R * (0.35 + 0.12 * i);
        Glow(cr, r * std::cos(a), r * std::sin(a), 1.8, Hex(0xeaffc0), 0.8);
    }
    cairo_restore(cr);

    // The nucleus.
    double nr = 3.5 + 2.5 * hot;
    Glow(cr, 0, 0, nr * 2.2, Hex(0xd8ff70), 0.9);
    Glow(cr, 0, 0, nr, Hex(0xffffff), 0.9);
    // Sheen on the membrane.
    GlowEllipse(cr, -R * 0.35, -R * 0.45, R * 0.4, R * 0.22, -0.6, Hex(0xffffff), 0.55);
    Source(cr, Lighten(toxic, 0.4), 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_arc(cr, 0, 0, R - 0.5, 0, kTau);
    cairo_stroke(cr);
}

}  // namespace

std::vector<SheetPlan> EnemySheets() {
    return {IdleSheet("enemy_homing.png", 80, 5, 25, 35, 40, Homing),
            IdleSheet("enemy_blodge.png", 60, 5, 25, 30, 30, Kamikaze),
            IdleSheet("enemy_ricochet.png", 60, 5, 25, 30, 30, Ricochet),
            IdleSheet("enemy_sniper.png", 80, 5, 25, 40, 40, Sniper),
            IdleSheet("enemy_volatile.png", 60, 10, 100, 30, 30, Volatile)};
}

}  // namespace Sprites
