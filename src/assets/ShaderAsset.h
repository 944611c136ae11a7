#pragma once
#include <SFML/Graphics/Shader.hpp>
#include <string>

#include "assets/TAsset.h"

namespace KE {

// A fragment shader; on load it is bound to the drawn object's texture ("texture", when it
// declares that sampler) and told the size of the screen copy ("screen").
class ShaderAsset : public TAsset<sf::Shader> {
public:
    using TAsset::TAsset;
    void LoadAsset() override;
    void LoadAsset(PakReader& reader);
    // Whether a shader's source declares the "texture" sampler the loader binds.
    static bool SamplesDrawnTexture(const std::string& source);
    // Sets "screen" to (max(window, logical) width, height).
    void SetScreenSize();
};

}  // namespace KE
