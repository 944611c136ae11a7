#include "PlayerArt.h"

#include "Paint.h"

#include <cmath>

namespace Sprites {

namespace {

const Rgb kCyan = Hex(0x5fe8ff);
const Rgb kIce = Hex(0xd8fbff);
const Rgb kSteel = Hex(0x8fbfd6);
const Rgb kShade = Hex(0x2c5470);
const Rgb kNavy = Hex(0x10243a);
const Rgb kAmber = Hex(0xffa83a);

// Plates by base, light, dark and rim colour and rim width.
PlateStyle IcePlate() {
    return {kSteel, kIce, kShade, Lighten(kCyan, 0.5), 1.0};
}

PlateStyle DarkPlate() {
    return {Hex(0x24445e), Hex(0x4f7d9c), Hex(0x0c1a2a), Hex(0x6fa8c8), 0.8};
}

// Upper half of the wing (y < 0); the lower wing is its mirror.
const std::vector<Point> kWing = {{8, -11},   {-20, -40}, {-29, -43}, {-33, -39},
                                  {-25, -24}, {-30, -19}, {-10, -12}};
const std::vector<Point> kFuselage = {{16, -9.5}, {4, -12}, {-16, -13}, {-34, -10}, {-40, -5}, {-37, 0}};
// The upper nose mandible; the gun hides between the two halves.
const std::vector<Point> kMandible = {{10, -11}, {22, -9.5}, {36, -6}, {53, 0}, {10, 0}};

void Flip(cairo_t* cr) {
    cairo_scale(cr, 1, -1);
}

void EnginePod(cairo_t* cr, double y) {
    auto pod = [y](cairo_t* c) {
        cairo_move_to(c, -20, y - 4.5);
        cairo_line_to(c, -44, y - 5.5);
        cairo_curve_to(c, -48, y - 5.5, -48, y + 5.5, -44, y + 5.5);
        cairo_line_to(c, -20, y + 4.5);
        cairo_close_path(c);
    };
    Plate(cr, pod, DarkPlate(), -32, y - 1.5, 14);
    // Nozzle: a hot amber ring open towards the rear.
    cairo_pattern_t* p = cairo_pattern_create_radial(-46, y, 0, -46, y, 5);
    AddStop(p, 0.0, Hex(0xfff3cf));
    AddStop(p, 0.5, kAmber);
    AddStop(p, 1.0, Hex(0x8a3a00));
    cairo_set_source(cr, p);
    EllipsePath(cr, -46, y, 2.4, 4.4);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Gun(cairo_t* cr, double open) {
    double tip = 36 + 16 * open;
    double base = 6;
    // Barrel.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -3, 0, 3);
    AddStop(p, 0.0, Hex(0x1b3144));
    AddStop(p, 0.4, Hex(0xa9d6ea));
    AddStop(p, 1.0, Hex(0x0e1c2a));
    cairo_set_source(cr, p);
    cairo_rectangle(cr, base, -2.6, tip - base - 3, 5.2);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Focusing coils, brighter the further the gun is out.
    for (int i = 0; i < 4; ++i) {
        double x = tip - 8 - i * 6;
        Source(cr, Mix(Hex(0x2f6f8f), kCyan, open), 1.0);
        cairo_rectangle(cr, x, -3.3, 2.0, 6.6);
        cairo_fill(cr);
    }
    // Emitter head.
    Source(cr, Hex(0x16324a));
    EllipsePath(cr, tip - 2.5, 0, 3.2, 3.6);
    cairo_fill(cr);
    Lamp(cr, tip - 1.5, 0, 1.9, kCyan, 0.4 + 0.6 * open);
}

}  // namespace

void DrawShip(cairo_t* cr, double open) {
    open = Clamp01(open);
    const double e = EaseInOut(open);

    // Engine light and short exhaust plumes sit underneath everything.
    for (double y : {-14.0, 14.0}) {
        Glow(cr, -48, y, 10, kAmber, 0.5);
        GlowEllipse(cr, -50, y, 6, 3.4, 0, Hex(0xffc060), 0.9);
        GlowEllipse(cr, -49, y, 3.5, 2, 0, Hex(0xfff4d8), 0.9);
    }

    EnginePod(cr, -14);
    EnginePod(cr, 14);

    // Wings, each a plate with a navy inset and a glowing leading edge.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side == 1) Flip(cr);
        Plate(
            cr, [](cairo_t* c) { PolygonPath(c, kWing); }, IcePlate(), -6, -16, 36);
        Source(cr, kNavy, 0.9);
        PolygonPath(cr, {{-2, -16}, {-18, -33}, {-23, -34}, {-19, -23}, {-10, -17}});
        cairo_fill(cr);
        PanelLines(cr, {{-4, -13, -24, -25}, {-12, -30, -24, -38}}, kShade, 0.7, 0.7);
        // Lit strip along the leading edge.
        auto edge = [](cairo_t* c) {
            cairo_move_to(c, 6, -12.5);
            cairo_line_to(c, -19, -39.5);
        };
        EdgeGlow(cr, edge, kCyan, 1.6, 0.9);
        Lamp(cr, -29.5, -41, 1.6, kCyan, 1.0);
        cairo_restore(cr);
    }

