#include "CoreBossArt.h"

#include "Paint.h"
#include "ToolRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace Sprites {

namespace {

// A barrel from `base` to `tip` with a muzzle brake, shaded as a cylinder.
void Cannon(cairo_t* cr, double bx, double by, double tx, double ty, double width, Rgb metal, Rgb glow,
            double heat) {
    const double len = std::hypot(tx - bx, ty - by);
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, std::atan2(ty - by, tx - bx));
    const double r = width / 2;
    auto shaded = [&](double x0, double x1, double rr, Rgb c) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, -rr, 0, rr);
        AddStop(p, 0.0, Scale(c, 0.3));
        AddStop(p, 0.32, Lighten(c, 0.35));
        AddStop(p, 0.55, c);
        AddStop(p, 1.0, Scale(c, 0.2));
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x0, -rr, x1 - x0, 2 * rr);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_source_rgba(cr, 0.02, 0.02, 0.03, 0.8);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    };
    shaded(-2, len - 5, r, metal);
    shaded(len * 0.35, len * 0.35 + 3, r + 1.2, Lighten(metal, 0.1));
    shaded(len - 7, len, r + 1.8, Scale(metal, 1.1));
    Source(cr, Hex(0x050506));
    cairo_rectangle(cr, len - 1.2, -r * 0.55, 1.2, r * 1.1);
    cairo_fill(cr);
    GlowEllipse(cr, len + 0.5, 0, 3, r + 2, 0, glow, 0.5 * heat);
    cairo_restore(cr);
}

void Vent(cairo_t* cr, double x, double y, double angle, double w, double h, int slots, Rgb c, double heat) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    Source(cr, Hex(0x08080a));
    cairo_rectangle(cr, -w / 2 - 1, -h / 2 - 1, w + 2, h + 2);
    cairo_fill(cr);
    for (int i = 0; i < slots; ++i) {
        double sx = -w / 2 + (i + 0.2) * w / slots;
        double sw = w / slots * 0.6;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, -h / 2, 0, h / 2);
        AddStop(p, 0.0, Scale(c, 0.25 + 0.3 * heat));
        AddStop(p, 0.5, Lighten(c, 0.45 * heat));
        AddStop(p, 1.0, Scale(c, 0.25 + 0.3 * heat));
        cairo_set_source(cr, p);
        cairo_rectangle(cr, sx, -h / 2 + 0.5, sw, h - 1);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cairo_restore(cr);
}

// ================================================================ Boss 3: tri-cannon platform

const Rgb kRed = Hex(0xff3a34);

struct BarrelGroup {
    double angle;    // degrees from the heading
    double forward;  // distance of the group's centre along that direction
    double side;     // sideways shift of the group's centre
};
// Where the shots leave: three groups of three barrels, the outer two fanned by 12 degrees.
const std::array<BarrelGroup, 3> kGroups = {{{60, 75, 7}, {-60, 75, -7}, {180, 85, 0}}};
const std::array<double, 3> kBarrelOffset = {45, 0, -45};
const std::array<double, 3> kBarrelFan = {12, 0, -12};

