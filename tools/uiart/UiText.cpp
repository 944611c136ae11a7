/*
 * Lays out and draws text through Cairo, adding the pair kerning stored in the font's GPOS table.
 * KerningTable collects the pairs once, when it is built, and UiFont consults it in Layout, which
 * turns a string into positioned glyphs and an ink box. PlaceRun converts that box and an anchor
 * into an offset, and RunPath adds the letter outlines there. DrawText and DrawTitle follow this
 * order, then paint from back to front: halo, outline, face.
 */
#include "UiText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace UiArt {

namespace {

// Bounds-checked big-endian reads over the font file.
struct FontBytes {
    const std::vector<std::uint8_t>& d;
    unsigned U16(std::size_t at) const {
        if (at + 2 > d.size()) throw std::runtime_error("font table out of range");
        return static_cast<unsigned>(d[at] << 8 | d[at + 1]);
    }
    int S16(std::size_t at) const {
        const unsigned v = U16(at);
        // 0xFFEC, for example, becomes 65516 - 65536 = -20.
        return v >= 0x8000 ? static_cast<int>(v) - 0x10000 : static_cast<int>(v);
    }
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(U16(at)) << 16 | U16(at + 2);
    }
};

// Walks the 16-byte records after the 12-byte file header. Returning 0 for a missing table is
// unambiguous, because offset 0 is the header itself.
std::size_t FindTable(const FontBytes& f, const char* tag) {
    const unsigned count = f.U16(4);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t rec = 12 + 16 * i;
        if (rec + 16 > f.d.size()) break;
        if (std::equal(tag, tag + 4, f.d.begin() + static_cast<std::ptrdiff_t>(rec)))
            return f.U32(rec + 8);
    }
    return 0;
}

// The order of the result matters: a glyph's position in it is its coverage index, which picks its
// pair set in ReadPairSubtable.
std::vector<unsigned> CoverageGlyphs(const FontBytes& f, std::size_t at) {
    std::vector<unsigned> glyphs;
    const unsigned format = f.U16(at);
    const unsigned count = f.U16(at + 2);
    for (unsigned i = 0; i < count; ++i) {
        if (format == 1) {
            glyphs.push_back(f.U16(at + 4 + 2 * i));
        } else if (format == 2) {
            const unsigned first = f.U16(at + 4 + 6 * i);
            const unsigned last = f.U16(at + 6 + 6 * i);
            for (unsigned g = first; g <= last; ++g) glyphs.push_back(g);
        }
    }
    return glyphs;
}

unsigned GlyphClass(const FontBytes& f, std::size_t at, unsigned glyph) {
    const unsigned format = f.U16(at);
    if (format == 1) {
        const unsigned start = f.U16(at + 2);
        const unsigned count = f.U16(at + 4);
        if (glyph >= start && glyph < start + count) return f.U16(at + 6 + 2 * (glyph - start));
    } else if (format == 2) {
        const unsigned ranges = f.U16(at + 2);
        for (unsigned i = 0; i < ranges; ++i) {
            const std::size_t r = at + 4 + 6 * i;
            if (glyph >= f.U16(r) && glyph <= f.U16(r + 2)) return f.U16(r + 4);
        }
    }
    return 0;
}

int ValueRecordSize(unsigned format) {
    int bits = 0;
    for (unsigned b = format & 0xff; b; b >>= 1) bits += static_cast<int>(b & 1);
    return 2 * bits;
}

// The x-advance field of a value record, or 0 when the record has none.
int XAdvanceOf(const FontBytes& f, std::size_t record, unsigned format) {
    if (!(format & 0x4)) return 0;
    // Fields are stored in bit order, so the placements named by 0x1 and 0x2 come first: format
    // 0x5 puts the advance at byte 2.
    const std::size_t before = (format & 0x1 ? 2 : 0) + (format & 0x2 ? 2 : 0);
    return f.S16(record + before);
}

void ReadPairSubtable(const FontBytes& f, std::size_t sub, PairMap& pairs);

}  // namespace

