/*
 * Wraps Cairo with the painting steps the pictures share: gradients, pixel-by-pixel fills, blurred
 * shapes, value noise and two small shapes. Colours travel as straight-alpha Rgba and are
 * premultiplied when StorePixel packs them into a surface. Code that edits pixels directly goes
 * through Pixels, which checks the format and flushes Cairo, and marks the surface dirty after its
 * changes. PaintBlurred joins these parts: it draws on a scratch surface, blurs and scales it
 * there, then composites the result.
 */
#include "UiPaint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace UiArt {

// The top byte of rgb is masked away, so opacity comes from alpha alone. Hex(0x0d4f66) gives about
// 0.05, 0.31 and 0.40.
Rgba Hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
            alpha};
}

Rgba Mix(const Rgba& from, const Rgba& to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

void SetSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void AddStop(cairo_pattern_t* pattern, double offset, const Rgba& c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1,
                                const std::vector<ColourStop>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const ColourStop& s : stops) AddStop(p, s.offset, s.colour);
    return p;
}

cairo_pattern_t* RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1,
                                double r1, const std::vector<ColourStop>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    for (const ColourStop& s : stops) AddStop(p, s.offset, s.colour);
    return p;
}

void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                       const std::vector<ColourStop>& stops) {
    cairo_pattern_t* p = LinearGradient(x0, y0, x1, y1, stops);
    cairo_set_source(cr, p);
    // cairo_set_source took its own reference, so this drops the one from creation; without it
    // each call would leak a pattern.
    cairo_pattern_destroy(p);
}

void SetRadialGradient(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1,
                       double r1, const std::vector<ColourStop>& stops) {
    cairo_pattern_t* p = RadialGradient(cx0, cy0, r0, cx1, cy1, r1, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

double Clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// Edges 2 and 6 with v = 3 give t = 0.25 and a result of 0.15625. Swapped edges give a falling
// step, but equal ones would divide by zero.
double SmoothStep(double edge0, double edge1, double v) {
    const double t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

double SoftFalloff(double distance, double radius, double sharpness) {
    if (distance >= radius) return 0.0;
    const double t = distance / radius;
    // exp(-k t^2) would never reach zero; the (1 - t^2)^2 window pulls it down to zero at
    // the rim without a visible step.
    const double window = (1.0 - t * t) * (1.0 - t * t);
    return std::exp(-sharpness * t * t) * window;
}

namespace {

// 10.3 steps become 10 with dither 0.5 but 11 with 0.8, so neighbouring pixels share out the
// fraction instead of forming a band. The clamp keeps the result within a byte when v is 1 and the
// dither reaches 1.
std::uint8_t Quantise(double v, double dither) {
    const double q = std::floor(v * 255.0 + dither);
    return static_cast<std::uint8_t>(std::clamp(q, 0.0, 255.0));
}

void StorePixel(unsigned char* row, int x, const Rgba& c, ArtTools::ToolRandom& rng) {
    const double a = Clamp01(c.a);
    const double dither = rng.Unit();
    const std::uint8_t qa = Quantise(a, dither);
    // Premultiply against the alpha that will actually be stored, so the colour survives
    // the round trip through the PNG writer's un-premultiplication.
    const double storedA = qa / 255.0;
    auto channel = [&](double v) {
        // Premultiplied colour may not exceed its alpha, hence the cap. With alpha 0.5 and dither
        // 0.5, qa is 128, and a full red also stores 128.
        return std::min(Quantise(Clamp01(v) * storedA, dither), qa);
    };
    const std::uint32_t pixel = (static_cast<std::uint32_t>(qa) << 24) |
                                (static_cast<std::uint32_t>(channel(c.r)) << 16) |
                                (static_cast<std::uint32_t>(channel(c.g)) << 8) |
                                static_cast<std::uint32_t>(channel(c.b));
    reinterpret_cast<std::uint32_t*>(row)[x] = pixel;
}

// The bytes of an ARGB32 image surface, flushed so that drawing still pending lands first.
struct Pixels {
    explicit Pixels(cairo_surface_t* surface) {
        if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
            cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
            throw std::runtime_error("pixel access needs an ARGB32 image surface");
        cairo_surface_flush(surface);
        w = cairo_image_surface_get_width(surface);
        h = cairo_image_surface_get_height(surface);
        stride = cairo_image_surface_get_stride(surface);
        data = cairo_image_surface_get_data(surface);
    }
    int w, h, stride;
    unsigned char* data;
};

}  // namespace

void FillPixels(cairo_surface_t* surface, std::uint64_t seed,
                const std::function<Rgba(double x, double y)>& shade) {
    FillPixelsSupersampled(surface, seed, 1, shade);
}

// Replaces the old pixels instead of blending over them. shade runs grid * grid times per pixel,
// and grid must be at least 1.
void FillPixelsSupersampled(cairo_surface_t* surface, std::uint64_t seed, int grid,
                            const std::function<Rgba(double x, double y)>& shade) {
    const Pixels px(surface);
    const int w = px.w, h = px.h, stride = px.stride;
    unsigned char* data = px.data;
    ArtTools::ToolRandom rng(seed);
    const double step = 1.0 / grid;
    const double weight = 1.0 / (grid * grid);
    for (int y = 0; y < h; ++y) {
        unsigned char* row = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < grid; ++sy) {
                for (int sx = 0; sx < grid; ++sx) {
                    const Rgba c = shade(x + (sx + 0.5) * step, y + (sy + 0.5) * step);
                    // Average premultiplied, so transparent samples do not tint the edge.
                    const double a = Clamp01(c.a);
                    sum.r += c.r * a;
                    sum.g += c.g * a;
                    sum.b += c.b * a;
                    sum.a += a;
                }
            }
            Rgba out{0, 0, 0, sum.a * weight};
            // Dividing by the summed alpha gives straight colour again: one opaque red sample and
            // three clear ones make full red at alpha 0.25, not a darkened red. With no coverage
            // the pixel stays transparent black.
            if (sum.a > 0.0) out = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, out.a};
            StorePixel(row, x, out, rng);
        }
    }
    // Cairo has to be told that its pixels changed behind its back, or it may go on using stale
    // copies.
    cairo_surface_mark_dirty(surface);
}

