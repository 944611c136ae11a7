/*
 * Reads the finished sheets back from disk and holds each against its plan: pixel size, loop seams
 * and light on the frame borders. Each sheet that loads gets a line of results on the console and
 * a numbered contact sheet; afterwards two composed scenes are drawn from the same loaded
 * surfaces. A failed check does not stop the run, it only turns the final result false. The scenes
 * borrow raw surface pointers, so the owning list has to stay alive until both are written.
 */
#include "Preview.h"

#include "ArtCanvas.h"
#include "Paint.h"
#include "SheetPlan.h"
#include "ToolRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace Sprites {

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo hands back an error surface rather than null when a file is missing or damaged, so the
// status is tested and turned into a null pointer for the caller.
SurfacePtr LoadPng(const std::string& path) {
    SurfacePtr s(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return SurfacePtr(nullptr, &cairo_surface_destroy);
    // PNGs may load as RGB24 when they have no alpha; everything here expects ARGB32.
    if (cairo_image_surface_get_format(s.get()) != CAIRO_FORMAT_ARGB32) {
        int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
        // The new surface starts transparent; painting an opaque image over it sets alpha to 255
        // throughout.
        SurfacePtr c(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy);
        cairo_t* cr = cairo_create(c.get());
        cairo_set_source_surface(cr, s.get(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        return c;
    }
    return s;
}

// The stride is in bytes, so the row offset is added before the cast; x then steps in whole 32-bit
// pixels.
const std::uint32_t* Pixel(cairo_surface_t* s, int x, int y) {
    const int stride = cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) + y * stride) + x;
}

// Frames a and b must match bit for bit, with no tolerance. They are compared row by row because
// other frames of the sheet lie between two rows of one frame in memory. With 5 columns of
// 120-pixel frames, frame 24 starts at (480, 480).
bool SameFrame(cairo_surface_t* s, const SheetPlan& plan, int a, int b) {
    int ax = (a % plan.columns) * plan.frameWidth, ay = (a / plan.columns) * plan.frameHeight;
    int bx = (b % plan.columns) * plan.frameWidth, by = (b / plan.columns) * plan.frameHeight;
    for (int y = 0; y < plan.frameHeight; ++y)
        if (std::memcmp(Pixel(s, ax, ay + y), Pixel(s, bx, by + y), plan.frameWidth * 4) != 0) return false;
    return true;
}

// Strongest premultiplied channel (alpha included) on the outermost ring of any frame:
// a sprite must fade out before its frame ends, or the frame's square shows as a cut.
int BorderLight(cairo_surface_t* s, const SheetPlan& plan) {
    int worst = 0;
    auto look = [&](int x, int y) {
        std::uint32_t p = *Pixel(s, x, y);
        // Shifts of 0, 8, 16 and 24 visit blue, green, red and alpha.
        for (int c = 0; c < 4; ++c) worst = std::max<int>(worst, (p >> (8 * c)) & 0xff);
    };
    for (int f = 0; f < plan.frames; ++f) {
        // Corners are looked at twice, which cannot change a maximum.
        int fx = (f % plan.columns) * plan.frameWidth, fy = (f / plan.columns) * plan.frameHeight;
        for (int x = 0; x < plan.frameWidth; ++x) {
            look(fx + x, fy);
            look(fx + x, fy + plan.frameHeight - 1);
        }
        for (int y = 0; y < plan.frameHeight; ++y) {
            look(fx, fy + y);
            look(fx + plan.frameWidth - 1, fy + y);
        }
    }
    return worst;
}

// Fills the whole surface, so it has to run before anything else is drawn. Star count follows the
// area: 1600 x 900 gives 1440000 / 2500 = 576.
void DarkBackground(cairo_t* cr, int w, int h, bool stars) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w * 0.3, h);
    AddStop(p, 0, Hex(0x05070f));
    AddStop(p, 1, Hex(0x0b1426));
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    if (!stars) return;
    ArtTools::ToolRandom rnd(7);
    for (int i = 0; i < w * h / 2500; ++i) {
        double x = rnd.Range(0, w), y = rnd.Range(0, h), b = rnd.Range(0.2, 0.8);
        cairo_set_source_rgba(cr, 0.8, 0.85, 1.0, b);
        cairo_arc(cr, x, y, rnd.Range(0.4, 1.1), 0, kTau);
        cairo_fill(cr);
    }
}

