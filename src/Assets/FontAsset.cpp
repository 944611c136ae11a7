/*
 * Loads a font file at most once; a failure is logged and makes the core quit with -1.
 */
#include "Assets/FontAsset.h"

#include "Classes/Core.h"

namespace KE {

void FontAsset::LoadAsset() {
    if (mLoaded) return;
    mAsset = std::make_unique<sf::Font>();
    pCore->mLog << "FontAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    mLoaded = mAsset->loadFromFile(pCore->Paths().DataFile(mFilename));
    // After a failure mAsset is still non-null, so mLoaded is the flag to test.
    if (!mLoaded) {
        pCore->mLog << "FontAsset::LoadAsset() File missing, filename: " << mFilename << std::endl;
        pCore->Quit(-1);
    }
}

}  // namespace KE
