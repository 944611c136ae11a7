/*
 * Paints two bosses and a charge overlay with cairo and hands them out as sheet plans. Both boss
 * painters take a phase, draw around an origin in the middle of the body with +x as the heading,
 * and build the picture from back to front, so the order of their blocks decides what covers what.
 * Small helpers draw limbs, vents, stripes and barrels for them. Lit parts are drawn a second time
 * inside Bloom, and the overlay reuses coordinates of the second boss, so a shape that moves has
 * to move in those places too.
 */
#include "BossArt.h"

#include "Paint.h"
#include "ToolRandom.h"

#include <algorithm>
#include <cmath>

namespace Sprites {

namespace {

// A straight limb between two points, rounded at both ends.
void Strut(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const PlateStyle& style) {
    // The limb is drawn in its own frame, with the start at the origin and the length along +x, so
    // the shading and the ridge turn with it. Swapping the two ends therefore puts the ridge on
    // the other side.
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double a = std::atan2(y1 - y0, x1 - x0);
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rotate(cr, a);
    const double r = width / 2;
    Plate(
        cr,
        [len, r](cairo_t* c) {
            // The new sub-path keeps cairo from joining an earlier current point to the first arc.
            // The straight sides are never drawn explicitly: cairo_arc links the near cap to the
            // far one, and closing the path adds the other side.
            cairo_new_sub_path(c);
            cairo_arc(c, 0, 0, r, kPi / 2, 3 * kPi / 2);
            cairo_arc(c, len, 0, r, -kPi / 2, kPi / 2);
            cairo_close_path(c);
        },
        style, len / 2, -r * 0.4, len / 2 + r);
    // A lit ridge along the limb.
    Source(cr, style.light, 0.35);
    // For a thigh 16 wide, r is 8, so the ridge is 2.88 wide and lies 2.8 off the axis.
    cairo_set_line_width(cr, width * 0.18);
    cairo_move_to(cr, 0, -r * 0.35);
    cairo_line_to(cr, len, -r * 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Hazard stripes along a band, clipped to `clip`.
void Hazard(cairo_t* cr, const PathFn& clip, double x0, double x1, double y0, double y1, Rgb c,
            double pitch) {
    // The clip stays in force until the matching restore; without the pair it would cut off
    // whatever is painted next.
    cairo_save(cr);
    clip(cr);
    cairo_clip(cr);
    Source(cr, Hex(0x0c0a08), 0.9);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
    Source(cr, c, 0.95);
    // Stripes climb at 45 degrees, so each one drops by the band's width on its way across.
    // Starting one width above y0 fills the corner at x1. With x 54 to 64, y -60 to 60 and pitch
    // 8, the first starts at -70 and the last at 58, each 4 tall with a gap of 4. The pitch must
    // be above zero or the loop never ends.
    for (double y = y0 - (x1 - x0); y < y1; y += pitch) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y + (x1 - x0));
        cairo_line_to(cr, x1, y + (x1 - x0) + pitch / 2);
        cairo_line_to(cr, x0, y + pitch / 2);
        cairo_close_path(cr);
    }
    // The stripes gather in one path and are filled together.
    cairo_fill(cr);
    cairo_restore(cr);
}

// A grille of slots, each slot glowing with `heat` of colour `c`.
void Vent(cairo_t* cr, double x, double y, double w, double h, int slots, bool vertical, Rgb c, double heat) {
    Source(cr, Hex(0x08090c));
    cairo_rectangle(cr, x - 1, y - 1, w + 2, h + 2);
    cairo_fill(cr);
    for (int i = 0; i < slots; ++i) {
        // A slot takes 60% of its share and is centred in it. With w 18 and 5 slots a share is
        // 3.6, so the slot is 2.16 wide and the first starts at x + 0.72.
        double t = (i + 0.5) / slots;
        double sx = vertical ? x + 0.5 : x + t * w - w / slots * 0.3;
        double sy = vertical ? y + t * h - h / slots * 0.3 : y + 0.5;
        double sw = vertical ? w - 1 : w / slots * 0.6;
        double sh = vertical ? h / slots * 0.6 : h - 1;
        // The gradient runs along the length of the slot, which is x when the slots are stacked
        // vertically and y otherwise, so the middle glows brighter than the ends.
        cairo_pattern_t* p =
            cairo_pattern_create_linear(sx, sy, vertical ? sx + sw : sx, vertical ? sy : sy + sh);
        AddStop(p, 0.0, Scale(c, 0.3 + 0.4 * heat));
        AddStop(p, 0.5, Lighten(c, 0.5 * heat));
        AddStop(p, 1.0, Scale(c, 0.3 + 0.4 * heat));
        cairo_set_source(cr, p);
        cairo_rectangle(cr, sx, sy, sw, sh);
        cairo_fill(cr);
        // cairo_set_source holds its own reference, so this drops just the one from the create
        // call; leaving it out would leak a pattern per slot.
        cairo_pattern_destroy(p);
    }
}

// ================================================================ Boss 1: walker fortress

const Rgb kAmber = Hex(0xffa030);
const Rgb kGun = Hex(0x3a3f4a);

// Six barrels turning about their common axis along x, seen from above. `spin` in radians.
void Gatling(cairo_t* cr, double y, double spin, double heat) {
    const double x0 = 34, x1 = 74;
    struct Barrel {
        double off, depth;
    };
    // Each barrel is reduced to a sideways offset from the axis and a depth, where 1 faces the
    // viewer and -1 is the far side. At spin 0 the first has offset 0 and depth 1, the second
    // offset 5.63 and depth 0.5.
    std::vector<Barrel> barrels;
    for (int k = 0; k < 6; ++k) {
        double a = spin + k * kTau / 6;
        barrels.push_back({6.5 * std::sin(a), std::cos(a)});
    }
    // Far barrels come first so that nearer ones paint over them; the sort has to be redone for
    // each spin because the order changes as they turn.
    std::sort(barrels.begin(), barrels.end(),
              [](const Barrel& a, const Barrel& b) { return a.depth < b.depth; });
    // Dark core behind the barrels.
    Source(cr, Hex(0x0a0b0e));
    cairo_rectangle(cr, x0, y - 8, x1 - x0 - 2, 16);
    cairo_fill(cr);
    for (const Barrel& b : barrels) {
        // Maps depth -1..1 to a brightness of 0.35..1, so barrels dim as they pass behind.
        double lit = 0.35 + 0.65 * (0.5 + 0.5 * b.depth);
        Rgb base = Scale(Hex(0x9aa4b4), lit);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y + b.off - 2.4, 0, y + b.off + 2.4);
        AddStop(p, 0.0, Scale(base, 0.35));
        AddStop(p, 0.35, Lighten(base, 0.3 * lit));
        AddStop(p, 1.0, Scale(base, 0.3));
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x0, y + b.off - 2.4, x1 - x0, 4.8);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Muzzle bore.
        Source(cr, Hex(0x050505));
        cairo_rectangle(cr, x1 - 1.2, y + b.off - 1.0, 1.2, 2.0);
        cairo_fill(cr);
    }
    // Barrel clamps.
    for (double x : {46.0, 64.0}) {
        // The clamp reaches 9 either side of the axis, just enough to span the barrels, which
        // reach 6.5 + 2.4 = 8.9. It is painted after them to lie on top.
        Plate(
            cr, [x, y](cairo_t* c) { cairo_rectangle(c, x, y - 9, 4, 18); }, Armour(Hex(0x5a606c)), x + 2,
            y - 3, 9);
    }
    // The muzzle ring glows with the barrels' heat.
    GlowEllipse(cr, x1 + 1, y, 4, 10, 0, kAmber, 0.35 * heat);
}

