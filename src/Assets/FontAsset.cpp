#include "Assets/FontAsset.h"

#include "Assets/LoadFailure.h"
#include "Classes/Core.h"

namespace KE {

void FontAsset::LoadAsset() {
    if (mLoaded) return;
    mAsset = std::make_unique<sf::Font>();
    pCore->mLog << "FontAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    mLoaded = mAsset->loadFromFile(mFilename);
    if (!mLoaded) LoadFailure::Report(*pCore, "FontAsset::LoadAsset()", mFilename);
}

}  // namespace KE