void Boss3(cairo_t* cr, double phase) {
    const double t = phase * kTau;
    const double pulse = 0.5 + 0.5 * std::cos(t);
    const PlateStyle hull = Armour(Hex(0x3a3236));
    const PlateStyle plate = Armour(Hex(0x4a3e44));
    const PlateStyle darkPlate = Armour(Hex(0x262024));

    Glow(cr, 0, 0, 120, Hex(0x000000), 0.45);

    // Cannons first, so their breeches tuck under the hull's faces.
    for (size_t g = 0; g < kGroups.size(); ++g) {
        const BarrelGroup& grp = kGroups[g];
        const double a = grp.angle * kPi / 180;
        const double dx = std::cos(a), dy = std::sin(a);
        const double sx = -dy, sy = dx;
        const double cx = grp.forward * dx + grp.side * sx, cy = grp.forward * dy + grp.side * sy;
        for (int b = 0; b < 3; ++b) {
            const double tx = cx + kBarrelOffset[b] * sx, ty = cy + kBarrelOffset[b] * sy;
            const double ba = a + kBarrelFan[b] * kPi / 180;
            const double len = 34;
            double heat = 0.5 + 0.5 * std::cos(t - g * kTau / 3 - b * 0.6);
            Cannon(cr, tx - len * std::cos(ba), ty - len * std::sin(ba), tx, ty, 11.5, Hex(0x6a6068), kRed,
                   heat);
        }
    }

    // The platform: a triangle pointing forwards with its corners cut off.
    std::vector<Point> outline;
    const double apothem = 56, corner = 96;
    // The point where the line n1.p = d1 meets n2.p = d2 (normals given as angles).
    auto meet = [](double a1, double d1, double a2, double d2) {
        const double c1 = std::cos(a1), s1 = std::sin(a1), c2 = std::cos(a2), s2 = std::sin(a2);
        const double det = c1 * s2 - s1 * c2;
        return Point{(d1 * s2 - d2 * s1) / det, (c1 * d2 - c2 * d1) / det};
    };
    for (int i = 0; i < 3; ++i) {
        const double va = i * kTau / 3;
        outline.push_back(meet(va - kPi / 3, apothem, va, corner));
        outline.push_back(meet(va, corner, va + kPi / 3, apothem));
    }
    Plate(
        cr, [&](cairo_t* c) { PolygonPath(c, outline); }, hull, -8, -8, 104);

    // Cannon mounts: a raised armour block along each face.
    for (size_t g = 0; g < kGroups.size(); ++g) {
        const double a = kGroups[g].angle * kPi / 180;
        cairo_save(cr);
        cairo_rotate(cr, a);
        const double d = g == 2 ? apothem + 6 : apothem;
        Plate(
            cr,
            [d](cairo_t* c) {
                PolygonPath(c, {{d - 16, -58}, {d, -62}, {d, 62}, {d - 16, 58}});
            },
            plate, d - 8, -10, 62);
        for (int i = -2; i <= 2; ++i) {
            double y = i * 22.5;
            double on = std::pow(0.5 + 0.5 * std::cos(t * 2 - g * 2.1 + i * 0.7), 4);
            Source(cr, Hex(0x0a0608));
            cairo_rectangle(cr, d - 10, y - 2.5, 5, 5);
            cairo_fill(cr);
            cairo_pattern_t* p = cairo_pattern_create_radial(d - 7.5, y, 0, d - 7.5, y, 3);
            AddStop(p, 0, Lighten(kRed, 0.6 * on));
            AddStop(p, 1, Scale(kRed, 0.3 + 0.5 * on));
            cairo_set_source(cr, p);
            cairo_rectangle(cr, d - 9.3, y - 1.8, 3.6, 3.6);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        PanelLines(cr, {{d - 14, -33, d, -34}, {d - 14, 33, d, 34}}, Hex(0x0a0808), 0.9, 1.0);
        if (g == 2) {
            // The rear block carries the heavy group; it stands a little prouder.
            Source(cr, kRed, 0.9);
            cairo_rectangle(cr, d - 1.5, -60, 1.5, 120);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }

    // Corner pods with vents and beacons.
    for (int i = 0; i < 3; ++i) {
        const double va = i * kTau / 3;
        const double px = 74 * std::cos(va), py = 74 * std::sin(va);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, va);
        Plate(
            cr,
            [](cairo_t* c) {
                PolygonPath(c, {{18, -10}, {18, 10}, {4, 20}, {-12, 14}, {-12, -14}, {4, -20}});
            },
            darkPlate, 2, -4, 22);
        Vent(cr, -2, 0, kPi / 2, 20, 8, 4, kRed, 0.4 + 0.4 * pulse);
        double on = std::pow(0.5 + 0.5 * std::cos(t + i * kTau / 3), 3);
        cairo_restore(cr);
        Lamp(cr, px + 12 * std::cos(va), py + 12 * std::sin(va), 2.4, kRed, 0.3 + 0.7 * on);
    }

    // Inner deck plates between the mounts.
    for (int i = 0; i < 3; ++i) {
        const double fa = (kGroups[i].angle) * kPi / 180;
        cairo_save(cr);
        cairo_rotate(cr, fa);
        Plate(
            cr,
            [](cairo_t* c) {
                PolygonPath(c, {{38, -40}, {38, 40}, {24, 34}, {24, -34}});
            },
            plate, 31, -6, 44);
        for (int k = -1; k <= 1; ++k) Vent(cr, 31, k * 20, 0, 8, 12, 3, kRed, 0.25 + 0.25 * pulse);
        cairo_restore(cr);
    }

    // The core: an armoured ring round a three-armed rotor that turns a third of a turn
    // per loop; its channels glow red.
    Plate(
        cr, [](cairo_t* c) { cairo_arc(c, 0, 0, 40, 0, kTau); }, darkPlate, -6, -6, 44);
    for (int i = 0; i < 12; ++i) {
        double a = (i + phase * 4) * kTau / 12;
        double on = 0.5 + 0.5 * std::cos(a * 3 - t);
        Lamp(cr, 35 * std::cos(a), 35 * std::sin(a), 1.6, kRed, 0.25 + 0.75 * on * on);
    }
    Source(cr, Hex(0x0c0808));
    cairo_arc(cr, 0, 0, 30, 0, kTau);
    cairo_fill(cr);
    Glow(cr, 0, 0, 30, kRed, 0.45 + 0.3 * pulse);
    const double rot = phase * kTau / 3;
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, rot + i * kTau / 3);
        auto arm = [](cairo_t* c) {
            cairo_move_to(c, 8, -7);
            cairo_curve_to(c, 18, -12, 26, -8, 28, 2);
            cairo_line_to(c, 20, 6);
            cairo_curve_to(c, 16, 0, 12, 2, 8, 7);
            cairo_close_path(c);
        };
        Plate(cr, arm, plate, 16, -4, 18);
        cairo_restore(cr);
    }
    Plate(
        cr, [](cairo_t* c) { cairo_arc(c, 0, 0, 11, 0, kTau); }, plate, -3, -3, 13);
    Lamp(cr, 0, 0, 5.5, kRed, 0.6 + 0.4 * pulse);

    Bloom(
        cr,
        [&](cairo_t* g) {
            Source(g, kRed, 0.5 + 0.5 * pulse);
            cairo_arc(g, 0, 0, 6, 0, kTau);
            cairo_fill(g);
            for (int i = 0; i < 3; ++i) {
                const double va = i * kTau / 3;
                double on = std::pow(0.5 + 0.5 * std::cos(t + i * kTau / 3), 3);
                Source(g, kRed, 0.3 + 0.7 * on);
                cairo_arc(g, 86 * std::cos(va), 86 * std::sin(va), 2.5, 0, kTau);
                cairo_fill(g);
            }
        },
        3.0, 0.8);
}

