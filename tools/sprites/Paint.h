#pragma once
#include <cairo.h>

#include <functional>
#include <utility>
#include <vector>

#include "ArtCanvas.h"

// Small drawing vocabulary shared by every sprite family: colours, soft lights, shaded
// hull plates, offscreen layers for bloom, and per-pixel fills for the purely additive
// effects. Everything is deterministic: no clocks, no unseeded randomness.
namespace Sprites {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

struct Rgb {
    double r, g, b;
};

Rgb Hex(unsigned rgb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double k);
// Moves a colour towards white; t = 1 gives white.
Rgb Lighten(Rgb c, double t);

void Source(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

double Clamp01(double v);
double Smoothstep(double e0, double e1, double x);
// Eases 0..1 in and out (cubic), for hatches and guns sliding without a jolt.
double EaseInOut(double t);
// A loop phase in 0..1 for frame `frame` of a looping range of `period` frames. The
// frame at the range's end mark wraps to exactly the first frame's phase, so the two
// frames come out byte-identical.
double LoopPhase(int frame, int period);

using Point = std::pair<double, double>;

// Path builders. They add to the current path and close it.
void PolygonPath(cairo_t* cr, const std::vector<Point>& pts);
// A hull symmetric about the x axis: `half` runs from the nose to the tail along the
// y <= 0 side; the other side is mirrored.
void MirrorPath(cairo_t* cr, const std::vector<Point>& half);
// A closed smooth curve through the points (Catmull-Rom turned into Beziers).
void SmoothPath(cairo_t* cr, const std::vector<Point>& pts, double tension = 1.0);
std::vector<Point> Mirrored(const std::vector<Point>& half);
std::vector<Point> Transformed(const std::vector<Point>& pts, double dx, double dy, double angle = 0.0,
                               double sx = 1.0, double sy = 1.0);
void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0.0);

using PathFn = std::function<void(cairo_t*)>;

// A soft round light with a gaussian-like falloff that reaches zero at `radius`.
void Glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha);
// The same light stretched into an ellipse turned by `angle`.
void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, double angle, Rgb c, double alpha);
// A small bright lamp: white-hot centre, coloured body, soft halo.
void Lamp(cairo_t* cr, double x, double y, double radius, Rgb c, double intensity);

// How a hull plate is lit. The sprites rotate with their heading, so the light is kept
// symmetric: brightest along a ridge near the centre line, darker towards the rims.
struct PlateStyle {
    Rgb base;
    Rgb light;  // highlight colour at the ridge
    Rgb dark;   // shade at the rims
    Rgb rim;    // the thin lit edge just inside the outline
    double rimWidth = 1.2;
    double outlineWidth = 1.0;
    double outlineAlpha = 0.85;
};

// A plate shaded from its own colour: the ridge lightened by `light`, the rims scaled down to
// `dark` of it and the lit edge lightened by `rim`.
PlateStyle ShadedPlate(Rgb base, double light, double dark, double rim, double rimWidth,
                       double outlineWidth = 1.0);
// The bosses' armour: lit a little more softly than the small ships, with a heavier outline
// that holds their large silhouettes together.
PlateStyle Armour(Rgb base);

// Fills the path as a shaded plate: a radial shade centred at (cx, cy) reaching `reach`,
// an inner rim light and a dark outline.
void Plate(cairo_t* cr, const PathFn& path, const PlateStyle& style, double cx, double cy, double reach);
// Strokes `path` with a coloured edge glow (a few widening translucent strokes).
void EdgeGlow(cairo_t* cr, const PathFn& path, Rgb c, double width, double alpha);
// Thin dark panel seams; each line is (x0, y0, x1, y1), drawn with a faint lit twin.
void PanelLines(cairo_t* cr, const std::vector<std::vector<double>>& lines, Rgb seam, double alpha,
                double width = 0.8);
void Rivet(cairo_t* cr, double x, double y, double r, Rgb c);
// A cylinder lying along x seen from above: shaded across its width, rounded at the
// back end, with coloured bands at the given x positions.
void Cylinder(cairo_t* cr, double x0, double x1, double y, double r, Rgb base, Rgb band,
              const std::vector<double>& bands);

// An ARGB32 surface the size of a frame, used to compose bloom and other passes.
class Layer : public ArtTools::ArtCanvas {
public:
    using ArtCanvas::ArtCanvas;

    void Clear();
    // Three box passes each way: close to a gaussian of about that radius.
    void Blur(double radius);
    // Paints this layer onto `cr` at (x, y) with the operator and opacity.
    void PaintOnto(cairo_t* cr, double x, double y, cairo_operator_t op = CAIRO_OPERATOR_OVER,
                   double alpha = 1.0) const;
};

// A colour with straight (not premultiplied) alpha.
struct Rgba {
    double r, g, b, a;
};

// Writes every pixel of the surface from `fn(x + 0.5, y + 0.5)`, replacing what was there.
void ShadePixels(cairo_surface_t* surface, const std::function<Rgba(double, double)>& fn);

// Fades the surface to transparent over `margin` pixels at its borders, so an additive
// image can never show its frame's square.
void FadeEdges(cairo_surface_t* surface, double margin);

// Bloom: the emissive parts are drawn by `emit` into a spare layer, which is blurred and
// added onto `cr`, so lights glow without hand-placed halos. `cr` must draw on an image
// surface the size of one frame (see SheetPlan); `emit` gets the same transformation.
void Bloom(cairo_t* cr, const PathFn& emit, double radius, double strength);

}  // namespace Sprites