// Draws the frames of one sheet in a labelled grid, enlarging small frames and halving those wider
// than 1000 pixels. A 120-pixel, 25-frame sheet gets zoom 2, cells of 248 x 260, 8 columns and 4
// rows, so a canvas of 1992 x 1048.
void ContactSheet(cairo_surface_t* sheet, const SheetPlan& plan, const std::string& out) {
    double zoom = plan.frameWidth <= 64 ? 4 : plan.frameWidth <= 120 ? 2 : 1;
    if (plan.frameWidth > 1000) zoom = 0.5;
    const int cellW = static_cast<int>(plan.frameWidth * zoom) + 8;
    // The 20 extra pixels are 12 for the frame number above the picture and 8 of gap below it.
    const int cellH = static_cast<int>(plan.frameHeight * zoom) + 20;
    // At least one column is kept even when a cell is wider than 2000 pixels; zero would break the
    // division for the rows.
    const int cols = std::max(1, std::min(plan.frames, 2000 / cellW));
    const int rows = (plan.frames + cols - 1) / cols;
    ArtTools::ArtCanvas canvas(cols * cellW + 8, rows * cellH + 8);
    cairo_t* cr = canvas.Cr();
    DarkBackground(cr, canvas.Width(), canvas.Height(), false);
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (int f = 0; f < plan.frames; ++f) {
        double x = 8 + (f % cols) * cellW, y = 8 + (f / cols) * cellH;
        cairo_save(cr);
        cairo_rectangle(cr, x, y + 12, plan.frameWidth * zoom, plan.frameHeight * zoom);
        cairo_set_source_rgba(cr, 0.3, 0.4, 0.6, 0.35);
        cairo_set_line_width(cr, 1);
        // The path is kept after the outline is stroked, because the same rectangle then becomes
        // the clip that hides neighbouring frames.
        cairo_stroke_preserve(cr);
        cairo_clip(cr);
        cairo_translate(cr, x, y + 12);
        cairo_scale(cr, zoom, zoom);
        // The negative offset slides the sheet until the top left corner of frame f sits on the
        // cell's origin.
        cairo_set_source_surface(cr, sheet, -(f % plan.columns) * plan.frameWidth,
                                 -(f / plan.columns) * plan.frameHeight);
        // The filter belongs to the source pattern, so it must be set after the source. Nearest
        // keeps enlarged pixels sharp for inspection.
        cairo_pattern_set_filter(cairo_get_source(cr), zoom >= 2 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        if (plan.additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.6, 0.7, 0.85);
        cairo_move_to(cr, x, y + 10);
        cairo_show_text(cr, std::to_string(f).c_str());
    }
    canvas.WritePng(out);
}

// Draws frame `f` of a sheet centred at (x, y), turned by `angle`, at `scale`.
void Place(cairo_t* cr, cairo_surface_t* sheet, const SheetPlan& plan, int f, double x, double y,
           double angle = 0, double scale = 1, double ox = -1, double oy = -1,
           cairo_operator_t op = CAIRO_OPERATOR_OVER) {
    // A negative ox or oy stands for the middle of the frame; otherwise it is the pivot in frame
    // pixels.
    if (ox < 0) ox = plan.frameWidth / 2.0;
    if (oy < 0) oy = plan.frameHeight / 2.0;
    cairo_save(cr);
    // These calls act on the drawing in reverse: the pivot moves to the origin, then the frame is
    // scaled, turned and carried to (x, y). Swapping them would make the frame swing around the
    // wrong point.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -ox, -oy);
    // Set under the full transform, so the clip turns and scales together with the frame.
    cairo_rectangle(cr, 0, 0, plan.frameWidth, plan.frameHeight);
    cairo_clip(cr);
    cairo_set_source_surface(cr, sheet, -(f % plan.columns) * plan.frameWidth,
                             -(f / plan.columns) * plan.frameHeight);
    cairo_set_operator(cr, op);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Additive and tinted, the way the game draws Boss 4's smoke.
void PlaceTinted(cairo_t* cr, cairo_surface_t* sheet, const SheetPlan& plan, int f, double x, double y,
                 double scale, Rgb tint) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -plan.frameWidth / 2.0, -plan.frameHeight / 2.0);
    cairo_rectangle(cr, 0, 0, plan.frameWidth, plan.frameHeight);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // The white smoke's brightness is its alpha, so the tint masked by it adds the light.
    Source(cr, tint);
    // A mask takes only the sheet's alpha; its own colours play no part.
    cairo_mask_surface(cr, sheet, -(f % plan.columns) * plan.frameWidth,
                       -(f / plan.columns) * plan.frameHeight);
    cairo_restore(cr);
}

