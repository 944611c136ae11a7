#include "assets/FontAsset.h"

#include "assets/AssetHost.h"

namespace KE {

void FontAsset::LoadAsset() {
    if (mLoaded) return;
    mAsset = std::make_unique<sf::Font>();
    mHost->Log() << "FontAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    mLoaded = mAsset->loadFromFile(mFilename);
    if (!mLoaded) {
        mHost->Log() << "FontAsset::LoadAsset() File missing, filename: " << mFilename << std::endl;
        mHost->Quit(-1);
    }
}

}  // namespace KE
