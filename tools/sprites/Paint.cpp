/*
 * Turns colours and paths into lit shapes with cairo, and works on raw pixels where cairo has no
 * suitable operation. Path builders only append to the current path, while painters such as Plate
 * and Glow discard any pending path and build their own. Some painters leave their gradient or
 * colour as the source, so a caller sets its own source again before drawing on. Pixel routines
 * flush the surface before touching its bytes and mark it dirty afterwards. Bloom ties the two
 * halves together by drawing into a Layer, blurring it and adding it back to the picture.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Sprites {

Rgb Hex(unsigned rgb) {
    // For 0xff3aa0 this gives 1.0, 58 / 255 = 0.227 and 160 / 255 = 0.627; bits above the lowest
    // 24 are ignored.
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// The factor is not clamped, so values outside 0..1 run past either colour.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Channels saturate one by one, so a factor above 1 can shift the hue as well as brighten.
Rgb Scale(Rgb c, double k) {
    return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k)};
}

Rgb Lighten(Rgb c, double t) {
    return Mix(c, Rgb{1, 1, 1}, t);
}

void Source(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

double Clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// The two edges must differ, because their distance is the divisor. From 0 to 4, x = 1 gives t =
// 0.25 and a result of 0.156.
double Smoothstep(double e0, double e1, double x) {
    double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

double EaseInOut(double t) {
    t = Clamp01(t);
    // The two cubic halves meet at 0.5: an input of 0.25 gives 0.0625 and 0.75 gives 0.9375.
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

double LoopPhase(int frame, int period) {
    // The remainder is taken on integers, so with a period of 8 frame 8 gives exactly 0, and frame
    // 6 gives 0.75. The period must not be zero.
    return static_cast<double>(frame % period) / period;
}

void PolygonPath(cairo_t* cr, const std::vector<Point>& pts) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
}

std::vector<Point> Mirrored(const std::vector<Point>& half) {
    std::vector<Point> all(half);
    // Walking backwards from the tail continues the outline round to the nose without crossing
    // itself. The half (10, 0), (0, -5), (-8, 0) gains only (0, 5).
    for (size_t i = half.size(); i-- > 0;) {
        // Points on the axis are shared by both halves and must not be doubled.
        if (std::fabs(half[i].second) < 1e-9) continue;
        all.push_back({half[i].first, -half[i].second});
    }
    return all;
}

void MirrorPath(cairo_t* cr, const std::vector<Point>& half) {
    PolygonPath(cr, Mirrored(half));
}

void SmoothPath(cairo_t* cr, const std::vector<Point>& pts, double tension) {
    const size_t n = pts.size();
    // Fewer than three points cannot enclose a curve, so they fall back to straight lines.
    if (n < 3) {
        PolygonPath(cr, pts);
        return;
    }
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero when i is
        // 0.
        const Point& p0 = pts[(i + n - 1) % n];
        const Point& p1 = pts[i];
        const Point& p2 = pts[(i + 1) % n];
        const Point& p3 = pts[(i + 2) % n];
        double k = tension / 6.0;
        // Each piece runs from p1 to p2, and its handles follow the chords between the neighbours
        // on either side, so adjoining pieces share a tangent. Tension 0 puts the handles on the
        // end points and gives straight edges; larger values round more.
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) * k, p1.second + (p2.second - p0.second) * k,
                       p2.first - (p3.first - p1.first) * k, p2.second - (p3.second - p1.second) * k,
                       p2.first, p2.second);
    }
    cairo_close_path(cr);
}

std::vector<Point> Transformed(const std::vector<Point>& pts, double dx, double dy, double angle, double sx,
                               double sy) {
    std::vector<Point> out;
    out.reserve(pts.size());
    double c = std::cos(angle), s = std::sin(angle);
    for (const Point& p : pts) {
        // Scaling comes first, then rotation, then the shift, so a negative sy mirrors the shape
        // about its own x axis before it is turned.
        double x = p.first * sx, y = p.second * sy;
        out.push_back({dx + x * c - y * s, dy + x * s + y * c});
    }
    return out;
}

void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_close_path(cr);
    // The finished path survives the restore, while the stretched matrix does not, so a later
    // stroke keeps an even width all round. Both radii must be non-zero, since cairo rejects a
    // scale that cannot be inverted.
    cairo_restore(cr);
}

namespace {

// Stops of a gaussian that is shifted down so it ends exactly at zero at the rim.
void GaussianStops(cairo_pattern_t* p, Rgb c, double alpha) {
    const double k = 4.5;
    const double floor = std::exp(-k);
    for (int i = 0; i <= 10; ++i) {
        double t = i / 10.0;
        // Subtracting the rim value and dividing by the remaining range gives exactly 1 at the
        // centre and 0 at the rim, with about 0.32 halfway. Eleven stops are enough for cairo's
        // straight blends between them to pass for the curve.
        double v = (std::exp(-k * t * t) - floor) / (1 - floor);
        AddStop(p, t, c, alpha * v);
    }
}

}  // namespace

void Glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
    if (radius <= 0 || alpha <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    GaussianStops(p, c, alpha);
    cairo_set_source(cr, p);
    // Drops any path the caller had begun, which would otherwise be filled with the light too.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, kTau);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(p);
}

void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, double angle, Rgb c, double alpha) {
    // Zero radii must stop here, because scaling by them would put the context into an error
    // state.
    if (rx <= 0 || ry <= 0 || alpha <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    // A unit circle under the stretched matrix becomes the ellipse, gradient included.
    Glow(cr, 0, 0, 1, c, alpha);
    cairo_restore(cr);
}

void Lamp(cairo_t* cr, double x, double y, double radius, Rgb c, double intensity) {
    intensity = Clamp01(intensity);
    // The halo goes down first so the opaque body covers its middle. At intensity 0 the halo
    // vanishes, but the body is still drawn with its rim at half brightness.
    Glow(cr, x, y, radius * 3.2, c, 0.55 * intensity);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    AddStop(p, 0.0, Lighten(c, 0.85), 1.0);
    AddStop(p, 0.45, Lighten(c, 0.35 * intensity), 1.0);
    AddStop(p, 1.0, Scale(c, 0.5 + 0.5 * intensity), 1.0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

PlateStyle ShadedPlate(Rgb base, double light, double dark, double rim, double rimWidth,
                       double outlineWidth) {
    // The outline's opacity is not set here and keeps the struct's default.
    PlateStyle s;
    s.base = base;
    s.light = Lighten(base, light);
    s.dark = Scale(base, dark);
    s.rim = Lighten(base, rim);
    s.rimWidth = rimWidth;
    s.outlineWidth = outlineWidth;
    return s;
}

PlateStyle Armour(Rgb base) {
    return ShadedPlate(base, 0.38, 0.3, 0.55, 1.0, 1.2);
}

void Plate(cairo_t* cr, const PathFn& path, const PlateStyle& style, double cx, double cy, double reach) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // The rim stroke below consumes the current path, so a copy is kept for the outline.
    cairo_path_t* shape = cairo_copy_path(cr);

    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, reach);
    AddStop(p, 0.0, style.light);
    AddStop(p, 0.35, Mix(style.light, style.base, 0.6));
    AddStop(p, 0.7, style.base);
    // Beyond the reach the gradient holds its last colour, so parts of the shape farther out are
    // evenly dark.
    AddStop(p, 1.0, style.dark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);

    // The rim light sits inside the shape: clip to it and stroke twice as wide.
    cairo_save(cr);
    // Preserving the path lets the same shape serve as both clip and stroke. The clip cuts away
    // the outer half of the doubled line, leaving rimWidth visible.
    cairo_clip_preserve(cr);
    Source(cr, style.rim, 0.9);
    cairo_set_line_width(cr, style.rimWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_new_path(cr);
    // The clip is gone by now, so the outline straddles the edge: a width of 1.2 reaches 0.6
    // outside the shape. Artwork close to the frame's border needs that room.
    cairo_append_path(cr, shape);
    cairo_set_source_rgba(cr, 0.01, 0.015, 0.03, style.outlineAlpha);
    cairo_set_line_width(cr, style.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_path_destroy(shape);
    cairo_restore(cr);
}

void EdgeGlow(cairo_t* cr, const PathFn& path, Rgb c, double width, double alpha) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The strokes go from wide and faint to narrow and strong. For a width of 1 they are 6.3, 2.8
    // and 0.7 wide with opacity factors of 0.083, 0.125 and 0.9, and a pale core of 0.45 goes on
    // top.
    for (int i = 3; i >= 1; --i) {
        cairo_new_path(cr);
        // Each stroke consumes the path, so the function runs four times in all and must build the
        // same shape each time.
        path(cr);
        Source(cr, c, alpha * (i == 1 ? 0.9 : 0.25 / i));
        cairo_set_line_width(cr, width * i * i * 0.7);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    path(cr);
    Source(cr, Lighten(c, 0.6), alpha);
    cairo_set_line_width(cr, width * 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PanelLines(cairo_t* cr, const std::vector<std::vector<double>>& lines, Rgb seam, double alpha,
                double width) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& l : lines) {
        // Entries with fewer than four numbers are skipped, and numbers past the fourth are
        // ignored.
        if (l.size() < 4) continue;
        // The lit twin, offset by half a pixel, makes the seam read as a groove.
        cairo_set_line_width(cr, width * 0.8);
        cairo_set_source_rgba(cr, 1, 1, 1, alpha * 0.18);
        cairo_move_to(cr, l[0] + 0.5, l[1] + 0.5);
        cairo_line_to(cr, l[2] + 0.5, l[3] + 0.5);
        cairo_stroke(cr);
        cairo_set_line_width(cr, width);
        Source(cr, seam, alpha);
        cairo_move_to(cr, l[0], l[1]);
        cairo_line_to(cr, l[2], l[3]);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void Rivet(cairo_t* cr, double x, double y, double r, Rgb c) {
    // Moving the gradient's inner point up and left puts the highlight off centre, while it stays
    // about half a radius inside the circle.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, 0, x, y, r);
    AddStop(p, 0.0, Lighten(c, 0.6));
    AddStop(p, 1.0, Scale(c, 0.45));
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Cylinder(cairo_t* cr, double x0, double x1, double y, double r, Rgb base, Rgb band,
              const std::vector<double>& bands) {
    // The gradient runs only across the width, so the shading is the same along the whole length.
    // Its brightest line lies at y - 0.4 * r.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - r, 0, y + r);
    AddStop(p, 0.0, Scale(base, 0.3));
    AddStop(p, 0.3, Lighten(base, 0.35));
    AddStop(p, 0.5, base);
    AddStop(p, 1.0, Scale(base, 0.18));
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y - r);
    cairo_line_to(cr, x0 + r * 0.6, y - r);
    // The handles overshoot x0 by 0.2 * r so that the curve itself just touches it: with x0 = 0
    // and r = 10 it starts at x = 6 and is farthest back at x = 0. For a sensible shape x1 must
    // lie beyond x0 + 0.6 * r.
    cairo_curve_to(cr, x0 - r * 0.2, y - r, x0 - r * 0.2, y + r, x0 + r * 0.6, y + r);
    cairo_line_to(cr, x1, y + r);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0.02, 0.01, 0.02, 0.85);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    for (double bx : bands) {
        cairo_pattern_t* b = cairo_pattern_create_linear(0, y - r, 0, y + r);
        AddStop(b, 0.0, Scale(band, 0.3));
        AddStop(b, 0.3, Lighten(band, 0.3));
        AddStop(b, 1.0, Scale(band, 0.2));
        cairo_set_source(cr, b);
        // Each band starts at its given x, is 2.4 long and stands 0.6 proud on both sides, so it
        // covers the outline there.
        cairo_rectangle(cr, bx, y - r - 0.6, 2.4, 2 * r + 1.2);
        cairo_fill(cr);
        cairo_pattern_destroy(b);
    }
}

void Layer::Clear() {
    cairo_t* cr = Cr();
    cairo_save(cr);
    // The save and restore around this keep the clearing operator from affecting later drawing. A
    // clip that is still active limits what gets cleared.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

// Dividing by the window width is the slowest step of a box pass; a 24-bit fixed-point
// reciprocal gives the rounded average to within one step, which no eye can tell.
std::uint64_t BoxInverse(int r) {
    // Adding r, half the odd divisor rounded down, rounds the reciprocal to the nearest value.
    return ((1ull << 24) + r) / (2 * r + 1);
}
std::uint32_t BoxAverage(std::uint32_t sum, std::uint64_t inv) {
    // The added half rounds the result: with r = 1 a sum of 300 gives 100. The cap at 255 matters
    // because a larger value would spill into the next channel when the bytes are packed.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(255, (sum * inv + (1ull << 23)) >> 24));
}

// One horizontal box pass over a row of premultiplied pixels; outside counts as clear.
void BoxRow(std::uint32_t* row, int n, int r, std::vector<std::uint32_t>& copy) {
    // Output overwrites the row while the window still needs the old pixels behind it, so sums are
    // read from a copy.
    copy.assign(row, row + n);
    std::uint32_t sum[4] = {0, 0, 0, 0};
    const std::uint64_t inv = BoxInverse(r);
    // The first window covers pixels 0 to r; its left half lies outside the row and adds nothing.
    for (int i = 0; i <= r && i < n; ++i)
        for (int c = 0; c < 4; ++c) sum[c] += (copy[i] >> (8 * c)) & 0xffu;
    // The divisor stays 2r + 1 at the ends too, so light fades into the border: with r = 1, values
    // 90, 0, 0 become 30, 30, 0. All four channels get the same weights and rounding, so a colour
    // that did not exceed its alpha before still does not.
    for (int i = 0; i < n; ++i) {
        std::uint32_t px = 0;
        for (int c = 0; c < 4; ++c) px |= BoxAverage(sum[c], inv) << (8 * c);
        row[i] = px;
        // Moves the window one pixel on by adding the one that enters and removing the one that
        // leaves, so the cost does not grow with r.
        const int add = i + r + 1, sub = i - r;
        if (add < n)
            for (int c = 0; c < 4; ++c) sum[c] += (copy[add] >> (8 * c)) & 0xffu;
        if (sub >= 0)
            for (int c = 0; c < 4; ++c) sum[c] -= (copy[sub] >> (8 * c)) & 0xffu;
    }
}

// One vertical box pass, walking down the rows with a running sum per column so memory
// is read in order.
void BoxColumns(std::uint32_t* px, int w, int h, int stride, int r, std::vector<std::uint32_t>& copy,
                std::vector<std::uint32_t>& sums) {
    copy.resize(static_cast<size_t>(w) * h);
    // The copy is packed to w pixels a row, while the surface may have padding, so the two use
    // different row steps.
    for (int y = 0; y < h; ++y) std::copy(px + y * stride, px + y * stride + w, copy.begin() + y * w);
    sums.assign(static_cast<size_t>(w) * 4, 0);
    auto addRow = [&](int y, bool add) {
        const std::uint32_t* src = copy.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const std::uint32_t v = (src[x] >> (8 * c)) & 0xffu;
                // The unsigned subtraction cannot wrap, because a row is removed only after it has
                // been added.
                sums[x * 4 + c] = add ? sums[x * 4 + c] + v : sums[x * 4 + c] - v;
            }
    };
    for (int y = 0; y <= r && y < h; ++y) addRow(y, true);
    const std::uint64_t inv = BoxInverse(r);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* dst = px + y * stride;
        for (int x = 0; x < w; ++x) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) out |= BoxAverage(sums[x * 4 + c], inv) << (8 * c);
            dst[x] = out;
        }
        // The sums are moved on only after row y is written, since until then they still describe
        // its window.
        if (y + r + 1 < h) addRow(y + r + 1, true);
        if (y - r >= 0) addRow(y - r, false);
    }
}

}  // namespace

void Layer::Blur(double radius) {
    // Radii below half a pixel leave the layer untouched; larger ones are rounded to whole pixels.
    if (radius < 0.5) return;
    cairo_surface_t* surface = Surface();
    cairo_surface_flush(surface);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    // Cairo gives the stride in bytes, and dividing by four turns it into a step in 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    // Three boxes of width 2r + 1 approximate a gaussian with sigma close to r.
    const int r = std::max(1, static_cast<int>(std::lround(radius)));
    std::vector<std::uint32_t> copy, sums;
    // The variances of the passes add up: for r = 4 each box contributes 80 / 12, the three
    // together 20, which is a sigma of about 4.5. Light spreads at most 3r pixels along each axis.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < Height(); ++y) BoxRow(px + y * stride, Width(), r, copy);
        BoxColumns(px, Width(), Height(), stride, r, copy, sums);
    }
    cairo_surface_mark_dirty(surface);
}

void Layer::PaintOnto(cairo_t* cr, double x, double y, cairo_operator_t op, double alpha) const {
    cairo_save(cr);
    cairo_set_operator(cr, op);
    // The position is read in the context's current coordinates, so an active scale or rotation
    // applies to the layer as well.
    cairo_set_source_surface(cr, Surface(), x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void ShadePixels(cairo_surface_t* surface, const std::function<Rgba(double, double)>& fn) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    auto byte = [](double v) { return static_cast<std::uint32_t>(Clamp01(v) * 255.0 + 0.5); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Half a pixel is added so the function is sampled at pixel centres, which keeps
            // symmetric shapes symmetric.
            Rgba c = fn(x + 0.5, y + 0.5);
            double a = Clamp01(c.a);
            std::uint32_t A = byte(a);
            // Cairo keeps colours premultiplied; round from the same alpha byte so a
            // channel never exceeds its alpha.
            double pa = A / 255.0;
            // An alpha of 0.5 is stored as 128, and full red is then scaled by 128 / 255, giving
            // 128 as well. The colours passed in must be straight and within 0..1.
            px[y * stride + x] = (A << 24) | (byte(c.r * pa) << 16) | (byte(c.g * pa) << 8) | byte(c.b * pa);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void FadeEdges(cairo_surface_t* surface, double margin) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    for (int y = 0; y < h; ++y) {
        // The distance runs from the pixel's centre to the nearer border. With a margin of 4 the
        // outermost row keeps about 4 percent, and corners fade more because both ramps multiply.
        double fy = Smoothstep(0, margin, std::min(y + 0.5, h - y - 0.5));
        for (int x = 0; x < w; ++x) {
            double k = fy * Smoothstep(0, margin, std::min(x + 0.5, w - x - 0.5));
            // Pixels beyond the margin on both axes are left exactly as they were.
            if (k >= 1) continue;
            std::uint32_t p = px[y * stride + x], out = 0;
            // Scaling every premultiplied channel by one factor keeps the colour.
            for (int c = 0; c < 4; ++c)
                out |= static_cast<std::uint32_t>(std::lround(((p >> (8 * c)) & 0xffu) * k)) << (8 * c);
            px[y * stride + x] = out;
        }
    }
    cairo_surface_mark_dirty(surface);
}

void Bloom(cairo_t* cr, const PathFn& emit, double radius, double strength) {
    // The light is blurred at half resolution: it is soft anyway, and a quarter of the
    // pixels keeps the boss sheets quick to build.
    cairo_surface_t* target = cairo_get_target(cr);
    // Rounding up keeps the last column of an odd-sized frame covered.
    const int w = (cairo_image_surface_get_width(target) + 1) / 2;
    const int h = (cairo_image_surface_get_height(target) + 1) / 2;
    Layer glow(w, h);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The halving is set before the caller's matrix, so it acts last on each point: one that lands
    // at (40, 20) in the frame lands at (20, 10) here.
    cairo_scale(glow.Cr(), 0.5, 0.5);
    cairo_transform(glow.Cr(), &m);
    emit(glow.Cr());
    auto add = [&](double alpha) {
        cairo_save(cr);
        // The layer already holds transformed pixels, so the caller's matrix must not be applied
        // again; only the doubling back to full size is needed.
        cairo_identity_matrix(cr);
        cairo_scale(cr, 2, 2);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_set_source_surface(cr, glow.Surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    };
    // Half the radius on a half-size layer matches the full radius in the frame.
    glow.Blur(radius / 2);
    add(strength);
    // A second, wider pass gives the long soft tail of a bright light.
    glow.Blur(radius);
    add(strength * 0.6);
}

}  // namespace Sprites
