// The deep-space backdrop under the arena and the menus. Everything that matters in the
// game glows on top of it, so it stays near black: a slight blue vignette, thin nebula
// veils and a sparse star field, with nothing bright enough to be mistaken for a bullet.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtCanvas.h"
#include "UiArtJobs.h"
#include "UiPaint.h"

namespace UiArt {

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1200;

struct Rgb {
    float r, g, b;
};

// The nebula is smooth, so it is worked out on a coarse grid and interpolated.
std::vector<Rgb> NebulaGrid(int gw, int gh, double cell) {
    const Noise2D warpA(0xBA01);
    const Noise2D warpB(0xBA02);
    const Noise2D cloud(0xBA03);
    const Noise2D hue(0xBA04);
    const Noise2D dust(0xBA05);
    const Rgb deepBlue{0.055f, 0.105f, 0.215f};
    const Rgb teal{0.030f, 0.135f, 0.165f};
    const Rgb violet{0.120f, 0.060f, 0.180f};
    std::vector<Rgb> grid(static_cast<std::size_t>(gw) * gh);
    for (int gy = 0; gy < gh; ++gy) {
        for (int gx = 0; gx < gw; ++gx) {
            const double x = gx * cell;
            const double y = gy * cell;
            // Domain warping turns round noise blobs into drifting veils.
            const double sx = x / 520.0;
            const double sy = y / 520.0;
            const double wx = warpA.Fractal(sx, sy, 4) - 0.5;
            const double wy = warpB.Fractal(sx + 3.1, sy - 1.7, 4) - 0.5;
            const double n = cloud.Fractal(sx * 1.3 + 1.8 * wx, sy * 1.3 + 1.8 * wy, 6, 0.55);
            // A broad band across the picture keeps the clouds from covering it evenly.
            const double band = std::exp(-std::pow((y - 0.42 * kHeight - 0.25 * (x - 960)) / 420.0, 2));
            const double density = SmoothStep(0.40, 0.82, n) * (0.35 + 0.65 * band);
            // Wisps: thin bright creases inside the clouds.
            const double ridge = 1.0 - std::fabs(2.0 * cloud.Fractal(sx * 3.1 + wy, sy * 3.1 + wx, 5) - 1.0);
            const double wisps = std::pow(ridge, 6.0) * density;
            // Dark dust lanes eat a little of the light.
            const double lanes = 1.0 - 0.55 * SmoothStep(0.55, 0.78, dust.Fractal(sx * 2.0, sy * 2.0, 4));
            const double h = hue.Fractal(sx * 0.8 + 7.0, sy * 0.8, 3);
            const double toTeal = SmoothStep(0.45, 0.70, h);
            const double toViolet = SmoothStep(0.56, 0.30, h) * 0.8;
            Rgb c{deepBlue.r + (teal.r - deepBlue.r) * static_cast<float>(toTeal),
                  deepBlue.g + (teal.g - deepBlue.g) * static_cast<float>(toTeal),
                  deepBlue.b + (teal.b - deepBlue.b) * static_cast<float>(toTeal)};
            c.r += (violet.r - c.r) * static_cast<float>(toViolet);
            c.g += (violet.g - c.g) * static_cast<float>(toViolet);
            c.b += (violet.b - c.b) * static_cast<float>(toViolet);
            const float k = static_cast<float>((0.55 * density + 0.45 * wisps) * lanes);
            grid[static_cast<std::size_t>(gy) * gw + gx] = {c.r * k, c.g * k, c.b * k};
        }
    }
    return grid;
}

void AddStar(std::vector<Rgb>& img, double x, double y, double sigma, const Rgb& colour,
             double glow) {
    const int reach = static_cast<int>(std::ceil(sigma * 3.5 + glow * 14.0));
    const int x0 = std::max(0, static_cast<int>(x) - reach);
    const int x1 = std::min(kWidth - 1, static_cast<int>(x) + reach);
    const int y0 = std::max(0, static_cast<int>(y) - reach);
    const int y1 = std::min(kHeight - 1, static_cast<int>(y) + reach);
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            const double dx = px + 0.5 - x;
            const double dy = py + 0.5 - y;
            const double d2 = dx * dx + dy * dy;
            double v = std::exp(-d2 / (2.0 * sigma * sigma));
            if (glow > 0.0) {
                const double r = std::sqrt(d2);
                v += glow * 0.10 * std::exp(-r / 3.5) * SoftFalloff(r, reach, 0.0);
                // Hair-thin cross rays on the few bright stars.
                v += glow * 0.18 * (std::exp(-dy * dy / 0.35) + std::exp(-dx * dx / 0.35)) *
                     std::exp(-r / 5.0) * SoftFalloff(r, reach, 0.0);
            }
            Rgb& o = img[static_cast<std::size_t>(py) * kWidth + px];
            o.r += static_cast<float>(colour.r * v);
            o.g += static_cast<float>(colour.g * v);
            o.b += static_cast<float>(colour.b * v);
        }
    }
}