namespace {

// One box pass along every row: a running sum over the four interleaved premultiplied
// channels. Outside the image counts as transparent, not as a repeated edge.
void BoxPassRows(const std::vector<float>& in, std::vector<float>& out, int w, int h, int radius) {
    // The divisor stays the full window even at the border, so edges fade: with radius 1 on a
    // solid row, the first pixel keeps two thirds of its value.
    const float norm = 1.0f / (2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        const float* row = &in[static_cast<std::size_t>(y) * w * 4];
        float* dst = &out[static_cast<std::size_t>(y) * w * 4];
        float acc[4] = {0, 0, 0, 0};
        for (int i = 0; i <= radius && i < w; ++i)
            for (int ch = 0; ch < 4; ++ch) acc[ch] += row[i * 4 + ch];
        for (int x = 0; x < w; ++x) {
            for (int ch = 0; ch < 4; ++ch) dst[x * 4 + ch] = acc[ch] * norm;
            // Slide the window one pixel: with radius 2 at x = 5 it covers 3..7, so pixel 8 enters
            // and pixel 3 leaves. Pixel 3 of the output is already written by then, so in and out
            // must be separate buffers.
            const int add = x + radius + 1;
            const int sub = x - radius;
            if (add < w)
                for (int ch = 0; ch < 4; ++ch) acc[ch] += row[add * 4 + ch];
            if (sub >= 0)
                for (int ch = 0; ch < 4; ++ch) acc[ch] -= row[sub * 4 + ch];
        }
    }
}

// The same down every column, a whole row of running sums at a time to stay in cache.
void BoxPassColumns(const std::vector<float>& in, std::vector<float>& out, int w, int h, int radius) {
    const float norm = 1.0f / (2 * radius + 1);
    const std::size_t rowLen = static_cast<std::size_t>(w) * 4;
    std::vector<float> acc(rowLen, 0.0f);
    for (int i = 0; i <= radius && i < h; ++i) {
        const float* row = &in[i * rowLen];
        for (std::size_t k = 0; k < rowLen; ++k) acc[k] += row[k];
    }
    for (int y = 0; y < h; ++y) {
        float* dst = &out[y * rowLen];
        for (std::size_t k = 0; k < rowLen; ++k) dst[k] = acc[k] * norm;
        const int add = y + radius + 1;
        const int sub = y - radius;
        if (add < h) {
            const float* row = &in[add * rowLen];
            for (std::size_t k = 0; k < rowLen; ++k) acc[k] += row[k];
        }
        if (sub >= 0) {
            const float* row = &in[sub * rowLen];
            for (std::size_t k = 0; k < rowLen; ++k) acc[k] -= row[k];
        }
    }
}

}  // namespace

