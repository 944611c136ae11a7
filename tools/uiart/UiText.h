#pragma once
#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FontFace.h"
#include "UiPaint.h"

namespace UiArt {

// Pair kerning read from the font's OpenType GPOS table. Cairo's plain text calls do not
// kern, and the display font leans on kerning (an L tucks under a following T or Y), so
// the pictures apply it themselves.
using PairMap = std::map<std::pair<unsigned, unsigned>, int>;

class KerningTable {
public:
    // Reads the table from the font file; a font without one simply does not kern.
    explicit KerningTable(const std::string& fontPath);
    // Horizontal adjustment between two glyphs, in font units.
    int Adjust(unsigned left, unsigned right) const;
    int UnitsPerEm() const { return mUnitsPerEm; }

private:
    int mUnitsPerEm = 1000;
    // Lookups are applied one after the other, so their adjustments add up.
    PairMap mPairs;
};

// The game's font with its kerning: every word in the pictures goes through this.
class UiFont {
public:
    UiFont(const ArtTools::FontFace& face, const std::string& path);

    struct Run {
        std::vector<cairo_glyph_t> glyphs;  // positioned relative to the pen start at baseline 0
        double advance = 0.0;               // pen travel
        double inkLeft = 0.0, inkTop = 0.0, inkWidth = 0.0, inkHeight = 0.0;
    };

    // Lays out one line at the given size; `tracking` adds extra space after every glyph.
    Run Layout(cairo_t* cr, const std::string& text, double size, double tracking = 0.0,
               bool kern = true) const;
    void Select(cairo_t* cr, double size) const { mFace.Use(cr, size); }
    // Cap height of the font at size 1, measured from the letter H.
    double CapHeight(cairo_t* cr) const;

private:
    const ArtTools::FontFace& mFace;
    KerningTable mKerning;
};

// Where a line goes: `anchorX` is the ink's left edge, centre or right edge (align -1, 0,
// 1) and `baseline` the y of the baseline.
struct TextPlacement {
    double anchorX = 0.0;
    double baseline = 0.0;
    int align = 0;
};

// Moves a run so its ink sits as asked; returns the offset to add to glyph positions.
std::pair<double, double> PlaceRun(const UiFont::Run& run, const TextPlacement& where);

// Adds the run's outlines to the current path at an offset.
void RunPath(cairo_t* cr, const UiFont::Run& run, double dx, double dy);

// The standard legible label: a dark rounded outline of `outline` pixels under a solid or
// gradient fill. `fill` may be null to use `colour`.
struct TextStyle {
    double size = 32.0;
    Rgba colour = {1, 1, 1, 1};
    Rgba outlineColour = {0.01, 0.03, 0.07, 0.92};
    double outline = 3.0;
    double tracking = 0.0;
    Rgba shadowColour = {0, 0, 0, 0};  // alpha 0: no soft shadow
    double shadowBlur = 0.0;
};

void DrawText(cairo_t* cr, int canvasW, int canvasH, const UiFont& font,
              const std::string& text, const TextStyle& style, const TextPlacement& where);

// The title treatment of the logo and the screen headings: a metallic cyan gradient
// (bright sky above a dark horizon line, reflected below), a dark outline, a fine bright
// top edge and a thin cyan glow around it.
struct TitleStyle {
    double size = 100.0;
    double tracking = 0.0;
    double outline = 5.0;
    double glowSigma = 10.0;
    double glowStrength = 0.8;
    Rgba glowColour = {0.37, 0.91, 1.0, 1.0};
    bool metallic = true;
    Rgba flat = {1, 1, 1, 1};  // used when not metallic
};

void DrawTitle(cairo_t* cr, int canvasW, int canvasH, const UiFont& font,
               const std::string& text, const TitleStyle& style, const TextPlacement& where);

}  // namespace UiArt
