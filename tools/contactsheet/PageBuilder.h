#pragma once
#include <SFML/Graphics.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ContactSheet {

// Draws one cell's content with its top-left corner at the origin of `states.transform`.
using CellPainter = std::function<void(sf::RenderTarget& target, sf::RenderStates states)>;

// Packs labelled cells row by row into pages of a fixed width and writes each full page as
// a PNG named <prefix>_NN.png.
class PageBuilder {
public:
    PageBuilder(const sf::Font& font, std::string outDir, std::string prefix,
                unsigned pageWidth = 2400, unsigned maxPageHeight = 2600);

    // A cell of content size w x h under a label line. With checker the content area gets
    // a dark checkerboard (to show transparency); otherwise it is black.
    void Add(const std::string& label, unsigned w, unsigned h, CellPainter paint,
             bool checker = true, sf::Color labelColour = sf::Color(225, 230, 240));
    // Starts a new row (a new group of cells).
    void BreakRow();
    // Writes the last page; returns every file written. Throws on a failed write.
    std::vector<std::string> Finish();

private:
    struct Cell {
        std::string label;
        sf::Color labelColour;
        sf::Vector2f position;
        sf::Vector2u size;
        CellPainter paint;
        bool checker;
    };

    void WritePage();

    const sf::Font& mFont;
    std::string mOutDir;
    std::string mPrefix;
    unsigned mPageWidth;
    unsigned mMaxPageHeight;
    std::vector<Cell> mCells;
    float mCursorX = 0.f;
    float mCursorY = 0.f;
    float mRowHeight = 0.f;
    int mPageCount = 0;
    std::vector<std::string> mWritten;
    sf::Texture mChecker;
};

// The label line above each cell, in pixels.
constexpr float kLabelHeight = 30.f;
constexpr float kPadding = 14.f;

}  // namespace ContactSheet
