#pragma once
#include <cairo.h>
#include <functional>
#include <string>

namespace ArtTools {

// Lays frames out row by row, the way the game cuts its sprite sheets: frame f sits at
// column f % columns, row f / columns.
struct SheetLayout {
    int frameWidth;
    int frameHeight;
    int columns;
    int frames;
    int Rows() const { return (frames + columns - 1) / columns; }
};

// Draws every frame with `drawFrame(cr, frame)`; the context is translated to the frame's
// top-left corner and clipped to it. Throws when the sheet cannot be written.
void WriteSheet(const std::string& path, const SheetLayout& layout,
                const std::function<void(cairo_t*, int)>& drawFrame);

}  // namespace ArtTools
