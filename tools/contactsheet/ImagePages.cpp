/*
 * Turns a folder of PNG files into labelled cells for a PageBuilder. AddImagePages loads the files
 * in name order, MakeLayout decides how each is cut into frames and at what scale it is shown, and
 * the label collects the size and the mismatches found. The cell's painter is a closure run later,
 * when the builder writes the page, so whatever it uses must live until then.
 */
#include "ImagePages.h"

#include "SheetCatalog.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = boost::filesystem;

namespace ContactSheet {
namespace {

constexpr float kMaxCellWidth = 1160.f;
constexpr float kMaxCellHeight = 1000.f;
constexpr float kFrameGap = 4.f;

// One image as it will stand on the page. Gaps are not scaled with the frames: 4 columns of 32
// pixel frames at scale 3 give a Width() of 4 * 96 + 3 * 4 = 396.
struct Layout {
    unsigned frameW, frameH;
    unsigned columns, rows, frames;
    float scale;
    float Width() const { return columns * frameW * scale + (columns - 1) * kFrameGap; }
    float Height() const { return rows * frameH * scale + (rows - 1) * kFrameGap; }
};

// Without a grid the image is one frame of its full size, and note and wrong stay as the caller
// set them. A grid's frame width and height must not be zero, since they divide.
Layout MakeLayout(sf::Vector2u size, const SheetGrid* grid, std::string& note, bool& wrong) {
    Layout layout{size.x, size.y, 1, 1, 1, 1.f};
    if (grid) {
        layout.frameW = grid->frameWidth;
        layout.frameH = grid->frameHeight;
        // The game reads a sheet whose width is not a whole number of frames as one column.
        const bool wholeRow = size.x % grid->frameWidth == 0;
        const unsigned perRow = wholeRow ? size.x / grid->frameWidth : 1;
        const unsigned available = perRow * (size.y / grid->frameHeight);
        layout.columns = perRow;
        // A framesUsed of 0 takes every frame that fits. Any other count is capped so that no
        // frame is cut from outside the sheet: 10 asked of a sheet holding 8 gives 8 and a
        // warning.
        layout.frames = grid->framesUsed ? std::min(grid->framesUsed, available) : available;
        // Rounds up, so 10 frames at 4 per row take 3 rows.
        layout.rows = (layout.frames + perRow - 1) / perRow;
        std::ostringstream out;
        out << "  frames " << grid->frameWidth << "x" << grid->frameHeight << " x" << layout.frames;
        if (!wholeRow)
            out << "  WIDTH NOT A MULTIPLE OF THE FRAME";
        if (size.y % grid->frameHeight != 0)
            out << "  HEIGHT NOT A MULTIPLE OF THE FRAME";
        if (grid->framesUsed > available)
            out << "  ONLY " << available << " OF " << grid->framesUsed << " FRAMES";
        wrong = !wholeRow || size.y % grid->frameHeight != 0 || grid->framesUsed > available;
        note = out.str();
    }
    const float rawW = layout.columns * static_cast<float>(layout.frameW) + (layout.columns - 1) * kFrameGap;
    const float rawH = layout.rows * static_cast<float>(layout.frameH) + (layout.rows - 1) * kFrameGap;
    // The scale goes by the whole image, not by one frame. A 2000 x 1000 image without a grid gets
    // min(1, 1160 / 2000, 1000 / 1000) = 0.58.
    const unsigned largest = std::max(size.x, size.y);
    // Small images are enlarged so their pixels can be judged; large ones shrink to fit.
    if (largest <= 64)
        layout.scale = 3.f;
    else if (largest <= 160)
        layout.scale = 2.f;
    else
        layout.scale = std::min({1.f, kMaxCellWidth / rawW, kMaxCellHeight / rawH});
    return layout;
}

}  // namespace

int AddImagePages(PageBuilder& pages, const std::string& dataDir, const sf::Font& font) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir))
        if (fs::is_regular_file(entry.path()) && entry.path().extension() == ".png")
            names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting keeps the order of the cells the same
    // between runs.
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        // Shared ownership lets the painter keep the texture alive after this turn of the loop,
        // until the cell is drawn.
        auto texture = std::make_shared<sf::Texture>();
        if (!texture->loadFromFile(dataDir + "/" + name))
            throw std::runtime_error("cannot load " + name);
        const sf::Vector2u size = texture->getSize();
        std::string note;
        bool wrong = false;
        const Layout layout = MakeLayout(size, FindSheetGrid(name), note, wrong);
        // Shrunk images are sampled from mipmaps, so fine detail is averaged instead of skipped.
        if (layout.scale < 1.f) {
            texture->setSmooth(true);
            texture->generateMipmap();
        }

        std::ostringstream label;
        label << name << "  " << size.x << "x" << size.y << note;
        if (size.x > 3072 || size.y > 3072)
            label << "  LARGER THAN 3072";
        const bool warn = wrong || size.x > 3072 || size.y > 3072;

        const unsigned cellW = static_cast<unsigned>(std::ceil(layout.Width()));
        const unsigned cellH = static_cast<unsigned>(std::ceil(layout.Height()));
        // The limits are page pixels after scaling: a 16 x 16 frame is 48 wide at scale 3 and gets
        // its number, but at scale 2 it does not.
        const bool numbered = layout.frames > 1 && layout.frameW * layout.scale >= 44.f &&
                              layout.frameH * layout.scale >= 30.f;
        // The cell is at least 200 wide because the builder shrinks a label to its cell's width.
        // The painter holds font by reference, so the font must outlive the last page written.
        pages.Add(label.str(), std::max(cellW, 200u), cellH,
                  [texture, layout, numbered, &font](sf::RenderTarget& target, sf::RenderStates states) {
                      for (unsigned f = 0; f < layout.frames; ++f) {
                          const unsigned col = f % layout.columns;
                          const unsigned row = f / layout.columns;
                          sf::Sprite frame(*texture, sf::IntRect(col * layout.frameW, row * layout.frameH,
                                                                 layout.frameW, layout.frameH));
                          const sf::Vector2f at(col * (layout.frameW * layout.scale + kFrameGap),
                                                row * (layout.frameH * layout.scale + kFrameGap));
                          frame.setPosition(at);
                          frame.setScale(layout.scale, layout.scale);
                          target.draw(frame, states);
                          if (layout.frames > 1) {
                              // Set one pixel inside the frame with a one pixel outline outwards,
                              // so the border covers the frame's outermost pixels and leaves the
                              // gap clear.
                              sf::RectangleShape edge(sf::Vector2f(layout.frameW * layout.scale - 2.f,
                                                                   layout.frameH * layout.scale - 2.f));
                              edge.setPosition(at + sf::Vector2f(1.f, 1.f));
                              edge.setFillColor(sf::Color::Transparent);
                              edge.setOutlineColor(sf::Color(90, 95, 130, 120));
                              edge.setOutlineThickness(1.f);
                              target.draw(edge, states);
                          }
                          if (numbered) {
                              sf::Text index(std::to_string(f), font, 11);
                              index.setFillColor(sf::Color(150, 160, 190));
                              index.setPosition(at + sf::Vector2f(3.f, 1.f));
                              target.draw(index, states);
                          }
                      }
                  },
                  true, warn ? sf::Color(255, 110, 90) : sf::Color(225, 230, 240));
    }
    return static_cast<int>(names.size());
}

}  // namespace ContactSheet