// Draws one leg from hip (hx, hy) over knee (kx, ky) to foot (fx, fy). Later parts hide the joins
// of earlier ones: thigh over piston, pad over the roots of the claws, knee disc over both limbs.
// Hip and knee must not coincide, since the piston's offset is divided by their distance.
void Leg(cairo_t* cr, double hx, double hy, double kx, double ky, double fx, double fy, double light) {
    PlateStyle metal = Armour(Hex(0x40454f));
    PlateStyle dark = Armour(Hex(0x2a2d34));
    // Hydraulic piston alongside the thigh.
    double nx = -(ky - hy), ny = kx - hx;
    // Unit normal of the thigh. From (30, 40) to (62, 100) the length is 68 and the normal (-0.88,
    // 0.47), so the piston starts near (22.9, 43.8). It sits 8 out at the hip but 5 at the knee,
    // where 5 + 2.5 is less than the thigh's half width of 8, so it slides out of sight beneath
    // it.
    double nl = std::hypot(nx, ny);
    nx /= nl;
    ny /= nl;
    Strut(cr, hx + nx * 8, hy + ny * 8, kx + nx * 5, ky + ny * 5, 5, Armour(Hex(0x8a909c)));
    Strut(cr, hx, hy, kx, ky, 16, metal);
    Strut(cr, kx, ky, fx, fy, 12, dark);
    // Foot: a pad with three claws splayed outwards.
    double fa = std::atan2(fy - ky, fx - kx);
    // The claws fan out about 43 degrees apart around the shin's direction. With their rounded
    // tips they reach 20 from the foot's centre, 9 beyond the pad of radius 11 that is drawn over
    // them.
    for (int i = -1; i <= 1; ++i) {
        double a = fa + i * 0.75;
        Strut(cr, fx, fy, fx + 17 * std::cos(a), fy + 17 * std::sin(a), 6, dark);
    }
    Plate(
        cr, [fx, fy](cairo_t* c) { cairo_arc(c, fx, fy, 11, 0, kTau); }, metal, fx - 3, fy - 3, 13);
    Rivet(cr, fx, fy, 3.5, Hex(0x8a909c));
    // Knee joint.
    Plate(
        cr, [kx, ky](cairo_t* c) { cairo_arc(c, kx, ky, 10, 0, kTau); }, metal, kx - 3, ky - 3, 12);
    Lamp(cr, kx, ky, 3.2, kAmber, light);
}

