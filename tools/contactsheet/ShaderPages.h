#pragma once
#include "PageBuilder.h"

#include <string>

namespace ContactSheet {

// Renders every shader of the data folder on a test picture, the way the game applies it,
// into the pages. Images from the data folder are used where present, drawn stand-ins
// otherwise. Throws when a shader is missing or does not compile.
void AddShaderPages(PageBuilder& pages, const std::string& dataDir, const sf::Font& font);

}  // namespace ContactSheet