// A file that cannot be opened throws to the caller, while an exception during table parsing is
// reported and leaves the font without kerning.
KerningTable::KerningTable(const std::string& fontPath) {
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font " + fontPath);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    try {
        const FontBytes f{bytes};
        if (const std::size_t head = FindTable(f, "head")) mUnitsPerEm = static_cast<int>(f.U16(head + 18));
        const std::size_t gpos = FindTable(f, "GPOS");
        if (gpos == 0) return;
        const std::size_t features = gpos + f.U16(gpos + 6);
        const std::size_t lookups = gpos + f.U16(gpos + 8);
        // Several scripts or languages can each carry a kern feature naming the same lookup; the
        // set keeps its values from being added more than once.
        std::set<unsigned> kernLookups;
        for (unsigned i = 0, n = f.U16(features); i < n; ++i) {
            const std::size_t rec = features + 2 + 6 * i;
            if (!std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(rec),
                            bytes.begin() + static_cast<std::ptrdiff_t>(rec + 4), "kern"))
                continue;
            const std::size_t feature = features + f.U16(rec + 4);
            for (unsigned k = 0, m = f.U16(feature + 2); k < m; ++k)
                kernLookups.insert(f.U16(feature + 4 + 2 * k));
        }
        for (unsigned index : kernLookups) {
            if (index >= f.U16(lookups)) continue;
            const std::size_t lookup = lookups + f.U16(lookups + 2 + 2 * index);
            const unsigned type = f.U16(lookup);
            // Within one lookup the first subtable that knows a pair wins.
            PairMap lookupPairs;
            for (unsigned s = 0, n = f.U16(lookup + 4); s < n; ++s) {
                std::size_t sub = lookup + f.U16(lookup + 6 + 2 * s);
                unsigned subType = type;
                if (type == 9) {  // extension: the real subtable sits further away
                    // Ordinary subtable offsets are 16 bits wide; the extension's is 32, counted
                    // from the extension subtable itself. The type is read first because sub then
                    // moves.
                    subType = f.U16(sub + 2);
                    sub += f.U32(sub + 4);
                }
                if (subType != 2) continue;
                ReadPairSubtable(f, sub, lookupPairs);
            }
            // Lookups apply one after another, so their adjustments add up: -20 and -5 for one
            // pair give -25.
            for (const auto& kv : lookupPairs) mPairs[kv.first] += kv.second;
        }
    } catch (const std::exception& e) {
        std::cerr << "talymar_uiart: ignoring the font's kerning (" << e.what() << ")\n";
        // Drops what was gathered before the failure, so text is not kerned for some pairs and
        // left alone for others.
        mPairs.clear();
    }
}

namespace {

// emplace leaves existing entries alone, which is what lets an earlier subtable win. Format 1
// lists glyph pairs directly; format 2 stores a matrix of glyph classes, expanded here so that
// Adjust needs a single lookup.
void ReadPairSubtable(const FontBytes& f, std::size_t sub, PairMap& pairs) {
    const unsigned format = f.U16(sub);
    const std::vector<unsigned> firsts = CoverageGlyphs(f, sub + f.U16(sub + 2));
    const unsigned vf1 = f.U16(sub + 4);
    const unsigned vf2 = f.U16(sub + 6);
    const int size1 = ValueRecordSize(vf1);
    const int size2 = ValueRecordSize(vf2);
    if (format == 1) {
        const unsigned sets = f.U16(sub + 8);
        for (unsigned i = 0; i < sets && i < firsts.size(); ++i) {
            const std::size_t set = sub + f.U16(sub + 10 + 2 * i);
            const unsigned count = f.U16(set);
            const std::size_t recSize = 2 + size1 + size2;
            for (unsigned k = 0; k < count; ++k) {
                const std::size_t rec = set + 2 + k * recSize;
                const int adv = XAdvanceOf(f, rec + 2, vf1);
                // Zero is stored too, so a pair listed with no adjustment is not overridden by a
                // later subtable.
                pairs.emplace(std::make_pair(firsts[i], f.U16(rec)), adv);
            }
        }
    } else if (format == 2) {
        const std::size_t class1Def = sub + f.U16(sub + 8);
        const std::size_t class2Def = sub + f.U16(sub + 10);
        const unsigned class1Count = f.U16(sub + 12);
        const unsigned class2Count = f.U16(sub + 14);
        const std::size_t records = sub + 16;
        const std::size_t recSize = static_cast<std::size_t>(size1 + size2);
        // Expand over the printable glyphs only; the pictures use nothing else.
        std::vector<unsigned> seconds;
        for (unsigned g = 0; g < 1024; ++g) seconds.push_back(g);
        for (unsigned first : firsts) {
            const unsigned c1 = GlyphClass(f, class1Def, first);
            if (c1 >= class1Count) continue;
            for (unsigned second : seconds) {
                const unsigned c2 = GlyphClass(f, class2Def, second);
                if (c2 >= class2Count) continue;
                // The matrix runs row by row over the first class: with 10 second classes, c1 = 2
                // and c2 = 3 select record 23.
                const std::size_t rec = records + (c1 * class2Count + c2) * recSize;
                const int adv = XAdvanceOf(f, rec, vf1);
                if (adv != 0) pairs.emplace(std::make_pair(first, second), adv);
            }
        }
    }
}

}  // namespace