// Phase 1 must give the same picture as phase 0, or the loop jumps. The waves here therefore run a
// whole number of cycles per loop, and the turning parts move by a whole number of their own
// spacings. New motion has to follow the same rule.
void Boss1(cairo_t* cr, double phase) {
    const double t = phase * kTau;
    const double pulse = 0.5 + 0.5 * std::cos(t);
    const PlateStyle hull = Armour(Hex(0x3c424e));
    const PlateStyle plate = Armour(Hex(0x4c5360));
    const PlateStyle darkPlate = Armour(Hex(0x272b33));

    // Shadow under the machine keeps its silhouette solid against bright explosions.
    Glow(cr, -10, 0, 140, Hex(0x000000), 0.5);

    // Legs: front pair angled forwards, rear pair backwards.
    for (double s : {-1.0, 1.0}) {
        // The half-turn offsets are swapped between front and rear, so diagonally opposite knees
        // light up together. The hips at 40 from the centre line end up under the deck, which is
        // why the legs precede it.
        Leg(cr, 30, 40 * s, 62, 100 * s, 92, 122 * s, 0.5 + 0.5 * std::cos(t + (s > 0 ? kPi : 0)));
        Leg(cr, -50, 40 * s, -86, 98 * s, -112, 118 * s, 0.5 + 0.5 * std::cos(t + (s > 0 ? 0 : kPi)));
    }

    // Main hull: an octagonal armoured deck.
    const std::vector<Point> outline = {{64, 0},    {64, -24},  {46, -52},  {10, -60},
                                        {-52, -60}, {-84, -46}, {-94, -22}, {-94, 0}};
    // Only the half on the negative y side is listed; MirrorPath supplies the other.
    Plate(
        cr, [&](cairo_t* c) { MirrorPath(c, outline); }, hull, -10, -10, 110);
    EdgeGlow(
        cr,
        [&](cairo_t* c) {
            // These edges repeat outline points, written out for both sides; the second move keeps
            // them two separate strokes. Change them along with the outline.
            cairo_move_to(c, 46, -52);
            cairo_line_to(c, 10, -60);
            cairo_move_to(c, 46, 52);
            cairo_line_to(c, 10, 60);
        },
        kAmber, 0.8, 0.35);

    // Side armour plates.
    for (double s : {-1.0, 1.0}) {
        std::vector<Point> side = {{14, -42 * s},  {4, -55 * s},   {-50, -55 * s},
                                   {-74, -44 * s}, {-62, -34 * s}, {-30, -34 * s}};
        Plate(
            cr, [&](cairo_t* c) { PolygonPath(c, side); }, plate, -26, -42 * s, 46);
        PanelLines(cr, {{-20, -35 * s, -24, -54 * s}, {-44, -35 * s, -48, -54 * s}}, Hex(0x0c0e12), 0.85,
                   1.0);
        for (int i = 0; i < 4; ++i) Rivet(cr, -6 - i * 16, -51 * s, 1.3, Hex(0x8a909c));
        // Running lights chase along the flank.
        for (int i = 0; i < 5; ++i) {
            // The sixth power narrows the wave to a short flash: halfway down it is already 0.016.
            // Lamp i peaks at t = 0.9 i, so the light runs from x = 6 back to x = -62.
            double on = std::pow(0.5 + 0.5 * std::cos(t - i * 0.9), 6);
            Lamp(cr, 6 - i * 17, -38 * s, 1.5, kAmber, 0.2 + 0.8 * on);
        }
    }

    // Gatling housings on both flanks, the barrels at (75, +-66).
    for (double s : {-1.0, 1.0}) {
        const double y = 66 * s;
        auto housing = [y](cairo_t* c) {
            cairo_move_to(c, -30, y - 15);
            cairo_line_to(c, 28, y - 15);
            cairo_line_to(c, 38, y - 9);
            cairo_line_to(c, 38, y + 9);
            cairo_line_to(c, 28, y + 15);
            cairo_line_to(c, -30, y + 15);
            cairo_line_to(c, -36, y + 7);
            cairo_line_to(c, -36, y - 7);
            cairo_close_path(c);
        };
        // Six barrels look the same after a sixth of a turn, so two such steps per loop close
        // without a jump. The gun on the +y side is half a step ahead, so the pair do not turn in
        // unison. The housing comes next and covers the barrels' rear ends, which start at x = 34
        // while it reaches 38.
        Gatling(cr, y, (phase * 2 + (s > 0 ? 0.5 : 0)) * kTau / 6, 0.5 + 0.5 * pulse);
        Plate(cr, housing, plate, 0, y - 5, 40);
        Vent(cr, -22, y - 8, 18, 16, 5, false, kAmber, 0.35 + 0.35 * pulse);
        PanelLines(cr, {{2, y - 13, 2, y + 13}, {16, y - 13, 16, y + 13}}, Hex(0x0c0e12), 0.9, 1.0);
        Rivet(cr, 9, y - 9, 1.6, Hex(0x9aa0aa));
        Rivet(cr, 9, y + 9, 1.6, Hex(0x9aa0aa));
        Rivet(cr, 23, y - 9, 1.6, Hex(0x9aa0aa));
        Rivet(cr, 23, y + 9, 1.6, Hex(0x9aa0aa));
        // Ammunition feed into the hull.
        Source(cr, Hex(0x1a1c22));
        // The 20 * s shifts the feed inwards on either side, to y = 46 and -46. The 3 is half its
        // height and is not mirrored, because a cairo rectangle grows towards +y.
        cairo_rectangle(cr, -10, y - 20 * s - 3, 22, 6);
        cairo_fill(cr);
        for (int i = 0; i < 7; ++i) {
            Source(cr, Mix(Hex(0xb08a40), kAmber, 0.3), 0.9);
            cairo_rectangle(cr, -9 + i * 3.1, y - 20 * s - 2.2, 1.8, 4.4);
            cairo_fill(cr);
        }
    }

    // Front glacis with hazard stripes along its leading edge.
    const std::vector<Point> glacis = {{62, 0}, {62, -22}, {46, -46}, {26, -46}, {34, -20}, {34, 0}};
    Plate(
        cr, [&](cairo_t* c) { MirrorPath(c, glacis); }, plate, 46, -4, 40);
    // The y range overshoots the plate, which is at most 46 from the centre line, and the clip
    // trims it. In x the stripes end at the nose, 62, not at 64.
    Hazard(
        cr, [&](cairo_t* c) { MirrorPath(c, glacis); }, 54, 64, -60, 60, kAmber, 8);
    PanelLines(cr, {{34, -20, 54, -20}, {34, 20, 54, 20}, {40, 0, 54, 0}}, Hex(0x0c0e12), 0.9, 1.0);
    // Sensor slit between the stripes and the deck.
    Source(cr, Hex(0x06070a));
    cairo_rectangle(cr, 40, -12, 8, 24);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        double on = 0.4 + 0.6 * std::pow(0.5 + 0.5 * std::cos(t * 2 - i * 1.2), 2);
        Lamp(cr, 44, -8.5 + i * 5.7, 1.6, kAmber, on);
    }

    // Rear engine deck with three glowing exhausts.
    std::vector<Point> rear = {{-62, 0}, {-62, -32}, {-80, -40}, {-90, -22}, {-90, 0}};
    Plate(
        cr, [&](cairo_t* c) { MirrorPath(c, rear); }, darkPlate, -74, -6, 36);
    for (int i = -1; i <= 1; ++i) {
        double y = i * 22;
        Vent(cr, -86, y - 8, 16, 16, 4, true, kAmber, 0.45 + 0.4 * pulse);
        GlowEllipse(cr, -96, y, 8, 9, 0, kAmber, 0.55 + 0.3 * pulse);
    }

    // Deck conduits from the turret to the glacis.
    for (double s : {-1.0, 1.0}) {
        // The conduits go in before the turret, whose disc then covers their inner ends up to
        // about x = 18. The highlight's offset is not multiplied by s, so both pipes are lit from
        // the same side.
        Source(cr, Hex(0x14161b));
        cairo_rectangle(cr, 14, 16 * s - 3, 22, 6);
        cairo_fill(cr);
        Source(cr, Hex(0x6a707c));
        cairo_rectangle(cr, 14, 16 * s - 1.2, 22, 1.4);
        cairo_fill(cr);
    }

    // Turret: an armoured dome with a ring of lights turning round the reactor.
    const double tx = -14;
    Plate(
        cr, [tx](cairo_t* c) { cairo_arc(c, tx, 0, 36, 0, kTau); }, darkPlate, tx - 6, -6, 40);
    Plate(
        cr, [tx](cairo_t* c) { cairo_arc(c, tx, 0, 29, 0, kTau); }, plate, tx - 8, -8, 34);
    for (int i = 0; i < 8; ++i) {
        // In one loop each lamp moves to its neighbour's place. Brightness depends on the angle
        // alone, so the two bright spots stay at the front and rear while the lamps travel through
        // them.
        double a = (i + phase) * kTau / 8;
        double on = 0.5 + 0.5 * std::cos(a * 2);
        Lamp(cr, tx + 32.5 * std::cos(a), 32.5 * std::sin(a), 1.8, kAmber, 0.3 + 0.7 * on);
    }
    // Dome segments.
    for (int i = 0; i < 6; ++i) {
        double a = i * kTau / 6 + kPi / 6;
        PanelLines(cr, {{tx + 15 * std::cos(a), 15 * std::sin(a), tx + 28 * std::cos(a), 28 * std::sin(a)}},
                   Hex(0x0c0e12), 0.9, 1.0);
    }
    // Reactor core under a grille, pulsing.
    Source(cr, Hex(0x08090c));
    cairo_arc(cr, tx, 0, 15, 0, kTau);
    cairo_fill(cr);
    Glow(cr, tx, 0, 15, kAmber, 0.6 + 0.4 * pulse);
    Glow(cr, tx, 0, 7, Hex(0xffe8b0), 0.7 + 0.3 * pulse);
    // The bars run to 16 either side while the core's radius is 15, so they are clipped to the
    // disc. The ring stroked after the restore covers the cut ends.
    cairo_save(cr);
    cairo_arc(cr, tx, 0, 15, 0, kTau);
    cairo_clip(cr);
    Source(cr, Hex(0x1a1c22), 0.9);
    cairo_set_line_width(cr, 1.6);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, tx + i * 4.2, -16);
        cairo_line_to(cr, tx + i * 4.2, 16);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    Source(cr, Hex(0x6a707c));
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, tx, 0, 15, 0, kTau);
    cairo_stroke(cr);

    // Repeats the light-emitting shapes for the bloom. The positions and the lamp formula are
    // copied from the drawing above and must stay equal to it, or the halo drifts away from its
    // lamp.
    Bloom(
        cr,
        [&](cairo_t* g) {
            Source(g, kAmber, 0.6 + 0.4 * pulse);
            cairo_arc(g, tx, 0, 10, 0, kTau);
            cairo_fill(g);
            for (int i = -1; i <= 1; ++i) {
                cairo_rectangle(g, -88, i * 22 - 7, 4, 14);
                cairo_fill(g);
            }
            for (int i = 0; i < 8; ++i) {
                double a = (i + phase) * kTau / 8;
                double on = 0.5 + 0.5 * std::cos(a * 2);
                Source(g, kAmber, 0.3 + 0.7 * on);
                cairo_arc(g, tx + 32.5 * std::cos(a), 32.5 * std::sin(a), 2, 0, kTau);
                cairo_fill(g);
            }
        },
        3.0, 0.8);
}

