#pragma once
#include <functional>
#include <string>
#include <vector>

#include "UiText.h"

namespace UiArt {

// What every drawing routine gets: the game's font, kerned, for its words.
struct ArtContext {
    const UiFont& font;
};

// One file the generator writes, with the routine that draws it to a path.
struct ArtJob {
    std::string file;
    std::function<void(const ArtContext&, const std::string& path)> draw;
};

// The families of pictures, each in its own source file.
std::vector<ArtJob> EffectsJobs();     // flare, nova ring, particles, glow orb, shield flash
std::vector<ArtJob> HudJobs();         // bar pieces, orb and ring gauges, arrow, cursor
std::vector<ArtJob> MenuJobs();        // logo, pause title and panel, loading, maker marks
std::vector<ArtJob> BannerJobs();      // upgrade, death, victory and credits pictures
std::vector<ArtJob> BackgroundJobs();  // the deep-space backdrop

}  // namespace UiArt
