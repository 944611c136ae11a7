#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Sprites {

// One image the generator writes: a sheet of frames laid out row by row (a single image
// is a sheet of one frame). Frames are drawn on their own transparent frame-sized surface
// with the origin at the frame's top-left corner.
struct SheetPlan {
    std::string file;
    int frameWidth = 0;
    int frameHeight = 0;
    int columns = 1;
    int frames = 1;
    std::function<void(cairo_t*, int)> draw;
    // Looping ranges (first, end mark): the end-mark frame must equal the first frame.
    std::vector<std::pair<int, int>> loops;
    // Drawn additively by the game: its surroundings must stay black or transparent.
    bool additive = false;
    // The picture fills its frame on purpose (an icon badge), so its border is not checked.
    bool fullFrame = false;

    int SheetWidth() const { return frameWidth * columns; }
    int SheetHeight() const { return frameHeight * ((frames + columns - 1) / columns); }
};

// A sheet holding one looping idle range 0 .. frames - 1, whose last frame is the end
// mark: `draw(cr, phase)` gets the loop phase 0..1 with the origin at (originX, originY).
SheetPlan IdleSheet(const std::string& file, int frameSize, int columns, int frames, double originX,
                    double originY, void (*draw)(cairo_t*, double));

// A single square picture of `size` pixels, drawn by `draw(cr, 0)`.
SheetPlan SingleImage(const std::string& file, int size, std::function<void(cairo_t*, int)> draw);

// Draws every frame of the sheet and writes it as a PNG; throws on failure.
void WritePlan(const SheetPlan& plan, const std::string& path);

// Every image this generator makes, in the order they are written.
std::vector<SheetPlan> AllSheets();

}  // namespace Sprites
