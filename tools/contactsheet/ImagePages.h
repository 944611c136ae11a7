#pragma once
#include "PageBuilder.h"

#include <string>

namespace ContactSheet {

// Adds every PNG of the data folder, sheets cut into their frames, to the pages.
// Returns the number of images added; throws when an image cannot be read.
int AddImagePages(PageBuilder& pages, const std::string& dataDir, const sf::Font& font);

}  // namespace ContactSheet
