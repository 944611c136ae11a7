/*
 * Flows labelled cells left to right and top to bottom onto pages and saves each page as a
 * numbered PNG. Add only places a cell and stores its painter; the drawing happens in WritePage,
 * run when the next cell no longer fits or by Finish. The cursor and row height describe the page
 * being filled and are reset after each write. Finish writes the cells still waiting, so it comes
 * last.
 */
#include "PageBuilder.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace ContactSheet {

PageBuilder::PageBuilder(const sf::Font& font, std::string outDir, std::string prefix,
                         unsigned pageWidth, unsigned maxPageHeight)
    : mFont(font),
      mOutDir(std::move(outDir)),
      mPrefix(std::move(prefix)),
      mPageWidth(pageWidth),
      mMaxPageHeight(maxPageHeight) {
    sf::Image squares;
    squares.create(32, 32, sf::Color(30, 31, 40));
    // The two tests differ in two opposite quarters of the tile, which gives a check of 16 pixel
    // squares once the texture repeats.
    for (unsigned y = 0; y < 32; ++y)
        for (unsigned x = 0; x < 32; ++x)
            if ((x < 16) != (y < 16))
                squares.setPixel(x, y, sf::Color(42, 44, 56));
    mChecker.loadFromImage(squares);
    mChecker.setRepeated(true);
    mCursorX = kPadding;
    mCursorY = kPadding;
}

void PageBuilder::Add(const std::string& label, unsigned w, unsigned h, CellPainter paint,
                      bool checker, sf::Color labelColour) {
    const float cellW = static_cast<float>(w);
    const float cellH = static_cast<float>(h) + kLabelHeight;
    // A row is broken only when something stands in it, so a cell too wide for the page still goes
    // in at the left edge. Likewise an empty page takes a cell of any height.
    if (mCursorX > kPadding && mCursorX + cellW + kPadding > mPageWidth)
        BreakRow();
    if (!mCells.empty() && mCursorY + cellH + kPadding > mMaxPageHeight) {
        WritePage();
    }
    // The position is read after both checks, as either may have moved the cursor.
    mCells.push_back(Cell{label, labelColour, {mCursorX, mCursorY}, {w, h}, std::move(paint), checker});
    mCursorX += cellW + kPadding;
    mRowHeight = std::max(mRowHeight, cellH);
}

// Does nothing at the start of a row, so no empty row is added.
void PageBuilder::BreakRow() {
    if (mCursorX <= kPadding)
        return;
    mCursorX = kPadding;
    mCursorY += mRowHeight + kPadding;
    mRowHeight = 0.f;
}

void PageBuilder::WritePage() {
    if (mCells.empty())
        return;
    // The page is only as tall as its lowest cell needs, plus the padding.
    float bottom = 0.f;
    for (const Cell& cell : mCells)
        bottom = std::max(bottom, cell.position.y + kLabelHeight + cell.size.y);
    const unsigned height = static_cast<unsigned>(bottom + kPadding);

    sf::RenderTexture page;
    if (!page.create(mPageWidth, height))
        throw std::runtime_error("cannot create a page of " + std::to_string(mPageWidth) + " x " +
                                 std::to_string(height));
    page.clear(sf::Color(12, 13, 18));
    for (const Cell& cell : mCells) {
        // Long labels shrink to their cell's width rather than run into the next cell.
        unsigned labelSize = 18;
        sf::Text text(cell.label, mFont, labelSize);
        while (labelSize > 9 && text.getLocalBounds().width > cell.size.x)
            text.setCharacterSize(--labelSize);
        text.setFillColor(cell.labelColour);
        text.setPosition(cell.position.x, cell.position.y + 2.f);
        page.draw(text);

        const sf::Vector2f origin(cell.position.x, cell.position.y + kLabelHeight);
        sf::Sprite back(mChecker, sf::IntRect(0, 0, static_cast<int>(cell.size.x),
                                               static_cast<int>(cell.size.y)));
        back.setPosition(origin);
        if (cell.checker) {
            page.draw(back);
        } else {
            sf::RectangleShape black(sf::Vector2f(cell.size));
            black.setPosition(origin);
            black.setFillColor(sf::Color::Black);
            page.draw(black);
        }
        // Each cell is clipped to its own area, as the game would clip at the window edge.
        sf::View clip(sf::FloatRect(origin.x, origin.y, static_cast<float>(cell.size.x),
                                    static_cast<float>(cell.size.y)));
        // The viewport, given as fractions of the page, covers the same area as the view, so
        // nothing is moved or scaled and only what lies outside the cell is cut.
        clip.setViewport(sf::FloatRect(origin.x / mPageWidth, origin.y / height,
                                       cell.size.x / static_cast<float>(mPageWidth),
                                       cell.size.y / static_cast<float>(height)));
        page.setView(clip);
        sf::RenderStates states;
        // Lets the painter draw as if its cell began at (0, 0).
        states.transform.translate(origin);
        cell.paint(page, states);
        // The next label and background are placed in page coordinates, outside this cell's clip.
        page.setView(page.getDefaultView());
    }
    // Must come before the texture is read, since display() is what brings it up to date.
    page.display();

    char name[64];
    std::snprintf(name, sizeof(name), "%s_%02d.png", mPrefix.c_str(), ++mPageCount);
    const std::string path = mOutDir + "/" + name;
    if (!page.getTexture().copyToImage().saveToFile(path))
        throw std::runtime_error("cannot write " + path);
    mWritten.push_back(path);

    mCells.clear();
    mCursorX = kPadding;
    mCursorY = kPadding;
    mRowHeight = 0.f;
}

// An empty page writes nothing, so a second call adds no file.
std::vector<std::string> PageBuilder::Finish() {
    WritePage();
    return mWritten;
}

}  // namespace ContactSheet
