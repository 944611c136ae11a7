#pragma once
#include <SFML/Graphics/Shader.hpp>

#include "Interfaces/TAsset.h"

namespace KE {

// A fragment shader; on load it is bound to the drawn object's texture ("texture") and told
// the size of the screen copy ("screen").
class ShaderAsset : public TAsset<sf::Shader> {
public:
    using TAsset::TAsset;
    void LoadAsset() override;
    void LoadAsset(PakReader& reader);
    // Sets "screen" to (max(window, logical) width, height).
    void SetScreenSize();
};

}  // namespace KE
