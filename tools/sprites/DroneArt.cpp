#include "DroneArt.h"

#include "Paint.h"

#include <cmath>

namespace Sprites {

namespace {

// Frame plan shared by both drones: idle 0..36 (36 = 0), open 37..56 (56 fully open),
// close 57..72 (72 = 0).
constexpr int kIdlePeriod = 36;
constexpr int kOpenFirst = 37;
constexpr int kOpenLast = 56;
constexpr int kCloseLast = 72;
constexpr int kFrames = 73;

struct DroneState {
    double idle;  // loop phase 0..1
    double open;  // hatch 0..1, eased
};

DroneState StateOf(int frame) {
    if (frame <= kIdlePeriod) return {LoopPhase(frame, kIdlePeriod), 0};
    if (frame <= kOpenLast)
        return {0, EaseInOut(static_cast<double>(frame - kOpenFirst) / (kOpenLast - kOpenFirst))};
    return {0, EaseInOut(static_cast<double>(kCloseLast - frame) / (kCloseLast - kOpenLast - 1))};
}

struct DroneLook {
    double scale;   // 1 for the basic drone
    Rgb shell;      // hull colour
    Rgb eye;        // eye and hatch light
    int lights;     // lights on the spinning collar
    bool armoured;  // heavy: plates and side pods
};

PlateStyle ShellStyle(Rgb c) {
    return ShadedPlate(c, 0.45, 0.22, 0.55, 0.8);
}

PlateStyle MetalStyle() {
    // base, light, dark, rim, rim width
    return {Hex(0x4a4048), Hex(0x9a8c94), Hex(0x16101a), Hex(0xc7b4bc), 0.7};
}

// The front jaw: two plates meeting in a point ahead of the body, hinged near the eye.
void Jaw(cairo_t* cr, const DroneLook& look, double open, double side) {
    cairo_save(cr);
    cairo_scale(cr, 1, side);
    cairo_translate(cr, 8, -3);
    cairo_rotate(cr, -0.75 * open);
    cairo_translate(cr, -8, 3);
    std::vector<Point> plate = {{6, -9}, {13, -7.5}, {19, -0.2}, {9, -0.2}, {6, -3}};
    Plate(
        cr, [&](cairo_t* c) { PolygonPath(c, plate); }, look.armoured ? MetalStyle() : ShellStyle(look.shell),
        10, -4, 11);
    // Warning stripe on the jaw.
    Source(cr, look.eye, 0.85);
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, 11, -6.2);
    cairo_line_to(cr, 15.5, -1.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Drone(cairo_t* cr, const DroneLook& look, const DroneState& st) {
    const double R = 13;
    const double spin = st.idle * kTau;
    const double pulse = 0.5 + 0.5 * std::cos(spin * 2);

    cairo_scale(cr, look.scale, look.scale);

    // Rear thrusters and fins, under the body.
    for (double s : {-1.0, 1.0}) {
        std::vector<Point> fin = {{-4, 9 * s}, {-16, 15 * s}, {-19, 12 * s}, {-12, 4 * s}};
        Plate(
            cr, [&](cairo_t* c) { PolygonPath(c, fin); }, MetalStyle(), -10, 8 * s, 10);
    }
    Glow(cr, -16, 0, 8, Hex(0xff5a2a), 0.55 + 0.25 * pulse);

    if (look.armoured) {
        // Side gun pods with their own small lamps.
        for (double s : {-1.0, 1.0}) {
            auto pod = [s](cairo_t* c) {
                PolygonPath(c, {{-7, 13.5 * s - 3.5},
                                {11, 13.5 * s - 3.5},
                                {13, 13.5 * s - 1.5},
                                {13, 13.5 * s + 1.5},
                                {11, 13.5 * s + 3.5},
                                {-7, 13.5 * s + 3.5}});
            };
            Plate(cr, pod, MetalStyle(), 2, 13.5 * s, 11);
            Source(cr, Hex(0x120a10));
            cairo_rectangle(cr, 8, 13.5 * s - 1.5, 4.2, 3.0);
            cairo_fill(cr);
            Lamp(cr, 11.2, 13.5 * s, 1.3, look.eye, 0.5 + 0.5 * st.open);
        }
    }

    // The gun behind the jaw: visible only as the jaw opens.
    if (st.open > 0.01) {
        Source(cr, Hex(0x1a1216));
        cairo_rectangle(cr, 6, -2.6, 11 + 3 * st.open, 5.2);
        cairo_fill(cr);
        Source(cr, Hex(0x6d5a62));
        cairo_rectangle(cr, 6, -1.2, 11 + 3 * st.open, 1.0);
        cairo_fill(cr);
        Lamp(cr, 17 + 3 * st.open, 0, 2.2, look.eye, st.open);
    }

    // Body sphere.
    auto body = [R](cairo_t* c) { cairo_arc(c, 0, 0, R, 0, kTau); };
    Plate(cr, body, ShellStyle(look.shell), -2, -3, R * 1.15);
    // Equator seam and the sweep of the collar.
    PanelLines(cr, {{-R + 1, 0, -6, 0}, {-8, -9.5, -3, -5}, {-8, 9.5, -3, 5}}, Scale(look.shell, 0.25), 0.8,
               0.8);

    if (look.armoured) {
        // Four curved armour plates leave gaps front, back and at the sides.
        for (int i = 0; i < 4; ++i) {
            double a0 = kPi / 4 + i * kPi / 2 - 0.55, a1 = a0 + 1.1;
            auto plate = [a0, a1](cairo_t* c) {
                cairo_arc(c, 0, 0, 15.5, a0, a1);
                cairo_arc_negative(c, 0, 0, 9.5, a1 - 0.08, a0 + 0.08);
                cairo_close_path(c);
            };
            double mid = (a0 + a1) / 2;
            Plate(cr, plate, MetalStyle(), 11 * std::cos(mid), 11 * std::sin(mid), 9);
            Rivet(cr, 13 * std::cos(mid), 13 * std::sin(mid), 0.9, Hex(0xd0c0c8));
        }
    }

    // The collar of spinning lights: a ring of lamps orbiting the body; those on the far
    // side (under the body) are dimmer.
    for (int i = 0; i < look.lights; ++i) {
        // Turning through one spacing per loop keeps the loop seamless and calm.
        double a = (st.idle + i) * kTau / look.lights;
        double x = (R - 2.5) * std::cos(a), y = (R - 2.5) * std::sin(a);
        double front = 0.5 + 0.5 * std::cos(a - kPi);
        Lamp(cr, x, y, 1.0, Mix(look.eye, Hex(0xffb04a), 0.35), 0.35 + 0.65 * front);
    }

    // The eye: a dark socket with a glowing red iris that pulses and flares when the jaw
    // opens to fire.
    const double ex = 4;
    Source(cr, Hex(0x0c0608));
    cairo_arc(cr, ex, 0, 6.3, 0, kTau);
    cairo_fill(cr);
    Source(cr, Scale(look.shell, 0.4));
    cairo_set_line_width(cr, 1.0);
    cairo_arc(cr, ex, 0, 6.3, 0, kTau);
    cairo_stroke(cr);
    double glow = 0.65 + 0.2 * pulse + 0.35 * st.open;
    Glow(cr, ex + 1, 0, 9, look.eye, 0.55 * glow);
    cairo_pattern_t* iris = cairo_pattern_create_radial(ex + 1, 0, 0, ex + 0.5, 0, 4.6);
    AddStop(iris, 0.0, Hex(0xffffff));
    AddStop(iris, 0.25, Lighten(look.eye, 0.6));
    AddStop(iris, 0.6, look.eye);
    AddStop(iris, 1.0, Scale(look.eye, 0.35));
    cairo_set_source(cr, iris);
    cairo_arc(cr, ex + 0.5, 0, 4.6, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(iris);
    // Glint on the lens.
    Glow(cr, ex - 1.3, -1.8, 1.8, Hex(0xffffff), 0.8);

    for (double s : {-1.0, 1.0}) Jaw(cr, look, st.open, s);

    Bloom(
        cr,
        [&](cairo_t* g) {
            Source(g, look.eye, glow);
            cairo_arc(g, ex + 0.5, 0, 3.5, 0, kTau);
            cairo_fill(g);
            if (st.open > 0) {
                Source(g, Lighten(look.eye, 0.4), st.open);
                cairo_arc(g, 17 + 3 * st.open, 0, 2.5, 0, kTau);
                cairo_fill(g);
            }
        },
        1.5, 0.8);
}

SheetPlan DroneSheet(const std::string& file, int size, int columns, const DroneLook& look) {
    SheetPlan s;
    s.file = file;
    s.frameWidth = s.frameHeight = size;
    s.columns = columns;
    s.frames = kFrames;
    s.draw = [size, look](cairo_t* cr, int f) {
        cairo_translate(cr, size / 2.0, size / 2.0);
        Drone(cr, look, StateOf(f));
    };
    s.loops = {{0, kIdlePeriod}, {0, kCloseLast}};
    return s;
}

}  // namespace

std::vector<SheetPlan> DroneSheets() {
    DroneLook basic{0.92, Hex(0xb0243c), Hex(0xff2a3a), 3, false};
    DroneLook heavy{1.08, Hex(0x8c2030), Hex(0xff5a22), 4, true};
    return {DroneSheet("enemy_basic.png", 50, 10, basic), DroneSheet("enemy_heavy.png", 60, 10, heavy)};
}

}  // namespace Sprites
