#pragma once
#include <string>

namespace Sprites {

// Reads the sheets from `dataDir`, checks their sizes and loop seams, and writes enlarged
// contact sheets plus a 1:1 scene into `previewDir`. Returns false when a check failed.
bool RenderPreview(const std::string& dataDir, const std::string& previewDir);

}  // namespace Sprites
