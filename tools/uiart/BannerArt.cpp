// The banner pictures shown over the game (upgrade, death, victory) and the credits page.
// The code draws the banners' text lines itself at fixed heights while the picture is
// centred on the screen, and it draws no heading, so each picture carries its heading and
// is laid out from the code's own lines: measured in the game's font (unkerned, as the
// game draws them) for both logical heights, 900 and 1000, where the picture sits 50 px
// lower relative to the lines. The panel then holds the lines at either height, and the
// heading stays above them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ArtCanvas.h"
#include "UiArtJobs.h"
#include "UiPaint.h"
#include "UiText.h"

namespace UiArt {

namespace {

constexpr double kScreenW = 1600.0;

// One of the code's text lines: y and vertical origin factor as the code places it. The
// sample strings use wide numbers so the measured width is the worst case.
struct CodeLine {
    std::string sample;
    double size;
    double y;
    double originY;
};

struct Extent {
    double top = 1e9;
    double bottom = -1e9;
    double width = 0.0;
};

// Where the game puts a line's ink: origin factors apply to the text's local bounds, whose
// top is measured from the line box (baseline = size below it), and the text is drawn at
// (x - left, y - top).
Extent CodeLineExtent(cairo_t* cr, const UiFont& font, const CodeLine& line) {
    const UiFont::Run run = font.Layout(cr, line.sample, line.size, 0.0, false);
    const double top = line.size + run.inkTop;
    Extent e;
    e.top = line.y - line.originY * (top + run.inkHeight);
    e.bottom = e.top + run.inkHeight;
    e.width = run.inkWidth;
    return e;
}

// The code's lines measured relative to the picture's centre, over both logical heights.
Extent LinesRelative(cairo_t* cr, const UiFont& font, const std::vector<CodeLine>& lines,
                     double centreOffset, double* topAt1000) {
    Extent all;
    *topAt1000 = 1e9;
    for (double h : {900.0, 1000.0}) {
        const double centre = h * 0.5 + centreOffset;
        for (const CodeLine& line : lines) {
            const Extent e = CodeLineExtent(cr, font, line);
            all.top = std::min(all.top, e.top - centre);
            all.bottom = std::max(all.bottom, e.bottom - centre);
            all.width = std::max(all.width, e.width);
            if (h == 1000.0) *topAt1000 = std::min(*topAt1000, e.top - centre);
        }
    }
    return all;
}

// The panels' glass: a dark blue vertical shading, filling the current path.
void FillGlass(cairo_t* cr, double y, double h) {
    SetLinearGradient(cr, 0, y, 0, y + h,
                      {{0.0, {0.045, 0.075, 0.14, 0.86}},
                       {0.25, {0.020, 0.035, 0.075, 0.82}},
                       {1.0, {0.012, 0.020, 0.045, 0.86}}});
    cairo_fill(cr);
}

// Faint scan lines give the glass a little texture without getting under the text.
void FillScanLines(cairo_t* cr, double x, double y, double w, double h) {
    cairo_set_source_rgba(cr, 0.37, 0.91, 1.0, 0.025);
    for (double sy = y + 3; sy < y + h; sy += 4) cairo_rectangle(cr, x, sy, w, 1);
    cairo_fill(cr);
}

// The accent lifted towards white, for the crisp border line over its glow.
Rgba BrightAccent(const Rgba& accent) {
    return {std::min(1.0, accent.r * 0.6 + 0.4), std::min(1.0, accent.g * 0.6 + 0.4),
            std::min(1.0, accent.b * 0.6 + 0.4), 1.0};
}

// A dark translucent panel with cut corners, a bright accent border with a soft glow, an
// inner hairline and bright corner brackets.
void DrawPanel(cairo_t* cr, int canvasW, int canvasH, double x, double y, double w, double h,
               const Rgba& accent) {
    const double cut = 22.0;
    PaintBlurred(cr, canvasW, canvasH, 14.0, 0.85, CAIRO_OPERATOR_OVER, [&](cairo_t* s) {
        ChamferRect(s, x - 4, y - 4, w + 8, h + 8, cut + 2);
        cairo_set_source_rgba(s, 0, 0, 0, 0.8);
        cairo_fill(s);
    });
    PaintBlurred(cr, canvasW, canvasH, 7.0, 0.9, CAIRO_OPERATOR_OVER, [&](cairo_t* s) {
        ChamferRect(s, x, y, w, h, cut);
        SetSource(s, accent);
        cairo_set_line_width(s, 5.0);
        cairo_stroke(s);
    });
    ChamferRect(cr, x, y, w, h, cut);
    FillGlass(cr, y, h);
    cairo_save(cr);
    ChamferRect(cr, x, y, w, h, cut);
    cairo_clip(cr);
    FillScanLines(cr, x, y, w, h);
    cairo_restore(cr);

    ChamferRect(cr, x + 7, y + 7, w - 14, h - 14, cut - 3);
    cairo_set_source_rgba(cr, accent.r, accent.g, accent.b, 0.22);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    ChamferRect(cr, x, y, w, h, cut);
    SetSource(cr, BrightAccent(accent));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);