int KerningTable::Adjust(unsigned left, unsigned right) const {
    const auto it = mPairs.find({left, right});
    return it == mPairs.end() ? 0 : it->second;
}

// Both arguments must stand for the same font: the pairs read from path are looked up by the glyph
// indices Cairo reports for face.
UiFont::UiFont(const ArtTools::FontFace& face, const std::string& path)
    : mFace(face), mKerning(path) {}

UiFont::Run UiFont::Layout(cairo_t* cr, const std::string& text, double size, double tracking,
                           bool kern) const {
    cairo_save(cr);
    // Measured without the context's transformation, so the positions stay in plain text units and
    // are transformed once, when drawn.
    cairo_identity_matrix(cr);
    mFace.Use(cr, size);
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, text.c_str(), static_cast<int>(text.size()),
                                         &glyphs, &count, nullptr, nullptr, nullptr) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_restore(cr);
        throw std::runtime_error("cannot lay out text: " + text);
    }
    Run run;
    run.glyphs.assign(glyphs, glyphs + count);
    cairo_glyph_free(glyphs);
    // At size 50 with 1000 units per em, a pair adjustment of -80 moves the glyph by -4.
    const double unit = size / mKerning.UnitsPerEm();
    double shift = 0.0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // shift accumulates, since each gap pushes along the glyphs after it. With tracking 2
            // and no kerning, three glyphs move by 0, 2 and 4.
            shift += tracking;
            if (kern)
                shift += mKerning.Adjust(static_cast<unsigned>(run.glyphs[i - 1].index),
                                         static_cast<unsigned>(run.glyphs[i].index)) * unit;
        }
        run.glyphs[i].x += shift;
    }
    if (count > 0) {
        cairo_text_extents_t last;
        cairo_scaled_font_glyph_extents(scaled, &run.glyphs[count - 1], 1, &last);
        run.advance = run.glyphs[count - 1].x + last.x_advance;
        cairo_text_extents_t ink;
        cairo_scaled_font_glyph_extents(scaled, run.glyphs.data(), count, &ink);
        run.inkLeft = ink.x_bearing;
        run.inkTop = ink.y_bearing;
        run.inkWidth = ink.width;
        run.inkHeight = ink.height;
    }
    cairo_restore(cr);
    return run;
}

// The result is a fraction of the font size: a measured height of 72 gives 0.72, or 36 units at
// size 50.
double UiFont::CapHeight(cairo_t* cr) const {
    const Run h = Layout(cr, "H", 100.0, 0.0, false);
    return h.inkHeight / 100.0;
}

// Aligns the visible ink, not the advance width, so side bearings do not push text off its anchor.
// Centred on 400 with inkLeft 3 and inkWidth 100, dx is 347 and the ink spans 350 to 450.
std::pair<double, double> PlaceRun(const UiFont::Run& run, const TextPlacement& where) {
    double dx = where.anchorX - run.inkLeft;
    if (where.align == 0) dx -= run.inkWidth * 0.5;
    if (where.align > 0) dx -= run.inkWidth;
    return {dx, where.baseline};
}

// Works on a copy, so one run can be placed several times. The caller must first select the font
// in cr at the size given to Layout.
void RunPath(cairo_t* cr, const UiFont::Run& run, double dx, double dy) {
    std::vector<cairo_glyph_t> moved = run.glyphs;
    for (cairo_glyph_t& g : moved) {
        g.x += dx;
        g.y += dy;
    }
    cairo_glyph_path(cr, moved.data(), static_cast<int>(moved.size()));
}

