#pragma once
#include <string>

namespace ContactSheet {

// How the game cuts one of its sprite sheets: frame size and the number of frames it uses.
struct SheetGrid {
    unsigned frameWidth = 0;
    unsigned frameHeight = 0;
    unsigned framesUsed = 0;  // 0: every whole frame the image holds
};

// The grid the game uses for a file, or nullptr for an image drawn whole.
const SheetGrid* FindSheetGrid(const std::string& fileName);

}  // namespace ContactSheet