// ================================================================ Boss 4: four-fold core

const Rgb kGreen = Hex(0x8aff3a);

void Boss4(cairo_t* cr, double phase) {
    const double t = phase * kTau;
    const double pulse = 0.5 + 0.5 * std::cos(t);
    const PlateStyle hull = Armour(Hex(0x2e3a2c));
    const PlateStyle plate = Armour(Hex(0x3e4a3a));
    const PlateStyle darkPlate = Armour(Hex(0x1e241c));

    Glow(cr, 0, 0, 120, Hex(0x000000), 0.5);

    // Four cannons on the axes, muzzles 80 px out.
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        const double heat = 0.5 + 0.5 * std::cos(t - i * kPi / 2);
        Cannon(cr, 52 * std::cos(a), 52 * std::sin(a), 82 * std::cos(a), 82 * std::sin(a), 11, Hex(0x5e6a5a),
               kGreen, heat);
    }

    // Four armour petals on the diagonals.
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 4 + i * kPi / 2;
        cairo_save(cr);
        cairo_rotate(cr, a);
        // An angular blade pointing out along the diagonal, ending in a claw.
        const std::vector<Point> petal = {{38, -22}, {62, -30}, {78, -24}, {108, 0},
                                          {78, 24},  {62, 30},  {38, 22},  {48, 0}};
        Plate(
            cr, [&](cairo_t* c) { PolygonPath(c, petal); }, hull, 72, -10, 46);
        EdgeGlow(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 78, -24);
                cairo_line_to(c, 105, -1.5);
                cairo_move_to(c, 78, 24);
                cairo_line_to(c, 105, 1.5);
            },
            kGreen, 1.0, 0.5);
        const std::vector<Point> inner = {{54, -15}, {66, -20}, {76, -16}, {96, 0},
                                          {76, 16},  {66, 20},  {54, 15},  {60, 0}};
        Plate(
            cr, [&](cairo_t* c) { PolygonPath(c, inner); }, plate, 74, -6, 30);
        // A glowing seam along the blade, lit in turn round the four petals.
        const double heat = std::pow(0.5 + 0.5 * std::cos(t - i * kPi / 2 - kPi / 4), 2);
        Source(cr, Hex(0x060806));
        PolygonPath(cr, {{60, -2.4}, {92, -1.2}, {92, 1.2}, {60, 2.4}});
        cairo_fill(cr);
        GlowEllipse(cr, 76, 0, 17, 2.2, 0, kGreen, 0.45 + 0.55 * heat);
        Vent(cr, 67, -11, 0.3, 9, 4.5, 3, kGreen, 0.3 + 0.5 * heat);
        Vent(cr, 67, 11, -0.3, 9, 4.5, 3, kGreen, 0.3 + 0.5 * heat);
        PanelLines(cr, {{52, -17, 58, -27}, {52, 17, 58, 27}, {86, -10, 82, -4}, {86, 10, 82, 4}},
                   Hex(0x080a08), 0.9, 1.0);
        Rivet(cr, 50, -19, 1.4, Hex(0x9aa894));
        Rivet(cr, 50, 19, 1.4, Hex(0x9aa894));
        Lamp(cr, 102, 0, 2.4, kGreen, 0.4 + 0.6 * heat);
        cairo_restore(cr);
    }

    // Cannon turrets where the barrels meet the core.
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        cairo_save(cr);
        cairo_rotate(cr, a);
        Plate(
            cr,
            [](cairo_t* c) {
                PolygonPath(c, {{36, -17}, {56, -12}, {60, -6}, {60, 6}, {56, 12}, {36, 17}});
            },
            plate, 48, -5, 22);
        Source(cr, Hex(0x080a08));
        cairo_rectangle(cr, 42, -2.5, 12, 5);
        cairo_fill(cr);
        const double heat = 0.5 + 0.5 * std::cos(t - i * kPi / 2);
        GlowEllipse(cr, 48, 0, 6, 2, 0, kGreen, 0.5 + 0.5 * heat);
        cairo_restore(cr);
    }

    // The core ring: eight lamps turning an eighth of a turn per loop.
    Plate(
        cr, [](cairo_t* c) { cairo_arc(c, 0, 0, 44, 0, kTau); }, darkPlate, -6, -6, 48);
    Plate(
        cr,
        [](cairo_t* c) {
            cairo_arc(c, 0, 0, 40, 0, kTau);
            cairo_new_sub_path(c);
            cairo_arc_negative(c, 0, 0, 31, kTau, 0);
        },
        plate, -5, -5, 44);
    for (int i = 0; i < 8; ++i) {
        double a = (i + phase) * kTau / 8 + kPi / 8;
        double on = 0.5 + 0.5 * std::cos(a * 2 - t * 2);
        Lamp(cr, 35.5 * std::cos(a), 35.5 * std::sin(a), 2.0, kGreen, 0.3 + 0.7 * on);
    }

    // The eye: a green iris behind four shutter blades that turn slowly.
    Source(cr, Hex(0x060806));
    cairo_arc(cr, 0, 0, 30, 0, kTau);
    cairo_fill(cr);
    Glow(cr, 0, 0, 30, kGreen, 0.6 + 0.3 * pulse);
    cairo_pattern_t* iris = cairo_pattern_create_radial(0, 0, 0, 0, 0, 20);
    AddStop(iris, 0.0, Hex(0xffffff));
    AddStop(iris, 0.3, Lighten(kGreen, 0.5));
    AddStop(iris, 0.7, kGreen, 0.9);
    AddStop(iris, 1.0, Scale(kGreen, 0.3), 0.0);
    cairo_set_source(cr, iris);
    cairo_arc(cr, 0, 0, 20, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(iris);
    const double open = 0.75 + 0.25 * pulse;
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, (i + phase) * kPi / 2);
        auto blade = [open](cairo_t* c) {
            double inner = 10 + 6 * open;
            cairo_move_to(c, inner, -2);
            cairo_line_to(c, 30, -16);
            cairo_arc(c, 0, 0, 30, -0.56, 0.99);
            cairo_line_to(c, inner * 0.7, inner * 0.75);
            cairo_close_path(c);
        };
        Plate(cr, blade, plate, 22, 4, 20);
        cairo_restore(cr);
    }
    Glow(cr, 0, 0, 7, Hex(0xffffff), 0.8 + 0.2 * pulse);

    Bloom(
        cr,
        [&](cairo_t* g) {
            Source(g, kGreen, 0.6 + 0.4 * pulse);
            cairo_arc(g, 0, 0, 8, 0, kTau);
            cairo_fill(g);
            for (int i = 0; i < 4; ++i) {
                const double a = kPi / 4 + i * kPi / 2;
                const double heat = std::pow(0.5 + 0.5 * std::cos(t - i * kPi / 2 - kPi / 4), 2);
                Source(g, kGreen, 0.3 + 0.7 * heat);
                cairo_arc(g, 101 * std::cos(a), 101 * std::sin(a), 3, 0, kTau);
                cairo_fill(g);
            }
        },
        3.0, 0.8);
}

