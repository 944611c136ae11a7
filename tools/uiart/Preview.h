#pragma once
#include <string>

#include "UiArtJobs.h"

namespace UiArt {

// Composes the generated pictures the way the game shows them (tints, additive blending,
// scales and screen positions, the code's own text lines over the banners) into PNGs in
// `previewDir`, so the art can be judged in place rather than on a transparent sheet.
void WritePreviews(const std::string& dataDir, const std::string& previewDir,
                   const ArtContext& context);

}  // namespace UiArt
