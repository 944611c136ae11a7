/*
 * Draws numbered frames into the cells of one canvas through a callback, then saves it as a single
 * PNG.
 */
#include "SheetWriter.h"

#include "ArtCanvas.h"

namespace ArtTools {

void WriteSheet(const std::string& path, const SheetLayout& layout,
                const std::function<void(cairo_t*, int)>& drawFrame) {
    ArtCanvas canvas(layout.frameWidth * layout.columns, layout.frameHeight * layout.Rows());
    cairo_t* cr = canvas.Cr();
    for (int f = 0; f < layout.frames; ++f) {
        // Save and restore undo each frame's shift and clip; otherwise shifts would add up and
        // clips intersect. With 4 columns, frame 5 lands at column 1, row 1.
        cairo_save(cr);
        cairo_translate(cr, (f % layout.columns) * layout.frameWidth,
                        (f / layout.columns) * layout.frameHeight);
        cairo_rectangle(cr, 0, 0, layout.frameWidth, layout.frameHeight);
        cairo_clip(cr);
        drawFrame(cr, f);
        cairo_restore(cr);
    }
    canvas.WritePng(path);
}

}  // namespace ArtTools