// ================================================================ Boss 4's smoke

// Value noise on a lattice that wraps every `pu` cells in u and `pv` cells in v, so the
// smoke can close around the circle and drift by whole periods.
class PeriodicNoise {
public:
    explicit PeriodicNoise(std::uint64_t seed) {
        ArtTools::ToolRandom rnd(seed);
        for (double& v : mValues) v = rnd.Unit();
    }
    double At(double u, double v, int pu, int pv) const {
        const double fu = std::floor(u), fv = std::floor(v);
        const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
        const double au = Fade(u - fu), av = Fade(v - fv);
        auto val = [&](int x, int y) {
            x = ((x % pu) + pu) % pu;
            y = ((y % pv) + pv) % pv;
            return mValues[(x * 131 + y * 71 + x * y * 7) & (kSize - 1)];
        };
        const double a = val(iu, iv), b = val(iu + 1, iv), c = val(iu, iv + 1), d = val(iu + 1, iv + 1);
        return (a + (b - a) * au) + ((c + (d - c) * au) - (a + (b - a) * au)) * av;
    }
    // Four octaves; each doubles both periods, so the sum wraps the same way.
    double Fbm(double u, double v, int pu, int pv) const {
        double sum = 0, amp = 0.5, norm = 0;
        for (int o = 0; o < 4; ++o) {
            sum += amp * At(u, v, pu, pv);
            norm += amp;
            u *= 2;
            v *= 2;
            pu *= 2;
            pv *= 2;
            amp *= 0.5;
        }
        return sum / norm;
    }

private:
    static double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static constexpr int kSize = 4096;
    std::array<double, kSize> mValues{};
};

