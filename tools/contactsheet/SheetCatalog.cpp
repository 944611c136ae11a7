/*
 * Looks up a file name in a fixed table of sprite sheet grids and returns a pointer to the match,
 * or null when the name is not listed.
 */
#include "SheetCatalog.h"

#include <map>

namespace ContactSheet {

const SheetGrid* FindSheetGrid(const std::string& fileName) {
    // Static, so the table is built once, on the first call, and the returned pointers stay valid
    // between calls.
    static const std::map<std::string, SheetGrid> grids = {
        {"pacman.png", {120, 120, 25}},
        {"enemy_basic.png", {50, 50, 73}},
        {"enemy_heavy.png", {60, 60, 73}},
        {"enemy_homing.png", {80, 80, 25}},
        {"enemy_blodge.png", {60, 60, 25}},
        {"enemy_ricochet.png", {60, 60, 25}},
        {"enemy_sniper.png", {80, 80, 25}},
        {"enemy_volatile.png", {60, 60, 100}},
        {"enemy_boss1.png", {300, 300, 25}},
        {"enemy_boss2.png", {250, 250, 50}},
        {"enemy_boss3.png", {250, 250, 50}},
        {"enemy_boss4.png", {250, 250, 50}},
        {"boss4_smoke.png", {250, 250, 50}},
        {"boss4_laser.png", {2000, 80, 25}},
        {"orbbar.png", {150, 150, 100}},
        {"ringbar.png", {150, 150, 0}},
    };
    const auto it = grids.find(fileName);
    return it == grids.end() ? nullptr : &it->second;
}

}  // namespace ContactSheet