void BlurSurface(cairo_surface_t* surface, double sigma) {
    const Pixels px(surface);
    // Tested after Pixels is built, so an unsuitable surface throws even when there is nothing to
    // blur.
    if (sigma <= 0.0) return;
    const int w = px.w, h = px.h, stride = px.stride;
    unsigned char* data = px.data;
    std::vector<float> buf(static_cast<std::size_t>(w) * h * 4);
    std::vector<float> tmp(buf.size());
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            float* o = &buf[(static_cast<std::size_t>(y) * w + x) * 4];
            o[0] = static_cast<float>((p >> 24) & 0xff);
            o[1] = static_cast<float>((p >> 16) & 0xff);
            o[2] = static_cast<float>((p >> 8) & 0xff);
            o[3] = static_cast<float>(p & 0xff);
        }
    }
    // Three box passes whose combined variance matches sigma^2.
    const int radius = std::max(1, static_cast<int>(std::lround(
                                       (std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    // A box of radius r has variance r(r+1)/3, so three of them give r(r+1), which is set equal to
    // sigma^2 and solved for r. Sigma 4 gives 3.53, rounded to 4. Each round goes from buf to tmp
    // and back, leaving the result in buf.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPassRows(buf, tmp, w, h, radius);
        BoxPassColumns(tmp, buf, w, h, radius);
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const float* in = &buf[(static_cast<std::size_t>(y) * w + x) * 4];
            auto q = [](float v) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            const std::uint32_t a = q(in[0]);
            row[x] = (a << 24) | (std::min(q(in[1]), a) << 16) | (std::min(q(in[2]), a) << 8) |
                     std::min(q(in[3]), a);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void ScaleSurfaceAlpha(cairo_surface_t* surface, double factor) {
    const Pixels px(surface);
    const int w = px.w, h = px.h, stride = px.stride;
    unsigned char* data = px.data;
    for (int y = 0; y < h; ++y) {
        unsigned char* row = data + y * stride;
        // The four channels get the same factor, so their byte order is irrelevant and colour
        // stays at or below alpha. Factors above 1 saturate: 200 * 1.5 is stored as 255.
        for (int x = 0; x < w * 4; ++x)
            row[x] = static_cast<unsigned char>(std::clamp(std::lround(row[x] * factor), 0L, 255L));
    }
    cairo_surface_mark_dirty(surface);
}

void PaintBlurred(cairo_t* target, int width, int height, double sigma, double strength,
                  cairo_operator_t op, const std::function<void(cairo_t*)>& drawShape) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // The new context starts with an identity matrix, not the target's, so drawShape works in
    // pixels unless it sets a matrix itself.
    cairo_t* cr = cairo_create(scratch);
    drawShape(cr);
    cairo_destroy(cr);
    BlurSurface(scratch, sigma);
    if (strength != 1.0) ScaleSurfaceAlpha(scratch, strength);
    cairo_save(target);
    // The scratch surface already matches the target pixel for pixel; a scale or translation left
    // in force would move or resize it.
    cairo_identity_matrix(target);
    cairo_set_operator(target, op);
    cairo_set_source_surface(target, scratch, 0, 0);
    cairo_paint(target);
    cairo_restore(target);
    cairo_surface_destroy(scratch);
}

Noise2D::Noise2D(std::uint64_t seed) : mValues(256), mPerm(512) {
    ArtTools::ToolRandom rng(seed);
    for (double& v : mValues) v = rng.Unit();
    for (int i = 0; i < 256; ++i) mPerm[i] = i;
    for (int i = 255; i > 0; --i) {
        const int j = static_cast<int>(rng.Next() % static_cast<std::uint64_t>(i + 1));
        std::swap(mPerm[i], mPerm[j]);
    }
    // The second copy makes index n and n + 256 agree, which Lattice needs when its sum runs past
    // 255.
    for (int i = 0; i < 256; ++i) mPerm[256 + i] = mPerm[i];
}

// Looks up x, adds y and looks up again, so neighbouring points get unrelated values. The masks
// wrap negative coordinates too (-1 & 255 is 255), and the pattern repeats after 256 lattice steps
// in either direction.
double Noise2D::Lattice(int x, int y) const {
    return mValues[mPerm[(mPerm[x & 255] + y) & 511] & 255];
}

double Noise2D::At(double x, double y) const {
    // floor, not a plain cast, keeps the cells continuous below zero: -0.25 lies in cell -1 at
    // 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = x - fx;
    const double ty = y - fy;
    // Quintic fade keeps the lattice from showing as creases in smooth gradients.
    const double sx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    const double sy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    const double a = Lattice(ix, iy);
    const double b = Lattice(ix + 1, iy);
    const double c = Lattice(ix, iy + 1);
    const double d = Lattice(ix + 1, iy + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Dividing by the summed weights keeps the result in 0..1: three octaves at persistence 0.5 weigh
// 1, 0.5 and 0.25, so the divisor is 1.75. At least one octave is needed, or it would be 0.
double Noise2D::Fractal(double x, double y, int octaves, double persistence) const {
    double sum = 0.0;
    double amp = 1.0;
    double norm = 0.0;
    double freq = 1.0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave is offset so the lattice points of different octaves do not line up.
        sum += amp * At(x * freq + o * 17.31, y * freq - o * 9.73);
        norm += amp;
        amp *= persistence;
        freq *= 2.0;
    }
    return sum / norm;
}

// y is the top edge of the rule, not its centre. The fill also covers any path already open on cr,
// and the gradient stays set as the source.
void GlowRule(cairo_t* cr, double cx, double halfWidth, double y, double thickness,
              double peakAlpha) {
    SetLinearGradient(cr, cx - halfWidth, 0, cx + halfWidth, 0,
                      {{0.0, {0.37, 0.91, 1.0, 0.0}},
                       {0.5, {0.85, 0.98, 1.0, peakAlpha}},
                       {1.0, {0.37, 0.91, 1.0, 0.0}}});
    cairo_rectangle(cr, cx - halfWidth, y, 2 * halfWidth, thickness);
    cairo_fill(cr);
}

// Adds the outline to the current path without painting it. With w = 100 and cut = 8 the top edge
// runs from x + 8 to x + 92; a cut above half the shorter side makes edges cross.
void ChamferRect(cairo_t* cr, double x, double y, double w, double h, double cut) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + cut, y);
    cairo_line_to(cr, x + w - cut, y);
    cairo_line_to(cr, x + w, y + cut);
    cairo_line_to(cr, x + w, y + h - cut);
    cairo_line_to(cr, x + w - cut, y + h);
    cairo_line_to(cr, x + cut, y + h);
    cairo_line_to(cr, x, y + h - cut);
    cairo_line_to(cr, x, y + cut);
    cairo_close_path(cr);
}

}  // namespace UiArt
