/*
 * Compiles the shader on the first Get and hands out the same pointer, still owned by this object,
 * afterwards.
 */
#include "render/TextureReadShader.h"

namespace KE {

const sf::Shader* TextureReadShader::Get() {
    if (!mTried) {
        // Set before the attempt, so a failed compile is not repeated on every call.
        mTried = true;
        auto shader = std::make_unique<sf::Shader>();
        if (sf::Shader::isAvailable() &&
            shader->loadFromMemory("uniform sampler2D texture;\n"
                                   "void main() { gl_FragColor = texture2D(texture, gl_TexCoord[0].xy); }\n",
                                   sf::Shader::Fragment)) {
            shader->setUniform("texture", sf::Shader::CurrentTexture);
            mShader = std::move(shader);
        }
    }
    return mShader.get();
}

}  // namespace KE