    // Brackets along the cut corners.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    const double b = 34.0;
    const double corners[4][4] = {{x, y + cut, 1, -1}, {x + w, y + cut, -1, -1},
                                  {x, y + h - cut, 1, 1}, {x + w, y + h - cut, -1, 1}};
    for (const auto& c : corners) {
        cairo_move_to(cr, c[0], c[1] - c[3] * b);
        cairo_line_to(cr, c[0], c[1]);
        cairo_line_to(cr, c[0] + c[2] * cut, c[1] + c[3] * cut);
        cairo_line_to(cr, c[0] + c[2] * (cut + b), c[1] + c[3] * cut);
    }
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The same look as a band across the whole screen, for lines too wide for a framed panel:
// its ends melt into the game at the screen's sides and its border lines fade out there.
void DrawBand(cairo_t* cr, int canvasW, int canvasH, double y, double h, const Rgba& accent) {
    const double w = canvasW;
    // Across the screen: transparent at the sides, full colour from `inner` pixels in.
    auto sideFade = [w](double inner, const Rgba& c) {
        return std::vector<ColourStop>{{0.0, {c.r, c.g, c.b, 0.0}},
                                       {inner / w, c},
                                       {1.0 - inner / w, c},
                                       {1.0, {c.r, c.g, c.b, 0.0}}};
    };
    PaintBlurred(cr, canvasW, canvasH, 14.0, 0.85, CAIRO_OPERATOR_OVER, [&](cairo_t* s) {
        SetLinearGradient(s, 0, 0, w, 0, sideFade(120.0, {0, 0, 0, 0.8}));
        cairo_rectangle(s, 0, y - 4, w, h + 8);
        cairo_fill(s);
    });
    // The body: the panel's vertical shading, faded at both ends.
    cairo_push_group(cr);
    cairo_rectangle(cr, 0, y, w, h);
    FillGlass(cr, y, h);
    FillScanLines(cr, 0, y, w, h);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* ends = LinearGradient(0, 0, w, 0, sideFade(90.0, {0, 0, 0, 1}));
    cairo_mask(cr, ends);
    cairo_pattern_destroy(ends);

    // Border lines with their glow, bright in the middle and gone at the sides.
    PaintBlurred(cr, canvasW, canvasH, 7.0, 0.9, CAIRO_OPERATOR_OVER, [&](cairo_t* s) {
        SetLinearGradient(s, 0, 0, w, 0, sideFade(260.0, accent));
        cairo_rectangle(s, 0, y - 2.5, w, 5);
        cairo_rectangle(s, 0, y + h - 2.5, w, 5);
        cairo_fill(s);
    });
    auto fadedLine = [&](double ly, double thickness, const Rgba& c) {
        SetLinearGradient(cr, 0, 0, w, 0, sideFade(260.0, c));
        cairo_rectangle(cr, 0, ly, w, thickness);
        cairo_fill(cr);
    };
    const Rgba bright = BrightAccent(accent);
    for (double ly : {y - 1.0, y + h - 1.0}) fadedLine(ly, 2, bright);
    for (double ly : {y + 7.0, y + h - 8.0}) fadedLine(ly, 1, {accent.r, accent.g, accent.b, 0.22});
    // White tabs at the middle of both lines stand in for the panel's corner brackets.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    for (double side : {-1.0, 1.0}) {
        const double tabY = side < 0 ? y - 2.5 : y + h - 0.5;
        cairo_rectangle(cr, w * 0.5 - 120, tabY, 240, 3);
        cairo_fill(cr);
        const double edge = side < 0 ? y - 1.0 : y + h + 1.0;
        cairo_move_to(cr, w * 0.5 - 120, tabY + 1.5);
        cairo_line_to(cr, w * 0.5 - 136, edge);
        cairo_line_to(cr, w * 0.5 - 120, edge);
        cairo_close_path(cr);
        cairo_move_to(cr, w * 0.5 + 120, tabY + 1.5);
        cairo_line_to(cr, w * 0.5 + 136, edge);
        cairo_line_to(cr, w * 0.5 + 120, edge);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// A heading: metallic title letters with short accent rules on either side.
void DrawHeading(cairo_t* cr, int canvasW, int canvasH, const UiFont& font, const std::string& text,
                 double size, double cx, double baseline, const Rgba& accent) {
    TitleStyle style;
    style.size = size;
    style.tracking = size * 0.05;
    style.outline = std::max(3.0, size * 0.05);
    style.glowSigma = size * 0.08;
    style.glowStrength = 0.6;
    DrawTitle(cr, canvasW, canvasH, font, text, style, {cx, baseline, 0});
    const UiFont::Run run = font.Layout(cr, text, size, style.tracking);
    const double cap = font.CapHeight(cr) * size;
    const double y = baseline - cap * 0.5;
    for (int side = -1; side <= 1; side += 2) {
        const double x0 = cx + side * (run.inkWidth * 0.5 + 26);
        const double x1 = x0 + side * 130;
        SetLinearGradient(cr, x0, 0, x1, 0,
                          {{0.0, {1, 1, 1, 0.95}},
                           {0.3, {accent.r, accent.g, accent.b, 0.8}},
                           {1.0, {accent.r, accent.g, accent.b, 0.0}}});
        cairo_rectangle(cr, std::min(x0, x1), y - 1.5, 130, 3);
        cairo_fill(cr);
        // A small diamond where the rule meets the word.
        cairo_move_to(cr, x0 - side * 2, y - 6);
        cairo_line_to(cr, x0 - side * 8, y);
        cairo_line_to(cr, x0 - side * 2, y + 6);
        cairo_line_to(cr, x0 + side * 4, y);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
    }
}

struct BannerDesign {
    std::string file;
    std::string heading;
    std::string subheading;  // optional line under the heading
    double headingSize;
    double centreOffset;  // the picture's centre is at h / 2 + this
    std::vector<CodeLine> lines;
    Rgba accent;
};

void DrawBanner(const ArtContext& ctx, const std::string& path, const BannerDesign& design) {
    const UiFont& font = ctx.font;
    // Measure on a scratch context first; the canvas size depends on the result.
    ArtTools::ArtCanvas scratch(4, 4);
    cairo_t* sc = scratch.Cr();
    double topAt1000 = 0.0;
    const Extent text = LinesRelative(sc, font, design.lines, design.centreOffset, &topAt1000);
    const double cap = font.CapHeight(sc) * design.headingSize;
    const double subSize = 30.0;
    const double subCap = font.CapHeight(sc) * subSize;

    // Stack upwards from the first line as it sits at height 1000.
    const double gapToText = 34.0;
    double headingBaseline;
    double subBaseline = 0.0;
    if (!design.subheading.empty()) {
        subBaseline = topAt1000 - gapToText - 6.0;
        headingBaseline = subBaseline - subCap - 22.0;
    } else {
        headingBaseline = topAt1000 - gapToText;
    }
    const double panelTop = headingBaseline - cap - 44.0;
    const double panelBottom = text.bottom + 40.0;
    // The widest lines of the death screen nearly span the screen in this broad font; a
    // framed panel cannot hold them, so such a picture becomes a band across the screen.
    const double panelW = std::max(text.width + 110.0, 900.0);
    const bool band = panelW > kScreenW - 60.0;
    const double margin = 46.0;  // room for the glow and shadow
    const double half = std::max(-panelTop, panelBottom) + margin;
    // Even sizes put the centred sprite's origin on a whole pixel: these pictures are drawn
    // without smoothing, and a half-pixel origin would shear their hairlines.
    const int w = band ? static_cast<int>(kScreenW)
                       : (static_cast<int>(std::ceil(panelW + 2 * margin)) + 1) & ~1;
    const int h = (static_cast<int>(std::ceil(2 * half)) + 1) & ~1;
    const double cy = h * 0.5;  // the sprite is centred, so image centre = screen centre
    const double cx = w * 0.5;

    ArtTools::ArtCanvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    if (band) DrawBand(cr, w, h, cy + panelTop, panelBottom - panelTop, design.accent);
    else DrawPanel(cr, w, h, cx - panelW * 0.5, cy + panelTop, panelW, panelBottom - panelTop, design.accent);
    // A faint wash of accent light behind the heading.
    cairo_save(cr);
    if (band) cairo_rectangle(cr, 0, cy + panelTop, w, panelBottom - panelTop);
    else ChamferRect(cr, cx - panelW * 0.5, cy + panelTop, panelW, panelBottom - panelTop, 22.0);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + panelTop);
    cairo_scale(cr, 1.0, 0.25);
    cairo_translate(cr, -cx, -(cy + panelTop));
    SetRadialGradient(cr, cx, cy + panelTop, 0, cx, cy + panelTop, std::min(panelW, kScreenW) * 0.5,
                      {{0.0, {design.accent.r, design.accent.g, design.accent.b, 0.16}},
                       {1.0, {design.accent.r, design.accent.g, design.accent.b, 0.0}}});
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_restore(cr);

    DrawHeading(cr, w, h, font, design.heading, design.headingSize, cx, cy + headingBaseline, design.accent);
    if (!design.subheading.empty()) {
        TextStyle sub;
        sub.size = subSize;
        sub.colour = Hex(0x9ff2ff);
        sub.outline = 3.0;
        DrawText(cr, w, h, font, design.subheading, sub, {cx, cy + subBaseline, 0});
    }
    canvas.WritePng(path);
}

// The banners: file, heading, subheading, heading size, centre offset, the code's lines
// (sample, size, y, vertical origin) and accent.
std::vector<BannerDesign> BannerDesigns() {
    return {
        // Centred at (w/2, h/2 + 30); lines of size 46 at y 440 and 480 or 500.
        {"powerup.png", "UPGRADE ACQUIRED", "", 62, 30,
         {{"Talymar's laser gun and", 46, 440, 0.35},
          {"rate of fire has been upgraded.", 46, 480, 0.35},
          {"Talymar can now charge.", 46, 440, 0.35},
          {"Press E to activate", 46, 500, 0.35},
          {"Talymar can now shoot", 46, 440, 0.35},
          {"double lasers.", 46, 480, 0.35}},
         Hex(0x5fe8ff)},
        // Centred at (w/2, h/2 - 30); lines from y 330 to 590.
        {"deathscreen.png", "SHIP DESTROYED", "", 68, -30,
         {{"Your adventure has come to an unfortunate", 38, 330, 0},
          {"and premature end, nevertheless, not before", 38, 360, 0},
          {"vanquishing 8888 derplings and 8 of their overlords.", 38, 390, 0},
          {"vanquishing 8888 derplings and none of their overlords.", 38, 390, 0},
          {"All is not lost yet, however.", 38, 470, 0},
          {"The last hope has faded and the", 38, 470, 0},
          {"world is consumed.", 38, 500, 0},
          {"A new adventure begins just in 30 s", 38, 530, 0},
          {"Press Space to expedite your fate", 34, 590, 0}},
         Hex(0xff3b4e)},
        // Centred at (w/2, h/2 - 40); lines from y 470 to 640. The first code line begins
        // "Or in other words", so the picture says it first.
        {"victory.png", "VICTORY", "Every overlord has fallen.", 84, -40,
         {{"Or in other words you just slaughtered", 38, 470, 0},
          {"8888 little derplings and 4 of their big buddies.", 38, 505, 0},
          {"Mass murderer...", 34, 580, 0.35},
          {"Press Space to expedite your judgement", 34, 640, 0.35}},
         Hex(0xffd24a)},
    };
}

void DrawCredits(const ArtContext& ctx, const std::string& path) {
    // The whole credits page, centred on a 1600 x 900 screen. The maker's logo is drawn
    // over the bottom-left corner (7, 830), so the panel stops short of it.
    const int w = 1400;
    const int h = 840;
    const double panelX = 60, panelY = 40, panelW = 1280, panelH = 740;
    ArtTools::ArtCanvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    const UiFont& font = ctx.font;
    const Rgba cyan = Hex(0x5fe8ff);
    DrawPanel(cr, w, h, panelX, panelY, panelW, panelH, cyan);
    const double cx = w * 0.5;

    TitleStyle title;
    title.size = 112;
    title.tracking = title.size * 0.06;
    title.outline = 5.0;
    title.glowSigma = 8.0;
    title.glowStrength = 0.7;
    DrawTitle(cr, w, h, font, "TALYMAR", title, {cx, 170, 0});

    TextStyle made;
    made.size = 34;
    made.colour = Hex(0x9ff2ff);
    DrawText(cr, w, h, font, "made by the Talymar team", made, {cx, 230, 0});

    GlowRule(cr, cx, 420, 262, 1.5, 0.7);

    TextStyle section;
    section.size = 24;
    section.colour = cyan;
    section.tracking = 4;
    section.outline = 2.5;
    TextStyle body;
    body.size = 28;
    body.outline = 2.5;
    TextStyle small = body;
    small.size = 24;
    small.colour = Hex(0xdde8f4);

    // Sections: a cyan caption, then its lines; each line is set this far below the last.
    const double captionGap = 40, lineGap = 36, sectionGap = 58;
    const struct {
        double gap;
        const char* text;
        const TextStyle& style;
    } lines[] = {
        {0, "BUILT WITH", section},
        {captionGap, "SFML \u2014 Simple and Fast Multimedia Library", body},
        {lineGap, "Cairo \u2014 2D graphics library", body},
        {lineGap, "OpenAL Soft \u2014 3D audio library", body},
        {sectionGap, "FONT", section},
        {captionGap, "Ferrite Core DX by Froyo Tam", body},
        {lineGap, "SIL Open Font License 1.1", small},
        {sectionGap, "ART, SOUND AND MUSIC", section},
        {captionGap, "drawn and composed in code by the team", body},
    };
    double y = 318;
    for (const auto& line : lines) {
        y += line.gap;
        DrawText(cr, w, h, font, line.text, line.style, {cx, y, 0});
    }
    GlowRule(cr, cx, 300, panelY + panelH - 78, 1.5, 0.7);
    TextStyle hint = small;
    hint.size = 22;
    hint.colour = Hex(0x9fb4cc);
    DrawText(cr, w, h, font, "Click or press Space to return", hint, {cx, panelY + panelH - 36, 0});
    canvas.WritePng(path);
}

}  // namespace

std::vector<ArtJob> BannerJobs() {
    std::vector<ArtJob> jobs;
    for (const BannerDesign& design : BannerDesigns()) {
        jobs.push_back({design.file, [design](const ArtContext& ctx, const std::string& path) {
                            DrawBanner(ctx, path, design);
                        }});
    }
    jobs.push_back({"credits.png", DrawCredits});
    return jobs;
}

}  // namespace UiArt