// ================================================================ Boss 2: the ram

const Rgb kBlue = Hex(0x3a6cff);

// Lists the wing on the negative y side; Boss2 flips the drawing to get the other.
const std::vector<Point> kRamWing = {{34, -32},  {2, -64},   {-40, -88}, {-64, -92},
                                     {-56, -72}, {-44, -46}, {-22, -30}};
const std::vector<Point> kRamHull = {{74, -18}, {44, -40}, {2, -46}, {-30, -42}, {-44, -26}, {-44, 0}};
const std::vector<Point> kRamBlade = {{118, 0}, {84, -9}, {62, -27}, {44, -32}, {50, -14}, {44, 0}};

void Boss2(cairo_t* cr, double phase) {
    const double t = phase * kTau;
    // Stays within 0..1, as the amplitudes 0.3 and 0.2 add up to the 0.5 in the middle. The
    // multiples 3 and 7 are whole numbers, so it looks irregular yet still closes over a loop.
    const double flicker = 0.5 + 0.3 * std::cos(t * 3) + 0.2 * std::cos(t * 7 + 1);
    const PlateStyle hull = Armour(Hex(0x222838));
    const PlateStyle plate = Armour(Hex(0x2e3850));
    PlateStyle steel = Armour(Hex(0x5a6680));
    steel.light = Hex(0xb4c2da);
    steel.rim = Hex(0xd8e4ff);

    Glow(cr, 0, 0, 120, Hex(0x000000), 0.45);

    // The engine's light behind everything.
    GlowEllipse(cr, -56, 0, 26, 30, 0, kBlue, 0.6 + 0.25 * flicker);
    GlowEllipse(cr, -52, 0, 10, 20, 0, Hex(0xbcd6ff), 0.7 + 0.3 * flicker);

    // Swept side armour, each with a lit leading edge and vents.
    for (double s : {-1.0, 1.0}) {
        cairo_save(cr);
        // Mirrors everything up to the restore, so the coordinates below are written for negative
        // y. Here s = 1 is therefore the negative y side, unlike in Boss1, where s multiplies y
        // directly.
        cairo_scale(cr, 1, s);
        Plate(
            cr, [](cairo_t* c) { PolygonPath(c, kRamWing); }, plate, -10, -52, 70);
        // A raised inner plate with a glowing seam that runs out to the claw.
        const std::vector<Point> inner = {{20, -36},  {-4, -58},  {-40, -78},
                                          {-48, -72}, {-36, -50}, {-18, -36}};
        Plate(
            cr, [&](cairo_t* c) { PolygonPath(c, inner); }, hull, -12, -52, 50);
        Source(cr, Hex(0x04060c));
        // A dark groove under the seam. The seam's ends are the middles of the groove's short
        // sides: (12, -40) and (8, -38) give (10, -39).
        PolygonPath(cr, {{12, -40}, {-42, -74}, {-44, -71}, {8, -38}});
        cairo_fill(cr);
        // The sides take turns, half a loop apart. The claw tip below uses the same offset, so it
        // brightens together with the seam on its side.
        double seam = 0.5 + 0.5 * std::cos(t - (s > 0 ? kPi : 0));
        EdgeGlow(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 10, -39);
                cairo_line_to(c, -43, -72.5);
            },
            kBlue, 0.9, 0.5 + 0.5 * seam);
        PanelLines(cr, {{-14, -66, -36, -56}, {-2, -38, -22, -78}}, Hex(0x080a10), 0.9, 1.0);
        EdgeGlow(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 32, -34);
                cairo_line_to(c, 0, -66);
                cairo_line_to(c, -40, -89);
            },
            kBlue, 1.3, 0.85);
        // Claw tips.
        Lamp(cr, -60, -88, 2.2, kBlue, 0.5 + 0.5 * std::cos(t + (s > 0 ? kPi : 0)));
        Vent(cr, -32, -55, 13, 7, 4, false, kBlue, 0.4 + 0.3 * flicker);
        cairo_restore(cr);
    }

    // Engine bell.
    Plate(
        cr,
        [](cairo_t* c) {
            PolygonPath(c, {{-30, -20}, {-50, -26}, {-54, -18}, {-54, 18}, {-50, 26}, {-30, 20}});
        },
        Armour(Hex(0x262c38)), -40, -8, 30);
    Source(cr, Hex(0x04060c));
    EllipsePath(cr, -52, 0, 4, 19);
    cairo_fill(cr);
    // Turbine blades turning inside the nozzle, seen edge-on.
    cairo_save(cr);
    // The ellipse matches the dark nozzle opening, and the clip keeps the glow and the blades
    // inside it.
    EllipsePath(cr, -52, 0, 4, 19);
    cairo_clip(cr);
    GlowEllipse(cr, -52, 0, 6, 19, 0, Hex(0xd8e8ff), 0.6 + 0.4 * flicker);
    for (int i = 0; i < 6; ++i) {
        double a = (i + phase * 2) * kTau / 6;
        double y = 18 * std::sin(a);
        // Blades on the far half of the turn are skipped. At phase 0 those at 0, 60 and 300
        // degrees are drawn, at y = 0, 15.6 and -15.6.
        if (std::cos(a) < 0) continue;
        Source(cr, Hex(0x102040), 0.7);
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, -56, y);
        cairo_line_to(cr, -48, y * 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // Main hull.
    Plate(
        cr, [](cairo_t* c) { MirrorPath(c, kRamHull); }, hull, 4, -8, 70);
    for (double s : {-1.0, 1.0}) {
        std::vector<Point> shoulder = {{40, -38 * s},  {4, -44 * s},  {-26, -40 * s},
                                       {-34, -28 * s}, {-6, -24 * s}, {30, -24 * s}};
        Plate(
            cr, [&](cairo_t* c) { PolygonPath(c, shoulder); }, plate, 4, -34 * s, 40);
        for (int i = 0; i < 4; ++i) Rivet(cr, 24 - i * 14, -36 * s, 1.4, Hex(0x9aa8c0));
    }
    PanelLines(cr, {{-44, -14, -20, -14}, {-44, 14, -20, 14}, {60, -20, 34, -24}, {60, 20, 34, 24}},
               Hex(0x080a10), 0.9, 1.0);

    // The ram blade: polished steel with a serrated edge.
    Plate(
        cr, [](cairo_t* c) { MirrorPath(c, kRamBlade); }, steel, 80, -4, 46);
    // Teeth along both cutting edges, raked backwards.
    for (double s : {-1.0, 1.0}) {
        // (ex, ey) leads from the blade's tip at (118, 0) back to its corner at (62, -27 * s), and
        // dividing by the length, about 62.2, gives the direction in which the teeth are spaced.
        const double ex = 62 - 118, ey = -27 * s, el = std::hypot(ex, ey);
        const double dx = ex / el, dy = ey / el;
        // Outward normal: the one pointing away from the centre line, like the edge itself.
        double nx = -dy, ny = dx;
        // A perpendicular can point either way. For s = 1 it is already (0.43, -0.90) and is kept;
        // for s = -1 it starts as (-0.43, -0.90) and is turned to (0.43, 0.90).
        if (ny * ey < 0) {
            nx = -nx;
            ny = -ny;
        }
        for (int i = 0; i < 5; ++i) {
            // Places teeth at 18% to 78% of the line, clear of the tip and the corner. The third
            // point lies 9 back and 4.5 out, beyond the 7 long base, which gives the backward
            // rake.
            double u = 0.18 + i * 0.15;
            double x = 118 + ex * u, y = ey * u;
            PolygonPath(cr,
                        {{x, y}, {x + dx * 7, y + dy * 7}, {x + dx * 9 + nx * 4.5, y + dy * 9 + ny * 4.5}});
            Source(cr, Hex(0xc8d4e6));
            // Keeps the path so that the same triangle can be outlined.
            cairo_fill_preserve(cr);
            Source(cr, Hex(0x0c1018), 0.8);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    }
    Source(cr, Hex(0x0c1018), 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, 116, 0);
    cairo_line_to(cr, 52, 0);
    cairo_stroke(cr);

    // Spine with an energy conduit; pulses run forward towards the ram.
    Plate(
        cr,
        [](cairo_t* c) {
            PolygonPath(c, {{50, -6}, {-40, -9}, {-40, 9}, {50, 6}});
        },
        Armour(Hex(0x232a38)), 0, -2, 50);
    Source(cr, Hex(0x050810));
    cairo_rectangle(cr, -36, -2.2, 84, 4.4);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // The pulses are a quarter of the channel apart and wrap from x = 48 to -36. The sine fade
        // is zero at both ends, which hides that jump.
        double u = std::fmod(phase + i / 4.0, 1.0);
        double x = -36 + 84 * u;
        double fade = std::sin(u * kPi);
        GlowEllipse(cr, x, 0, 7, 2.6, 0, kBlue, 0.9 * fade);
        GlowEllipse(cr, x, 0, 3, 1.2, 0, Hex(0xe0ecff), fade);
    }

    // Twin sensor eyes by the root of the ram.
    for (double s : {-1.0, 1.0}) {
        Source(cr, Hex(0x04060c));
        PolygonPath(cr, {{40, -14 * s}, {54, -10 * s}, {40, -8 * s}});
        cairo_fill(cr);
        Lamp(cr, 46, -11 * s, 1.8, kBlue, 0.6 + 0.4 * flicker);
    }

    Bloom(
        cr,
        [&](cairo_t* g) {
            Source(g, Hex(0xb8d4ff), 0.7 + 0.3 * flicker);
            EllipsePath(g, -52, 0, 3, 17);
            cairo_fill(g);
            Source(g, kBlue, 0.8);
            cairo_set_line_width(g, 1.6);
            // The same three points as the wings' lit leading edge, mirrored by multiplying y
            // because no scale is active here.
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(g, 32, -34 * s);
                cairo_line_to(g, 0, -66 * s);
                cairo_line_to(g, -40, -89 * s);
                cairo_stroke(g);
            }
        },
        3.0, 0.8);
}

