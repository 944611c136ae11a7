/*
 * Gathers the sheet plans of all art families into one list and renders a plan to a PNG, calling
 * its draw function once per frame. Two helpers build the common kinds of plan: an idle loop and a
 * single picture. Frame numbers run left to right, then down, and the preview checks rely on that
 * same order.
 */
#include "SheetPlan.h"

#include "BossArt.h"
#include "CoreBossArt.h"
#include "DroneArt.h"
#include "EnemyArt.h"
#include "ItemArt.h"
#include "Paint.h"
#include "PlayerArt.h"
#include "ArtCanvas.h"
#include "PngFile.h"

#include <stdexcept>

namespace Sprites {

void WritePlan(const SheetPlan& plan, const std::string& path) {
    if (plan.SheetWidth() > 3072 || plan.SheetHeight() > 3072)
        throw std::runtime_error(plan.file + " would exceed the 3072-pixel texture limit");
    // Frames are laid out row by row, the way the game cuts its sheets.
    ArtTools::ArtCanvas sheet(plan.SheetWidth(), plan.SheetHeight());
    Layer frame(plan.frameWidth, plan.frameHeight);
    for (int f = 0; f < plan.frames; ++f) {
        // Each frame gets a clean surface of its own, so bloom passes and per-pixel fills
        // never see a neighbouring frame.
        frame.Clear();
        // Cairo's save and restore do not cover the current path, so leftovers from the previous
        // frame are dropped here.
        cairo_new_path(frame.Cr());
        cairo_save(frame.Cr());
        plan.draw(frame.Cr(), f);
        cairo_restore(frame.Cr());
        // With 5 columns of 120 pixels, frame 7 lands at (240, 120).
        frame.PaintOnto(sheet.Cr(), (f % plan.columns) * plan.frameWidth,
                        (f / plan.columns) * plan.frameHeight, CAIRO_OPERATOR_OVER);
    }
    WritePngFast(sheet.Surface(), path);
}

SheetPlan IdleSheet(const std::string& file, int frameSize, int columns, int frames, double originX,
                    double originY, void (*draw)(cairo_t*, double)) {
    SheetPlan s;
    s.file = file;
    s.frameWidth = s.frameHeight = frameSize;
    s.columns = columns;
    s.frames = frames;
    // The last frame is declared equal to the first: 25 frames give a period of 24 and the loop 0
    // to 24.
    const int period = frames - 1;
    // Captured by value, because the plan outlives this call.
    s.draw = [originX, originY, draw, period](cairo_t* cr, int f) {
        cairo_translate(cr, originX, originY);
        draw(cr, LoopPhase(f, period));
    };
    s.loops = {{0, period}};
    return s;
}

SheetPlan SingleImage(const std::string& file, int size, std::function<void(cairo_t*, int)> draw) {
    SheetPlan s;
    s.file = file;
    s.frameWidth = s.frameHeight = size;
    s.draw = std::move(draw);
    return s;
}

std::vector<SheetPlan> AllSheets() {
    std::vector<SheetPlan> all;
    for (auto* family :
         {&PlayerSheets, &DroneSheets, &EnemySheets, &BossSheets, &CoreBossSheets, &ItemSheets}) {
        for (SheetPlan& s : (*family)()) all.push_back(std::move(s));
    }
    return all;
}

}  // namespace Sprites