// Composes the sheets in one 1600 x 900 picture, with variant as the animation frame for most of
// them. Later calls cover earlier ones, so their order is the layering.
void Scene(const std::map<std::string, std::pair<SheetPlan, cairo_surface_t*>>& sheets,
           const std::string& out, int variant) {
    ArtTools::ArtCanvas canvas(1600, 900);
    cairo_t* cr = canvas.Cr();
    DarkBackground(cr, 1600, 900, true);
    auto has = [&](const std::string& n) { return sheets.count(n) != 0; };
    auto put = [&](const std::string& n, int f, double x, double y, double angleDeg = 0, double scale = 1,
                   double ox = -1, double oy = -1, cairo_operator_t op = CAIRO_OPERATOR_OVER) {
        // A sheet that did not load is left out, and the rest of the scene is still drawn.
        if (!has(n)) return;
        const auto& e = sheets.at(n);
        // Holds on the last frame when a sheet is shorter than asked: frame 12 of a single image
        // becomes 0.
        int frame = std::min(f, e.first.frames - 1);
        Place(cr, e.second, e.first, frame, x, y, angleDeg * kPi / 180, scale, ox, oy, op);
    };
    const int f = variant;
    if (has("boss4_laser.png")) {
        const auto& e = sheets.at("boss4_laser.png");
        // Two beams at right angles, drawn early so that the boss placed later at the same centre
        // covers them. 0.35 radians is about the 20 degrees that boss is turned by.
        Place(cr, e.second, e.first, f % 24, 1250, 690, 0.35, 1, -1, -1, CAIRO_OPERATOR_ADD);
        Place(cr, e.second, e.first, f % 24, 1250, 690, 0.35 - kPi / 2, 1, -1, -1, CAIRO_OPERATOR_ADD);
    }
    put("pacman.png", 0, 120, 110);
    // Frames 0, 12 and 6 show the gun stowed, fully out and halfway.
    put("pacman.png", 12, 260, 110, -30);
    put("pacman.png", 6, 400, 110, 90);
    put("enemy_basic.png", f, 520, 80);
    put("enemy_basic.png", 56, 600, 80, 150);
    put("enemy_heavy.png", f, 520, 150);
    put("enemy_heavy.png", 56, 600, 150, 200);
    put("enemy_sniper.png", f, 700, 100, 30);
    put("enemy_blodge.png", f, 800, 80, 160);
    put("enemy_ricochet.png", f, 880, 80);
    put("enemy_homing.png", f, 800, 170, -20, 1, 35, 40);
    put("enemy_volatile.png", f * 4, 900, 160);
    // The angle grows with the variant: 0 degrees for variant 0, 84 for variant 12.
    put("homing.png", 0, 980, 90, f * 7);
    put("item_shieldregen.png", 0, 1060, 90);
    put("item_shieldregen.png", 0, 1130, 90, 0, 1.25);
    put("player_lifenode.png", 0, 1220, 90, -20, 0.8);
    put("player_lifenode.png", 0, 1260, 90, -20, 0.8);
    put("player_lifenode.png", 0, 1300, 90, -20, 1.0);
    put("player_charge.png", 0, 1400, 90);
    put("appIcon.png", 0, 1500, 90);
    put("enemy_boss1.png", f, 200, 400, 0);
    put("enemy_boss1.png", f, 200, 730, 90);
    put("enemy_boss2.png", f, 520, 400, 180);
    put("enemy_boss2.png", f, 520, 700, -30);
    // Same centre and angle as the boss just drawn; being additive, it has to come after it.
    put("boss2_charge.png", 0, 520, 700, -30, 1, -1, -1, CAIRO_OPERATOR_ADD);
    put("enemy_boss3.png", f, 850, 400, 0);
    put("enemy_boss3.png", f, 850, 720, 200);
    put("enemy_boss4.png", f, 1250, 370, 0);
    if (has("boss4_smoke.png")) {
        const auto& e = sheets.at("boss4_smoke.png");
        put("enemy_boss4.png", f, 1250, 690, 20);
        PlaceTinted(cr, e.second, e.first, f, 1250, 690, 1.4, Rgb{166 / 255.0, 241 / 255.0, 58 / 255.0});
    }
    canvas.WritePng(out);
}

}  // namespace