namespace {

// The letters outlined, blurred and laid under the text: a soft shadow or glow.
void PaintTextHalo(cairo_t* cr, int canvasW, int canvasH, const UiFont& font, double size,
                   const UiFont::Run& run, double dx, double dy, const Rgba& colour,
                   double lineWidth, double sigma, double strength) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    PaintBlurred(cr, canvasW, canvasH, sigma, strength, CAIRO_OPERATOR_OVER, [&](cairo_t* s) {
        // PaintBlurred supplies a context without the caller's matrix or font; both are set here
        // so that the halo lines up with the text.
        cairo_set_matrix(s, &m);
        font.Select(s, size);
        RunPath(s, run, dx, dy);
        SetSource(s, colour);
        cairo_set_line_width(s, lineWidth);
        cairo_set_line_join(s, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(s);
        cairo_fill(s);
    });
}

}  // namespace

void DrawText(cairo_t* cr, int canvasW, int canvasH, const UiFont& font,
              const std::string& text, const TextStyle& style, const TextPlacement& where) {
    const UiFont::Run run = font.Layout(cr, text, style.size, style.tracking);
    const auto [dx, dy] = PlaceRun(run, where);
    cairo_save(cr);
    font.Select(cr, style.size);
    if (style.shadowColour.a > 0.0) {
        PaintTextHalo(cr, canvasW, canvasH, font, style.size, run, dx, dy, style.shadowColour,
                      style.outline * 2.0 + 2.0, style.shadowBlur, 1.0);
    }
    RunPath(cr, run, dx, dy);
    if (style.outline > 0.0) {
        SetSource(cr, style.outlineColour);
        // A stroke straddles the letter edge, so an outline of 3 needs a width of 6; the inner
        // half is painted over by the fill that follows.
        cairo_set_line_width(cr, style.outline * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetSource(cr, style.colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawTitle(cairo_t* cr, int canvasW, int canvasH, const UiFont& font,
               const std::string& text, const TitleStyle& style, const TextPlacement& where) {
    const UiFont::Run run = font.Layout(cr, text, style.size, style.tracking);
    const auto [dx, dy] = PlaceRun(run, where);
    // Taken from the ink box, so the gradient spans the letters from top to bottom whatever the
    // words are.
    const double top = dy + run.inkTop;
    const double bottom = top + run.inkHeight;
    cairo_save(cr);
    font.Select(cr, style.size);

    // The glow: the outlined letters blurred and laid under everything in cyan.
    if (style.glowStrength > 0.0) {
        PaintTextHalo(cr, canvasW, canvasH, font, style.size, run, dx, dy, style.glowColour,
                      style.outline * 2.0 + 4.0, style.glowSigma, style.glowStrength);
    }

    // The dark outline keeps the letters apart from the glow and from anything behind.
    RunPath(cr, run, dx, dy);
    cairo_set_source_rgba(cr, 0.0, 0.035, 0.07, 0.96);
    cairo_set_line_width(cr, style.outline * 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke_preserve(cr);

    if (style.metallic) {
        // The stops at 0.47 and 0.50 nearly meet, which makes a hard horizon across the letters:
        // for ink 100 high, the drop from light to dark takes 3 units.
        SetLinearGradient(cr, 0, top, 0, bottom,
                          {{0.00, Hex(0xf4feff)}, {0.22, Hex(0xc4f6ff)}, {0.47, Hex(0x5fe8ff)},
                           {0.50, Hex(0x0d4f66)}, {0.56, Hex(0x167a96)}, {0.80, Hex(0x3fc9ec)},
                           {1.00, Hex(0x9cefff)}});
        cairo_fill_preserve(cr);
    } else {
        SetSource(cr, style.flat);
        cairo_fill_preserve(cr);
    }

    // A fine bright rim along the upper edges: the same letters shifted down by a pixel
    // and cut away, leaving only the top lip lit.
    cairo_save(cr);
    cairo_clip(cr);
    // The erase below must work on a layer of its own; done straight on cr it would cut through
    // the letters already drawn.
    cairo_push_group(cr);
    RunPath(cr, run, dx, dy);
    cairo_set_source_rgba(cr, 1, 1, 1, style.metallic ? 0.75 : 0.35);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // Size 100 gives a lip of 1.8, while small sizes stop at 1 so that the rim does not vanish.
    const double lip = std::max(1.0, style.size * 0.018);
    RunPath(cr, run, dx, dy + lip);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace UiArt