// Boss 2's charge: the ram's field lights up in a bow shock, arcs crawl along the blade,
// and the engine flares. Additive, so it fades to black well inside the frame.
void Boss2Charge(cairo_t* cr, int) {
    // Must equal the frame size given in BossSheets. After the shift to the centre, the overlay
    // shares Boss2's coordinates and lines up with its blade and wings.
    const int size = 250;
    Layer light(size, size);
    cairo_t* g = light.Cr();
    cairo_translate(g, size / 2.0, size / 2.0);
    const Rgb blue = Hex(0x3a8aff);
    const Rgb white = Hex(0xdceaff);

    // Bow shock: nested parabolic arcs around the ram's tip.
    for (int i = 0; i < 4; ++i) {
        // Each further arc starts further out, bends back harder and is thinner and fainter. At y
        // = 64 the first has dropped back 49 to x = 63, the last 98 to x = 27.
        double tip = 112 + i * 4.5;
        double k = 0.012 + i * 0.004;
        cairo_new_path(g);
        for (int j = -40; j <= 40; ++j) {
            double y = j * 1.6;
            double x = tip - k * y * y;
            if (j == -40)
                cairo_move_to(g, x, y);
            else
                cairo_line_to(g, x, y);
        }
        Source(g, i == 0 ? white : blue, 0.9 - i * 0.18);
        cairo_set_line_width(g, 3.5 - i * 0.6);
        cairo_stroke(g);
    }
    // Arcs crawling along both edges of the blade and the wings' leading edges.
    ArtTools::ToolRandom rnd(0xb0552);
    // Draws a jagged line whose points are pushed sideways at random. The bolts share one
    // generator with a constant seed, so changing the step count or the order of calls reshapes
    // the bolts after it. The two ends must differ, since the normal is divided by their distance.
    auto bolt = [&](double x0, double y0, double x1, double y1, int steps, double jitter) {
        cairo_new_path(g);
        cairo_move_to(g, x0, y0);
        for (int i = 1; i <= steps; ++i) {
            double u = static_cast<double>(i) / steps;
            // No jitter on the last point, so the bolt ends exactly where asked.
            double j = i == steps ? 0 : rnd.Range(-jitter, jitter);
            double nx = -(y1 - y0), ny = x1 - x0, nl = std::hypot(nx, ny);
            cairo_line_to(g, x0 + (x1 - x0) * u + nx / nl * j, y0 + (y1 - y0) * u + ny / nl * j);
        }
        Source(g, white, 0.95);
        cairo_set_line_width(g, 1.3);
        cairo_stroke(g);
    };
    for (double s : {-1.0, 1.0}) {
        bolt(116, 0, 62, -27 * s, 12, 4);
        bolt(112, 2 * s, 44, -33 * s, 10, 6);
        bolt(32, -34 * s, -40, -89 * s, 14, 5);
        bolt(0, -66 * s, -60, -92 * s, 8, 4);
    }
    // Charged glow over the blade and the flaring engine.
    Glow(g, 112, 0, 28, white, 0.9);
    GlowEllipse(g, 84, 0, 40, 22, 0, blue, 0.55);
    GlowEllipse(g, -60, 0, 30, 24, 0, blue, 0.8);
    GlowEllipse(g, -56, 0, 12, 18, 0, white, 0.9);

    // Soft light: a wide blurred copy under the sharp strokes.
    Layer soft(size, size);
    // The copy is taken before blurring, so the sharp strokes in the first layer survive for the
    // final pass.
    light.PaintOnto(soft.Cr(), 0, 0);
    soft.Blur(6);
    soft.PaintOnto(cr, 0, 0, CAIRO_OPERATOR_ADD, 1.0);
    // Blurs the already blurred copy again, which gives a second, wider halo without another
    // layer.
    soft.Blur(12);
    soft.PaintOnto(cr, 0, 0, CAIRO_OPERATOR_ADD, 0.8);
    light.PaintOnto(cr, 0, 0, CAIRO_OPERATOR_ADD, 0.9);
    // Has to come last, as it works on the finished sum in the target; light added later would not
    // be faded at the border.
    FadeEdges(cairo_get_target(cr), 14);
}

}  // namespace

// The 150 and 125 are half the frame sizes, matching painters that draw around the middle. The
// charge has the same 250 frame as the second boss so that it can be laid over it, and is marked
// additive to suit its light-only drawing.
std::vector<SheetPlan> BossSheets() {
    SheetPlan charge = SingleImage("boss2_charge.png", 250, Boss2Charge);
    charge.additive = true;
    return {IdleSheet("enemy_boss1.png", 300, 5, 25, 150, 150, Boss1),
            IdleSheet("enemy_boss2.png", 250, 10, 50, 125, 125, Boss2), charge};
}

}  // namespace Sprites
