// Light for the additive effects. The game tints most of these and always adds them onto
// the frame, so they are drawn as white light whose strength lives in the alpha channel,
// and every one of them reaches exactly zero before its border: an additive square with a
// lit edge shows up at once against deep space.
#include <cmath>

#include "ArtCanvas.h"
#include "UiArtJobs.h"
#include "UiPaint.h"

namespace UiArt {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Gauss(double d, double width) { return std::exp(-(d / width) * (d / width)); }

// Soft saturation: sums of glows approach full strength without a flat clipped plateau.
double Saturate(double v) { return 1.0 - std::exp(-v); }

void DrawFlare(const ArtContext&, const std::string& path) {
    // Scaled up to five times over the nova, so it is broad and smooth rather than detailed:
    // a white-hot core, two halos and a long horizontal streak with a shorter vertical one.
    const int size = 256;
    const double c = size * 0.5;
    ArtTools::ArtCanvas canvas(size, size);
    FillPixels(canvas.Surface(), 0xF1A2E, [&](double x, double y) {
        const double dx = x - c;
        const double dy = y - c;
        const double r = std::hypot(dx, dy);
        double v = 2.6 * Gauss(r, 9.0) + 0.9 * Gauss(r, 28.0) + 0.45 * SoftFalloff(r, 126.0, 3.5);
        v += 0.85 * Gauss(dy, 2.2) * SoftFalloff(std::fabs(dx), 126.0, 2.2);
        v += 0.35 * Gauss(dx, 1.8) * SoftFalloff(std::fabs(dy), 110.0, 3.0);
        // Faint diagonal star rays turn the blob into a lens flare at large scales.
        const double d1 = (dx - dy) * 0.70710678;
        const double d2 = (dx + dy) * 0.70710678;
        v += 0.12 * (Gauss(d1, 1.6) + Gauss(d2, 1.6)) * SoftFalloff(r, 80.0, 2.0);
        return Rgba{1.0, 1.0, 1.0, Saturate(v) * SoftFalloff(r, 127.5, 0.0)};
    });
    canvas.WritePng(path);
}

void DrawNovaWave(const ArtContext&, const std::string& path) {
    // The ring sits at the rim: the damage of the sweep reaches exactly half the image at
    // the sprite's scale, so the visible front must be the outermost light.
    const int size = 1500;
    const double c = size * 0.5;
    const double front = 726.0;
    ArtTools::ArtCanvas canvas(size, size);
    // Uneven brightness around the ring keeps it from looking like a drawn circle.
    double phase[4];
    ArtTools::ToolRandom rng(0x0A7A);
    for (double& p : phase) p = rng.Range(0.0, 2.0 * kPi);
    FillPixels(canvas.Surface(), 0x0A7B, [&](double x, double y) {
        const double dx = x - c;
        const double dy = y - c;
        const double r = std::hypot(dx, dy);
        if (r < 260.0 || r >= 749.0) return Rgba{1, 1, 1, 0};
        const double d = r - front;
        const double a = std::atan2(dy, dx);
        const double wobble = 0.86 + 0.05 * std::sin(3 * a + phase[0]) +
                              0.05 * std::sin(7 * a + phase[1]) + 0.03 * std::sin(13 * a + phase[2]) +
                              0.02 * std::sin(29 * a + phase[3]);
        double v;
        if (d >= 0.0) {
            v = Gauss(d, 7.5) * (1.0 - SmoothStep(0.0, 22.0, d));
        } else {
            // Behind the front: the bright band, then a long thinning wake.
            v = 0.92 * Gauss(d, 15.0) + 0.32 * std::exp(d / 60.0) + 0.07 * std::exp(d / 200.0);
        }
        v *= wobble * SmoothStep(260.0, 420.0, r);
        return Rgba{1.0, 1.0, 1.0, Clamp01(v)};
    });
    canvas.WritePng(path);
}

void DrawExplosionParticle(const ArtContext&, const std::string& path) {
    // A puff of glowing smoke with a ragged outline: the particles spin, and a lumpy blob
    // shows the spin where a perfect disc would not.
    const int size = 128;
    const double c = size * 0.5;
    const Noise2D shape(0xE4B1);
    const Noise2D mottle(0xE4B2);
    ArtTools::ArtCanvas canvas(size, size);
    FillPixels(canvas.Surface(), 0xE4B3, [&](double x, double y) {
        const double dx = x - c;
        const double dy = y - c;
        const double r = std::hypot(dx, dy);
        const double a = std::atan2(dy, dx);
        // Sample the outline noise on a circle so it closes on itself.
        const double edge = shape.Fractal(3.0 + 1.6 * std::cos(a), 3.0 + 1.6 * std::sin(a), 3);
        const double stretch = 1.0 + 0.45 * (edge - 0.5);
        const double body = SoftFalloff(r / stretch, 50.0, 2.4);
        const double grain = 0.7 + 0.6 * (mottle.Fractal(x / 14.0, y / 14.0, 4) - 0.5);
        const double v = body * grain + 0.55 * Gauss(r, 12.0);
        const double grey = 0.82 + 0.18 * Gauss(r, 20.0);
        return Rgba{grey, grey, grey, Clamp01(v) * SoftFalloff(r, 63.5, 0.0)};
    });
    canvas.WritePng(path);
}

void DrawMiniParticle(const ArtContext&, const std::string& path) {
    // A spark: drawn at a tenth to a half of its size, so almost all of it is the core.
    const int size = 64;
    const double c = size * 0.5;
    ArtTools::ArtCanvas canvas(size, size);
    FillPixelsSupersampled(canvas.Surface(), 0x5A4C, 3, [&](double x, double y) {
        const double r = std::hypot(x - c, y - c);
        const double v = 1.6 * Gauss(r, 4.5) + 0.5 * Gauss(r, 10.0) + 0.2 * SoftFalloff(r, 31.5, 3.0);
        return Rgba{1.0, 1.0, 1.0, Saturate(v) * SoftFalloff(r, 31.8, 0.0)};
    });
    canvas.WritePng(path);
}

void DrawBoss2Particle(const ArtContext&, const std::string& path) {
    // The exhaust trail is tinted with dark teal and olive, so the puff itself is dense and
    // bright across most of its width and only softens at the rim.
    const int size = 96;
    const double c = size * 0.5;
    const Noise2D mottle(0xB025);
    ArtTools::ArtCanvas canvas(size, size);
    FillPixels(canvas.Surface(), 0xB026, [&](double x, double y) {
        const double r = std::hypot(x - c, y - c);
        const double body = std::pow(SoftFalloff(r, 47.0, 1.0), 0.7);
        const double grain = 0.88 + 0.24 * (mottle.Fractal(x / 12.0, y / 12.0, 3) - 0.5);
        return Rgba{1.0, 1.0, 1.0, Clamp01(body * grain + 0.2 * Gauss(r, 10.0))};
    });
    canvas.WritePng(path);
}

void DrawGlowOrb(const ArtContext&, const std::string& path) {
    // Only ever read by the spotlight shader. The light is in the colour channels and in
    // alpha alike, so the shader may read either.
    const int size = 256;
    const double c = size * 0.5;
    ArtTools::ArtCanvas canvas(size, size);
    FillPixels(canvas.Surface(), 0x6102, [&](double x, double y) {
        const double r = std::hypot(x - c, y - c);
        const double v = SoftFalloff(r, 127.5, 2.2);
        return Rgba{v, v, v, v};
    });
    canvas.WritePng(path);
}

// Distance from the nearest hexagon edge of a honeycomb with cells `cell` pixels across
// the flats: 0 on an edge, 0.5 at a cell centre. The faint cell pattern of the shield.
double HexEdge(double x, double y, double cell) {
    const double sqrt3 = 1.7320508075688772;
    const double px = x / cell;
    const double py = y / cell;
    // Two interleaved rectangular lattices hold all the cell centres; take the nearer one.
    auto wrap = [](double v, double period) { return v - period * std::floor(v / period); };
    const double ax = wrap(px, 1.0) - 0.5;
    const double ay = wrap(py, sqrt3) - sqrt3 * 0.5;
    const double bx = wrap(px - 0.5, 1.0) - 0.5;
    const double by = wrap(py - sqrt3 * 0.5, sqrt3) - sqrt3 * 0.5;
    const bool useA = ax * ax + ay * ay < bx * bx + by * by;
    const double gx = std::fabs(useA ? ax : bx);
    const double gy = std::fabs(useA ? ay : by);
    const double h = std::max(gx, gx * 0.5 + gy * sqrt3 * 0.5);
    return 0.5 - h;
}

void DrawShield(const ArtContext&, const std::string& path) {
    // The flash where a bullet meets the shield: an arc facing +x whose brightness falls as
    // cos^2 of the angle, so two flashes drawn back to back (as the shield break does) add up
    // to an even full ring. Drawn untinted, so it carries the player's ice-white and cyan.
    const int size = 320;
    const double c = size * 0.5;
    const double ring = 143.0;  // about 114 px on screen at the game's 0.8 scale
    const Rgba ice = Hex(0xe8fdff);
    const Rgba cyan = Hex(0x5fe8ff);
    ArtTools::ArtCanvas canvas(size, size);
    FillPixelsSupersampled(canvas.Surface(), 0x5E1D, 2, [&](double x, double y) {
        const double dx = x - c;
        const double dy = y - c;
        const double r = std::hypot(dx, dy);
        if (dx <= 0.0 || r >= 157.0) return Rgba{1, 1, 1, 0};
        const double cosA = dx / r;
        const double arc = cosA * cosA;
        const double d = r - ring;
        double rim;
        double glow;
        if (d >= 0.0) {
            rim = Gauss(d, 3.6) * (1.0 - SmoothStep(4.0, 14.0, d));
            glow = 0.16 * Gauss(d, 5.0);
        } else {
            rim = Gauss(d, 5.0);
            glow = 0.55 * Gauss(d, 18.0) + 0.25 * std::exp(d / 34.0);
        }
        // The honeycomb shows only in the inner glow, as if the field were catching light.
        const double edge = HexEdge(dx, dy, 13.0);
        const double cells = 0.45 + 1.1 * (1.0 - SmoothStep(0.0, 0.09, edge));
        const double inner = glow * cells * SmoothStep(70.0, 120.0, r);
        const double v = (rim + inner) * arc;
        const double hot = Clamp01(rim / (rim + inner + 1e-9));
        const Rgba colour = Mix(cyan, ice, 0.35 + 0.65 * hot);
        return Rgba{colour.r, colour.g, colour.b, Clamp01(v * 1.05)};
    });
    canvas.WritePng(path);
}

}  // namespace

std::vector<ArtJob> EffectsJobs() {
    return {
        {"flare.png", DrawFlare},
        {"novawave.png", DrawNovaWave},
        {"explosion_particle.png", DrawExplosionParticle},
        {"mini_particle.png", DrawMiniParticle},
        {"boss2_particle.png", DrawBoss2Particle},
        {"gloworb.png", DrawGlowOrb},
        {"shield.png", DrawShield},
    };
}

}  // namespace UiArt