void DrawBackground(const ArtContext&, const std::string& path) {
    const double cell = 3.0;
    const int gw = kWidth / 3 + 2;
    const int gh = kHeight / 3 + 2;
    const std::vector<Rgb> nebula = NebulaGrid(gw, gh, cell);

    std::vector<Rgb> img(static_cast<std::size_t>(kWidth) * kHeight);
    const Rgb edge{0x05 / 255.0f, 0x07 / 255.0f, 0x0f / 255.0f};
    const Rgb middle{0x0b / 255.0f, 0x14 / 255.0f, 0x26 / 255.0f};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A wide vignette from the lighter middle to the near-black rim.
            const double nx = (x + 0.5 - kWidth * 0.5) / (kWidth * 0.62);
            const double ny = (y + 0.5 - kHeight * 0.5) / (kHeight * 0.62);
            const float t = static_cast<float>(SmoothStep(0.15, 1.25, std::sqrt(nx * nx + ny * ny)));
            const double fx = (x + 0.5) / cell;
            const double fy = (y + 0.5) / cell;
            const int ix = static_cast<int>(fx);
            const int iy = static_cast<int>(fy);
            const float ax = static_cast<float>(fx - ix);
            const float ay = static_cast<float>(fy - iy);
            auto at = [&](int gx, int gy) -> const Rgb& {
                return nebula[static_cast<std::size_t>(std::min(gy, gh - 1)) * gw + std::min(gx, gw - 1)];
            };
            const Rgb& a = at(ix, iy);
            const Rgb& b = at(ix + 1, iy);
            const Rgb& c = at(ix, iy + 1);
            const Rgb& d = at(ix + 1, iy + 1);
            auto lerp2 = [&](float Rgb::*ch) {
                const float top = a.*ch + (b.*ch - a.*ch) * ax;
                const float bottom = c.*ch + (d.*ch - c.*ch) * ax;
                return top + (bottom - top) * ay;
            };
            Rgb& o = img[static_cast<std::size_t>(y) * kWidth + x];
            o.r = middle.r + (edge.r - middle.r) * t + lerp2(&Rgb::r);
            o.g = middle.g + (edge.g - middle.g) * t + lerp2(&Rgb::g);
            o.b = middle.b + (edge.b - middle.b) * t + lerp2(&Rgb::b);
        }
    }

    // Stars: many faint pin-pricks, fewer clear ones, a handful with a soft halo. They
    // gather a little where the nebula is, as they would in a real galactic band.
    ArtTools::ToolRandom rng(0x57A2);
    const Rgb tintsCool[3] = {{0.80f, 0.88f, 1.00f}, {0.92f, 0.96f, 1.00f}, {0.70f, 0.82f, 1.00f}};
    const Rgb warm{1.00f, 0.88f, 0.72f};
    int placed = 0;
    int attempts = 0;
    while (placed < 1500 && attempts < 20000) {
        ++attempts;
        const double x = rng.Range(2.0, kWidth - 2.0);
        const double y = rng.Range(2.0, kHeight - 2.0);
        const Rgb& n = nebula[static_cast<std::size_t>(y / cell) * gw + static_cast<std::size_t>(x / cell)];
        const double crowd = 0.35 + 9.0 * (n.r + n.g + n.b);
        if (rng.Unit() > crowd) continue;
        ++placed;
        const double roll = rng.Unit();
        Rgb colour = rng.Unit() < 0.18 ? warm : tintsCool[rng.Next() % 3];
        double strength;
        double sigma;
        double glow = 0.0;
        if (roll < 0.86) {
            strength = rng.Range(0.05, 0.22);
            sigma = rng.Range(0.45, 0.6);
        } else if (roll < 0.985) {
            strength = rng.Range(0.25, 0.5);
            sigma = rng.Range(0.55, 0.75);
        } else {
            strength = rng.Range(0.5, 0.75);
            sigma = rng.Range(0.7, 0.9);
            glow = rng.Range(0.6, 1.0);
        }
        colour = {colour.r * static_cast<float>(strength), colour.g * static_cast<float>(strength),
                  colour.b * static_cast<float>(strength)};
        AddStar(img, x, y, sigma, colour, glow);
    }

    ArtTools::ArtCanvas canvas(kWidth, kHeight);
    FillPixels(canvas.Surface(), 0xBA06, [&](double x, double y) {
        const Rgb& p = img[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
        return Rgba{p.r, p.g, p.b, 1.0};
    });
    canvas.WritePng(path);
}

}  // namespace

std::vector<ArtJob> BackgroundJobs() { return {{"background.png", DrawBackground}}; }

}  // namespace UiArt