void Boss4Smoke(cairo_t* cr, int frame, const PeriodicNoise& noise) {
    const double p = LoopPhase(frame, 49);
    const int size = 250;
    const double c = size / 2.0;
    // Two layers of smoke, both billowing outwards, turning opposite ways. Each layer is
    // the blend of two copies a whole loop of motion apart, faded across the loop, so the
    // last frame flows into the first however far the smoke has moved.
    const int pv = 12, pu = 64;
    const double cell = 16;
    auto layer = [&](double r, double a, double out, double turn, double offset) {
        auto at = [&](double q) {
            return noise.Fbm(r / cell - q * out + offset, a / kTau * pv + q * turn, pu, pv);
        };
        const double wa = 1 - p, wb = p;
        // Blending two independent copies lowers the contrast midway; this restores it.
        const double norm = 1.0 / std::sqrt(wa * wa + wb * wb);
        return ((at(p) * wa + at(p - 1) * wb) - 0.5) * norm + 0.5;
    };
    // Smoke is soft: work it out on a half-resolution grid and interpolate.
    const int g = size / 2 + 2;
    std::vector<double> dens(static_cast<size_t>(g) * g), tone(dens.size());
    for (int j = 0; j < g; ++j) {
        for (int i = 0; i < g; ++i) {
            const double dx = i * 2.0 - c, dy = j * 2.0 - c;
            const double r = std::hypot(dx, dy);
            double d = 0, n = 0;
            if (r < 126) {
                const double a = std::atan2(dy, dx);
                n = 0.6 * layer(r, a, 1.5, 2, 0) + 0.4 * layer(r, -a, 0.8, 1, 17.3);
                // Thin over the body (the game draws the smoke 1.4 times as large), thick
                // in a ring round it.
                // The outer rim is ragged: denser smoke reaches further out.
                const double ring = Smoothstep(42, 80, r) * (1 - Smoothstep(86 + 24 * n, 123, r));
                const double haze = 0.12 * (1 - Smoothstep(30, 110, r));
                d = Clamp01(Clamp01((n - 0.38) * 2.6) * ring + haze * Clamp01(n * 1.3)) * 0.85;
            }
            dens[j * g + i] = d;
            tone[j * g + i] = 0.78 + 0.22 * Clamp01((n - 0.4) * 3);
        }
    }
    auto sample = [&](const std::vector<double>& v, double x, double y) {
        const double fx = x / 2, fy = y / 2;
        const int i = std::min(g - 2, static_cast<int>(fx)), j = std::min(g - 2, static_cast<int>(fy));
        const double tx = fx - i, ty = fy - j;
        const double a = v[j * g + i], b = v[j * g + i + 1], cc = v[(j + 1) * g + i],
                     d = v[(j + 1) * g + i + 1];
        return (a + (b - a) * tx) * (1 - ty) + (cc + (d - cc) * tx) * ty;
    };
    ShadePixels(cairo_get_target(cr), [&](double x, double y) -> Rgba {
        const double grey = sample(tone, x, y);
        return {grey, grey, grey, sample(dens, x, y)};
    });
    FadeEdges(cairo_get_target(cr), 6);
}

