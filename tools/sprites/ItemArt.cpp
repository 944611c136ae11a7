/*
 * Paints two small item pictures in layers from back to front and hands each one over as a
 * single-image sheet. Both drawing functions first move the origin to the middle of their square,
 * so later coordinates are offsets from the centre and later shapes cover earlier ones. The shapes
 * go through the shared plate, glow and lamp painters, and the frame number is ignored because the
 * pictures do not animate.
 */
#include "ItemArt.h"

#include "Paint.h"

#include <cmath>

namespace Sprites {

namespace {

// The homing bomb spins slowly on its own, so it must not point anywhere: a spiked mine
// with an eight-fold rim and a hot core.
void DrawHomingBomb(cairo_t* cr, int) {
    const Rgb hot = Hex(0xff3aa0);
    const double c = 18;
    cairo_translate(cr, c, c);
    Glow(cr, 0, 0, 17.5, hot, 0.45);
    for (int i = 0; i < 8; ++i) {
        double a = i * kTau / 8;
        // Even spikes lie on the axes and reach 16, odd ones lie on the diagonals and stop at 13.
        double len = (i % 2 == 0) ? 16 : 13;
        auto spike = [a, len](cairo_t* g) {
            double ca = std::cos(a), sa = std::sin(a);
            // The base corners sit 7 out and 3.6 to either side of the spike's direction: for i =
            // 0 they are (7, 3.6) and (7, -3.6), with the tip at (16, 0). They are about 7.9 from
            // the centre, so the body disc of radius 9.5, painted later, hides them.
            cairo_move_to(g, 7 * ca - 3.6 * sa, 7 * sa + 3.6 * ca);
            cairo_line_to(g, len * ca, len * sa);
            cairo_line_to(g, 7 * ca + 3.6 * sa, 7 * sa - 3.6 * ca);
            cairo_close_path(g);
        };
        // Plates by base, light, dark and rim colour, rim and outline width.
        const PlateStyle s{Hex(0x7a6478), Hex(0xe8d0e4), Hex(0x1a0e18), Hex(0xffa0d8), 0.5, 0.8};
        Plate(cr, spike, s, 8 * std::cos(a), 8 * std::sin(a), 7);
        // The lamp's halo is 3.2 times its radius, so on a long spike it ends at 15.2 + 2.56 =
        // 17.76, just inside the half-width of 18.
        Lamp(cr, (len - 0.8) * std::cos(a), (len - 0.8) * std::sin(a), 0.8, hot, 1.0);
    }
    const PlateStyle body{Hex(0x3a2236), Hex(0x9a7a94), Hex(0x0e060c), Hex(0xff7ac8), 0.7};
    Plate(
        cr, [](cairo_t* g) { cairo_arc(g, 0, 0, 9.5, 0, kTau); }, body, -2, -2, 10);
    // Glowing seams in a ring and a cross.
    cairo_set_line_width(cr, 1.0);
    Source(cr, Lighten(hot, 0.3), 0.9);
    cairo_arc(cr, 0, 0, 6, 0, kTau);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // Starting at 45 degrees puts the seams in line with the short spikes.
        double a = kPi / 4 + i * kPi / 2;
        cairo_move_to(cr, 6 * std::cos(a), 6 * std::sin(a));
        cairo_line_to(cr, 8.6 * std::cos(a), 8.6 * std::sin(a));
        cairo_stroke(cr);
    }
    // The white core must come after the pink glow, or the pink would tint it.
    Glow(cr, 0, 0, 6.5, hot, 0.9);
    Glow(cr, 0, 0, 3.2, Hex(0xffffff), 1.0);
}

// The shield pickup: a pink-violet crystal badge with a shield and a plus, glowing.
void DrawShieldItem(cairo_t* cr, int) {
    const Rgb pink = Hex(0xff5ad8);
    const Rgb violet = Hex(0x9a4aff);
    const double c = 26;
    cairo_translate(cr, c, c);
    Glow(cr, 0, 0, 25.5, Mix(pink, violet, 0.4), 0.6);

    // Hexagonal frame.
    auto hex = [](cairo_t* g, double r) {
        for (int i = 0; i < 6; ++i) {
            // The 30 degree start gives corners at top and bottom and upright sides.
            double a = kPi / 6 + i * kTau / 6;
            if (i == 0)
                cairo_move_to(g, r * std::cos(a), r * std::sin(a));
            else
                cairo_line_to(g, r * std::cos(a), r * std::sin(a));
        }
        cairo_close_path(g);
    };
    const PlateStyle frame{Hex(0x4a2a78), Hex(0xb48aff), Hex(0x1a0a34), Hex(0xf0c8ff), 0.9};
    Plate(
        cr, [&](cairo_t* g) { hex(g, 17); }, frame, -3, -4, 19);
    // Covers the plate's middle, leaving a frame 3.5 wide at the corners.
    Source(cr, Hex(0x12082a));
    hex(cr, 13.5);
    cairo_fill(cr);
    EdgeGlow(
        cr, [&](cairo_t* g) { hex(g, 17); }, pink, 1.0, 0.7);

    // The shield.
    auto shield = [](cairo_t* g) {
        cairo_move_to(g, 0, -11);
        cairo_curve_to(g, 4, -8.5, 7, -8.5, 9, -9);
        cairo_curve_to(g, 9.5, 0, 6, 7, 0, 11.5);
        cairo_curve_to(g, -6, 7, -9.5, 0, -9, -9);
        cairo_curve_to(g, -7, -8.5, -4, -8.5, 0, -11);
        cairo_close_path(g);
    };
    cairo_pattern_t* p = cairo_pattern_create_linear(-8, -10, 8, 10);
    AddStop(p, 0.0, Lighten(pink, 0.5));
    AddStop(p, 0.5, pink);
    AddStop(p, 1.0, violet);
    shield(cr);
    cairo_set_source(cr, p);
    // Keeping the path lets the pale stroke below outline the same shield.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Source(cr, Hex(0xffe8fa), 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The plus, white-hot.
    Source(cr, Hex(0x5a1a6a), 0.6);
    // The darker plus is 0.3 wider on each side and slightly shifted, so it shows as a shadow.
    // Both bars go into one fill, which keeps their translucent overlap from darkening twice.
    cairo_rectangle(cr, -1.9, -6.5 + 0.8, 3.8, 12);
    cairo_rectangle(cr, -6 + 0.8, -1.9 + 0.8 - 0.8, 12, 3.8);
    cairo_fill(cr);
    Source(cr, Hex(0xffffff));
    cairo_rectangle(cr, -1.6, -6.5, 3.2, 12);
    cairo_rectangle(cr, -6, -1.6, 12, 3.2);
    cairo_fill(cr);
    GlowEllipse(cr, -3.5, -6, 4, 1.6, -0.5, Hex(0xffffff), 0.7);
}

}  // namespace

std::vector<SheetPlan> ItemSheets() {
    // Each size must stay twice the centre offset in its drawing function: 36 for 18 and 52 for
    // 26.
    return {SingleImage("homing.png", 36, DrawHomingBomb),
            SingleImage("item_shieldregen.png", 52, DrawShieldItem)};
}

}  // namespace Sprites
