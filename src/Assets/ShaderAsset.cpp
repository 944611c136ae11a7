/*
 * Compiles a fragment shader from a data file or from a pak reader; a failure shows a message box,
 * writes a log line and quits with -1. The file load keeps the whole source in memory, because the
 * text is also searched to decide whether the drawn texture gets bound. SetScreenSize runs after a
 * successful file load and can be repeated later, as AssetManager does for its shaders.
 */
#include "Assets/ShaderAsset.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Assets/PakReader.h"
#include "Classes/Core.h"
#include "Platform/MessageBox.h"

namespace KE {

void ShaderAsset::SetScreenSize() {
    // Before a load has created the shader there is nothing to set, so the call is simply ignored.
    if (!mAsset || !pCore) return;
    const sf::Vector2u window = pCore->mWindow.getSize();
    // Width and height are compared separately: a 1920x900 window with a 1280x960 logical size
    // gives 1920x960.
    mAsset->setUniform("screen", sf::Glsl::Vec2(static_cast<float>(std::max(window.x, pCore->mLogicalWidth)),
                                                static_cast<float>(std::max(window.y, pCore->mLogicalHeight))));
}

bool ShaderAsset::SamplesDrawnTexture(const std::string& source) {
    // The match is literal: one space after the type and none before the semicolon.
    return source.find("sampler2D texture;") != std::string::npos;
}

void ShaderAsset::LoadAsset() {
    if (mLoaded) return;
    mAsset = std::make_unique<sf::Shader>();
    pCore->mLog << "ShaderAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    ApplyDataPrefix();
    std::ifstream file(pCore->Paths().DataFile(mFilename), std::ios::binary);
    std::ostringstream source;
    if (file) source << file.rdbuf();
    // An unopened file skips the compilation, so both kinds of failure reach the shared message
    // below.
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
    pCore->mLog << "ShaderAsset::LoadAsset() Loading shader failed (file not found or compilation error), filename: "
                << mFilename << std::endl;
    pCore->Quit(-1);
}

void ShaderAsset::LoadAsset(PakReader& reader) {
    if (mLoaded) return;
    mAsset = std::make_unique<sf::Shader>();
    pCore->mLog << "ShaderAsset::LoadAsset(Pak) Loading asset with filename: " << mFilename << std::endl;
    if (!reader.SelectFile(mFilename)) std::cout << "File not found" << std::endl;
    // Unlike the file load this sets no parameters: whoever packs shaders sets their own.
    mLoaded = mAsset->loadFromStream(reader, sf::Shader::Fragment);
    if (mLoaded) return;
    MessageBox::ShowError("File not found", "Error! File not found: " + mFilename);
    pCore->mLog << "ShaderAsset::LoadAsset(Pak) File missing, filename: " << mFilename << std::endl;
    pCore->Quit(-1);
}

}  // namespace KE