    // Fuselage.
    Plate(
        cr, [](cairo_t* c) { MirrorPath(c, kFuselage); }, IcePlate(), -6, 0, 32);
    PanelLines(cr, {{-30, -8, -30, 8}, {-20, -11, -20, 11}, {-34, -4, -22, -4}, {-34, 4, -22, 4}}, kShade,
               0.75, 0.7);
    // Dorsal vents between the engines.
    for (int i = 0; i < 3; ++i) {
        Source(cr, kNavy, 0.95);
        cairo_rectangle(cr, -33 + i * 3.6, -2.2, 1.8, 4.4);
        cairo_fill(cr);
    }

    // The gun lies under the nose and slides out as the mandibles part.
    Gun(cr, e);

    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side == 1) Flip(cr);
        cairo_translate(cr, -2.5 * e, -6.5 * e);
        cairo_translate(cr, 12, -9);
        cairo_rotate(cr, -0.1 * e);
        cairo_translate(cr, -12, 9);
        Plate(
            cr, [](cairo_t* c) { PolygonPath(c, kMandible); }, IcePlate(), 22, -3, 30);
        Source(cr, kNavy, 0.85);
        PolygonPath(cr, {{22, -6.5}, {34, -4.2}, {30, -2.5}, {20, -3.5}});
        cairo_fill(cr);
        // The inner face lights up cyan as the jaws open.
        if (e > 0.02) {
            auto lip = [](cairo_t* c) {
                cairo_move_to(c, 14, -0.6);
                cairo_line_to(c, 50, -0.6);
            };
            EdgeGlow(cr, lip, kCyan, 1.2, 0.8 * e);
        }
        cairo_restore(cr);
    }

    // Canopy: dark glass with a cyan sheen and a sharp glint.
    {
        auto canopy = [](cairo_t* c) {
            cairo_move_to(c, 12, 0);
            cairo_curve_to(c, 8, -5.5, -6, -6.5, -14, -4.5);
            cairo_curve_to(c, -17, -2, -17, 2, -14, 4.5);
            cairo_curve_to(c, -6, 6.5, 8, 5.5, 12, 0);
            cairo_close_path(c);
        };
        cairo_pattern_t* p = cairo_pattern_create_linear(-14, -5, 10, 5);
        AddStop(p, 0.0, Hex(0x0a1c30));
        AddStop(p, 0.55, Hex(0x184a6a));
        AddStop(p, 1.0, Hex(0x2fb6d8));
        canopy(cr);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Source(cr, Hex(0x07111c), 0.9);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        GlowEllipse(cr, -2, -2.5, 8, 1.6, -0.08, kIce, 0.85);
        Glow(cr, 6, -1.8, 2.2, Hex(0xffffff), 0.9);
    }

    // Bloom on the lights: engines, edge strips, gun emitter.
    Bloom(
        cr,
        [e](cairo_t* g) {
            for (double y : {-14.0, 14.0}) {
                Source(g, kAmber, 1.0);
                EllipsePath(g, -46.5, y, 3.0, 5.0);
                cairo_fill(g);
            }
            Source(g, kCyan, 0.7);
            cairo_set_line_width(g, 1.6);
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(g, 6, -12.5 * s);
                cairo_line_to(g, -19, -39.5 * s);
                cairo_stroke(g);
            }
            if (e > 0) {
                Source(g, Lighten(kCyan, 0.3), e);
                cairo_arc(g, 36 + 16 * e - 1.5, 0, 3.0, 0, kTau);
                cairo_fill(g);
            }
        },
        2.5, 0.9);
}