// ================================================================ Boss 4's laser

void Boss4Laser(cairo_t* cr, int frame) {
    const double p = LoopPhase(frame, 24);
    const Rgb green = kGreen;
    // Everything that varies along the beam is worked out once per column.
    struct Column {
        double width, ripple, twist, ends;
    };
    std::vector<Column> cols(2000);
    for (int x = 0; x < 2000; ++x) {
        const double s = std::fabs(x + 0.5 - 1000);  // distance from the boss
        // Energy pulses running outwards: they swell the beam, four wavelengths a loop.
        const double wave = std::sin(kTau * (s / 120.0 - p * 4));
        cols[x].width = 1 + 0.12 * wave;
        cols[x].ripple = std::sin(kTau * (s / 37.0 - p * 10));
        // A pair of filaments twisting round the core.
        cols[x].twist = 11.0 * std::sin(kTau * (s / 160.0 - p * 3));
        cols[x].ends = 1 - Smoothstep(900, 995, s);
    }
    auto sq = [](double v) { return v * v; };
    ShadePixels(cairo_get_target(cr), [&](double x, double y) -> Rgba {
        const Column& col = cols[static_cast<int>(x)];
        const double d = y - 40;
        const double ad = std::fabs(d);
        const double core = std::exp(-sq(ad / (5.0 * col.width)));
        const double inner = std::exp(-sq(ad / (14.0 * col.width)));
        const double outer = std::exp(-sq(ad / 26.0));
        const double strand = std::exp(-sq((d - col.twist) / 1.6)) + std::exp(-sq((d + col.twist) / 1.6));
        // Fade out before the frame's long edges and at both ends of the beam.
        const double k = (1 - Smoothstep(30, 39.5, ad)) * col.ends;
        const double r = (core + inner * 0.35 * green.r + outer * 0.18 * green.r + strand * 0.3) * k;
        const double g =
            (core + inner * (0.75 + 0.1 * col.ripple) * green.g + outer * 0.42 * green.g + strand * 0.5) * k;
        const double b = (core + inner * 0.35 * green.b + outer * 0.12 * green.b + strand * 0.25) * k;
        const double a = std::min(1.0, std::max({r, g, b}));
        if (a <= 0) return {0, 0, 0, 0};
        return {r / a, g / a, b / a, a};
    });
}

}  // namespace

std::vector<SheetPlan> CoreBossSheets() {
    SheetPlan smoke;
    smoke.file = "boss4_smoke.png";
    smoke.frameWidth = smoke.frameHeight = 250;
    smoke.columns = 10;
    smoke.frames = 50;
    auto noise = std::make_shared<PeriodicNoise>(0x5e0c3);
    smoke.draw = [noise](cairo_t* cr, int f) { Boss4Smoke(cr, f, *noise); };
    smoke.loops = {{0, 49}};
    smoke.additive = true;

    SheetPlan laser;
    laser.file = "boss4_laser.png";
    laser.frameWidth = 2000;
    laser.frameHeight = 80;
    laser.columns = 1;
    laser.frames = 25;
    laser.draw = Boss4Laser;
    laser.loops = {{0, 24}};
    laser.additive = true;

    return {IdleSheet("enemy_boss3.png", 250, 10, 50, 125, 125, Boss3),
            IdleSheet("enemy_boss4.png", 250, 10, 50, 125, 125, Boss4), smoke, laser};
}

}  // namespace Sprites
