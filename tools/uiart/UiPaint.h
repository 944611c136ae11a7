#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "ToolRandom.h"

namespace UiArt {

// A colour with straight (not premultiplied) channels in 0..1.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

Rgba Hex(std::uint32_t rgb, double alpha = 1.0);
Rgba Mix(const Rgba& from, const Rgba& to, double t);
void SetSource(cairo_t* cr, const Rgba& c);
void AddStop(cairo_pattern_t* pattern, double offset, const Rgba& c);

struct ColourStop {
    double offset;
    Rgba colour;
};

// Gradients through the given stops; the caller owns the pattern.
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1,
                                const std::vector<ColourStop>& stops);
cairo_pattern_t* RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1,
                                double r1, const std::vector<ColourStop>& stops);
// The same gradients made the source of `cr`, locked to its current transformation; the
// context keeps the pattern alive for as long as it needs it.
void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                       const std::vector<ColourStop>& stops);
void SetRadialGradient(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1,
                       double r1, const std::vector<ColourStop>& stops);

double Clamp01(double v);
double SmoothStep(double edge0, double edge1, double v);
// Falls from 1 at the centre to exactly 0 at `radius`, with a soft shoulder; the
// additive images rely on reaching true zero before their border.
double SoftFalloff(double distance, double radius, double sharpness);

// Fills every pixel of an image surface from a function of the pixel centre. Channels are
// straight alpha; the result is dithered by up to half a step so dark gradients and faint
// additive halos do not band, with a fixed seed so the bytes never change.
void FillPixels(cairo_surface_t* surface, std::uint64_t seed,
                const std::function<Rgba(double x, double y)>& shade);

// Same, but each pixel averages a grid of samples: for small images with fine detail.
void FillPixelsSupersampled(cairo_surface_t* surface, std::uint64_t seed, int grid,
                            const std::function<Rgba(double x, double y)>& shade);

// A close approximation of a Gaussian blur (three box passes each way) applied in place
// to a premultiplied ARGB32 surface.
void BlurSurface(cairo_surface_t* surface, double sigma);

// Multiplies every channel (colour and alpha alike) of a surface by a factor.
void ScaleSurfaceAlpha(cairo_surface_t* surface, double factor);

// Draws `drawShape` into a scratch surface of the same size as the target, blurs it and
// composites it onto the target with `op`: a cheap soft glow or shadow behind a shape.
void PaintBlurred(cairo_t* target, int width, int height, double sigma, double strength,
                  cairo_operator_t op, const std::function<void(cairo_t*)>& drawShape);

// Smooth value noise in 0..1 on an integer lattice, and its fractal sum.
class Noise2D {
public:
    explicit Noise2D(std::uint64_t seed);
    double At(double x, double y) const;
    double Fractal(double x, double y, int octaves, double persistence = 0.5) const;

private:
    double Lattice(int x, int y) const;
    std::vector<double> mValues;
    std::vector<int> mPerm;
};

// A thin horizontal rule in the interface's cyan, brightest at its middle and gone at both
// ends: the line under titles and names.
void GlowRule(cairo_t* cr, double cx, double halfWidth, double y, double thickness,
              double peakAlpha);

// A closed path with its corners cut at 45 degrees, the shape of every panel and frame.
void ChamferRect(cairo_t* cr, double x, double y, double w, double h, double cut);

}  // namespace UiArt
