/*
 * Compiles fragment shaders, either from a loose file or from a pak archive. Both loads do nothing
 * once mLoaded is set, and both end the game through the host when the shader cannot be made. Only
 * the file load goes on to bind the texture sampler and the screen size, which is why it keeps the
 * source text at hand.
 */
#include "assets/ShaderAsset.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "assets/PakReader.h"
#include "assets/AssetHost.h"
#include "base/GamePaths.h"
#include "platform/MessageBox.h"

namespace KE {

void ShaderAsset::SetScreenSize() {
    // Returns quietly before a load has created the shader. The uniform holds a copy of the size,
    // so a later change of screen size needs another call.
    if (!mAsset || !mHost) return;
    const sf::Vector2u screen = mHost->ShaderScreenSize();
    mAsset->setUniform("screen", sf::Glsl::Vec2(static_cast<float>(screen.x), static_cast<float>(screen.y)));
}

bool ShaderAsset::SamplesDrawnTexture(const std::string& source) {
    // This is an exact text match: the declaration has to be written with one space and the
    // semicolon directly after the name to be found.
    return source.find("sampler2D texture;") != std::string::npos;
}

void ShaderAsset::LoadAsset() {
    if (mLoaded) return;
    mAsset = std::make_unique<sf::Shader>();
    mHost->Log() << "ShaderAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    ApplyDataPrefix();
    std::ifstream file(mHost->Paths().DataFile(mFilename), std::ios::binary);
    std::ostringstream source;
    if (file) source << file.rdbuf();
    // A file that did not open stops the expression here, so the compiler is not run on empty
    // text.
    mLoaded = file && mAsset->loadFromMemory(source.str(), sf::Shader::Fragment);
    if (mLoaded) {
        // A shader that computes its picture (a light ball) declares no texture; binding one
        // it lacks would only put a warning on the error stream.
        if (SamplesDrawnTexture(source.str())) mAsset->setUniform("texture", sf::Shader::CurrentTexture);
        SetScreenSize();
        return;
    }
    MessageBox::ShowError("Loading shader failed",
                          "Error! Loading shader failed (file not found or compilation error): " + mFilename);
    mHost->Log() << "ShaderAsset::LoadAsset() Loading shader failed (file not found or compilation error), filename: "
                << mFilename << std::endl;
    mHost->Quit(-1);
}

// The name is looked up as it stands, without the data folder prefix that the file load adds.
void ShaderAsset::LoadAsset(PakReader& reader) {
    if (mLoaded) return;
    mAsset = std::make_unique<sf::Shader>();
    mHost->Log() << "ShaderAsset::LoadAsset(Pak) Loading asset with filename: " << mFilename << std::endl;
    if (!reader.SelectFile(mFilename)) std::cout << "File not found" << std::endl;
    // Unlike the file load this sets no parameters: whoever packs shaders sets their own.
    mLoaded = mAsset->loadFromStream(reader, sf::Shader::Fragment);
    if (mLoaded) return;
    MessageBox::ShowError("File not found", "Error! File not found: " + mFilename);
    mHost->Log() << "ShaderAsset::LoadAsset(Pak) File missing, filename: " << mFilename << std::endl;
    mHost->Quit(-1);
}

}  // namespace KE
