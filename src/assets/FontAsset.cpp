/*
 * Reads a font from the data folder; after a success further calls do nothing, while after a
 * failure they try and report again.
 */
#include "assets/FontAsset.h"

#include "assets/AssetHost.h"
#include "base/GamePaths.h"
#include "assets/LoadFailure.h"

namespace KE {

void FontAsset::LoadAsset() {
    if (mLoaded) return;
    mAsset = std::make_unique<sf::Font>();
    mHost->Log() << "FontAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    mLoaded = mAsset->loadFromFile(mHost->Paths().DataFile(mFilename));
    if (!mLoaded) LoadFailure::Report(*mHost, "FontAsset::LoadAsset()", mFilename);
}

}  // namespace KE