namespace {

void DrawShipFrame(cairo_t* cr, int frame) {
    // 0: stowed; 1..12 the gun slides out (12 fully out); 13..24 it goes back, and 24
    // matches frame 0 so the close hands over to idle without a jump.
    double open = 0;
    if (frame >= 1 && frame <= 12) open = frame / 12.0;
    if (frame >= 13) open = (24 - frame) / 12.0;
    cairo_translate(cr, 60, 60);
    DrawShip(cr, open);
}

void DrawAppIcon(cairo_t* cr, int) {
    // A dark badge keeps the bright ship readable on light and dark task bars alike.
    cairo_new_path(cr);
    const double r = 6;
    cairo_arc(cr, 32 - r, r, r, -kPi / 2, 0);
    cairo_arc(cr, 32 - r, 32 - r, r, 0, kPi / 2);
    cairo_arc(cr, r, 32 - r, r, kPi / 2, kPi);
    cairo_arc(cr, r, r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(16, 14, 2, 16, 16, 22);
    AddStop(p, 0.0, Hex(0x16305a));
    AddStop(p, 1.0, Hex(0x05070f));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Source(cr, kCyan, 0.55);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_translate(cr, 16.5, 16.5);
    cairo_rotate(cr, -kPi / 4);
    cairo_scale(cr, 0.29, 0.29);
    cairo_translate(cr, 2, 0);
    DrawShip(cr, 0);
}

void DrawLifeNode(cairo_t* cr, int) {
    // The HUD turns the node by -20 degrees; drawn nose-up-right it ends on the diagonal.
    cairo_translate(cr, 24, 24);
    Glow(cr, 0, 0, 22, kCyan, 0.35);
    cairo_rotate(cr, -25.0 * kPi / 180.0);
    cairo_scale(cr, 0.37, 0.37);
    cairo_translate(cr, 2, 0);
    DrawShip(cr, 0);
}

void DrawChargeButton(cairo_t* cr, int) {
    const double c = 32;
    // Dark disc with a bevelled cyan ring.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c - 6, 2, c, c, 28);
    AddStop(p, 0.0, Hex(0x1c3d5c));
    AddStop(p, 1.0, Hex(0x060c18));
    cairo_set_source(cr, p);
    cairo_arc(cr, c, c, 27, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    EdgeGlow(
        cr, [c](cairo_t* g) { cairo_arc(g, c, c, 27, 0, kTau); }, kCyan, 1.6, 0.9);
    Source(cr, Hex(0x0a1a2a), 1);
    cairo_set_line_width(cr, 1);
    cairo_arc(cr, c, c, 23.5, 0, kTau);
    cairo_stroke(cr);
    // Tick marks around the dial.
    for (int i = 0; i < 24; ++i) {
        double a = i * kTau / 24;
        double r0 = (i % 3 == 0) ? 19.5 : 21;
        Source(cr, Lighten(kCyan, 0.3), i % 3 == 0 ? 0.9 : 0.45);
        cairo_set_line_width(cr, i % 3 == 0 ? 1.4 : 0.9);
        cairo_move_to(cr, c + r0 * std::cos(a), c + r0 * std::sin(a));
        cairo_line_to(cr, c + 23 * std::cos(a), c + 23 * std::sin(a));
        cairo_stroke(cr);
    }
    // The nova: a four-pointed burst over a soft bloom.
    Glow(cr, c, c, 20, kCyan, 0.9);
    auto star = [c](cairo_t* g, double big, double small, double rot) {
        cairo_new_path(g);
        for (int i = 0; i < 8; ++i) {
            double a = rot + i * kPi / 4;
            double r = (i % 2 == 0) ? big : small;
            double x = c + r * std::cos(a), y = c + r * std::sin(a);
            if (i == 0)
                cairo_move_to(g, x, y);
            else
                cairo_line_to(g, x, y);
        }
        cairo_close_path(g);
    };
    star(cr, 13, 4, kPi / 4);
    Source(cr, Lighten(kCyan, 0.2), 0.6);
    cairo_fill(cr);
    star(cr, 17, 3.6, 0);
    cairo_pattern_t* s = cairo_pattern_create_radial(c, c, 0, c, c, 17);
    AddStop(s, 0.0, Hex(0xffffff));
    AddStop(s, 0.5, kIce);
    AddStop(s, 1.0, kCyan);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    Glow(cr, c, c, 6, Hex(0xffffff), 1.0);
}

}  // namespace

std::vector<SheetPlan> PlayerSheets() {
    std::vector<SheetPlan> v;
    SheetPlan ship;
    ship.file = "pacman.png";
    ship.frameWidth = ship.frameHeight = 120;
    ship.columns = 5;
    ship.frames = 25;
    ship.draw = DrawShipFrame;
    ship.loops = {{0, 24}};  // close ends where idle begins
    v.push_back(ship);

    SheetPlan icon = SingleImage("appIcon.png", 32, DrawAppIcon);
    icon.fullFrame = true;  // a badge, filled to its corners on purpose
    v.push_back(icon);
    v.push_back(SingleImage("player_lifenode.png", 48, DrawLifeNode));
    v.push_back(SingleImage("player_charge.png", 64, DrawChargeButton));
    return v;
}

}  // namespace Sprites