bool RenderPreview(const std::string& dataDir, const std::string& previewDir) {
    bool ok = true;
    std::map<std::string, std::pair<SheetPlan, cairo_surface_t*>> loaded;
    // Owns the surfaces that the map above only points to.
    std::vector<SurfacePtr> keep;
    for (const SheetPlan& plan : AllSheets()) {
        const std::string path = ArtTools::JoinPath(dataDir, plan.file);
        SurfacePtr s = LoadPng(path);
        if (!s) {
            std::cout << plan.file << ": MISSING or unreadable\n";
            ok = false;
            continue;
        }
        int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
        bool sizeOk = w == plan.SheetWidth() && h == plan.SheetHeight() && w <= 3072 && h <= 3072 &&
                      w % plan.frameWidth == 0;
        std::cout << plan.file << ": " << w << "x" << h << " frames " << plan.frames << " of "
                  << plan.frameWidth << "x" << plan.frameHeight << (sizeOk ? "" : "  SIZE WRONG");
        ok = ok && sizeOk;
        for (const auto& loop : plan.loops) {
            bool same = SameFrame(s.get(), plan, loop.first, loop.second);
            std::cout << "  loop " << loop.first << "-" << loop.second << (same ? " seamless" : " BROKEN");
            ok = ok && same;
        }
        // Additive images must be black at the border; others may only just touch it.
        const int edge = BorderLight(s.get(), plan), limit = plan.additive ? 4 : 24;
        std::cout << "  border " << edge << (edge > limit && !plan.fullFrame ? " HARD EDGE" : "");
        ok = ok && (edge <= limit || plan.fullFrame);
        std::cout << "\n";
        // Drops the four characters of ".png", so "pacman.png" leads to "pacman_frames.png".
        std::string stem = plan.file.substr(0, plan.file.size() - 4);
        ContactSheet(s.get(), plan, ArtTools::JoinPath(previewDir, stem + "_frames.png"));
        // The raw pointer is taken before the owner is moved, since s is null afterwards; the
        // surface itself stays where it is.
        loaded.emplace(plan.file, std::make_pair(plan, s.get()));
        keep.push_back(std::move(s));
    }
    Scene(loaded, ArtTools::JoinPath(previewDir, "scene_a.png"), 0);
    Scene(loaded, ArtTools::JoinPath(previewDir, "scene_b.png"), 12);
    return ok;
}

}  // namespace Sprites
