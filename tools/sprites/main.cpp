// Draws the game-object sprite sheets: the player's ship, the regular enemies, the bosses
// and their effects, and the small pickups and HUD icons.
//
//   talymar_sprites <output data dir> <font file>
//   talymar_sprites --preview <data dir> <preview dir>
//   talymar_sprites --icons <icon dir>
//
// The second form reads sheets written by the first and renders enlarged contact sheets,
// a 1:1 scene on the game's dark background and a loop/size report, for looking at.
// The third draws the desktop icons that are installed with the game (talymar-N.png).

#include "ArtCanvas.h"
#include "DesktopIcons.h"
#include "Preview.h"
#include "SheetPlan.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--preview")
            return Sprites::RenderPreview(argv[2], argv[3]) ? 0 : 1;
        if (argc == 3 && std::string(argv[1]) == "--icons") {
            for (const Sprites::SheetPlan& plan : Sprites::DesktopIcons::Plans())
                Sprites::WritePlan(plan, ArtTools::JoinPath(argv[2], plan.file));
            return 0;
        }
        if (argc != 3) {
            std::cerr << "usage: " << argv[0] << " <output data dir> <font file>\n"
                      << "       " << argv[0] << " --preview <data dir> <preview dir>\n"
                      << "       " << argv[0] << " --icons <icon dir>\n";
            return 2;
        }
        // The font argument is part of every generator's command line; these sheets carry
        // no text, so it is not read.
        const std::string outDir = argv[1];
        for (const Sprites::SheetPlan& plan : Sprites::AllSheets())
            Sprites::WritePlan(plan, ArtTools::JoinPath(outDir, plan.file));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "talymar_sprites: " << e.what() << "\n";
        return 1;
    }
}
