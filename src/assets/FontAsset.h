/*
 * An asset that holds one sf::Font read from a file.
 */
#pragma once
#include <SFML/Graphics/Font.hpp>

#include "assets/TAsset.h"

namespace KE {

class FontAsset : public TAsset<sf::Font> {
public:
    using TAsset::TAsset;
    void LoadAsset() override;
};

}  // namespace KE
