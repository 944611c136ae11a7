/*
 * Fills one texture by one of several routes: decoding the file here, taking an image decoded
 * elsewhere, uploading an image in strips, or reading from a pak archive. The strip route must run
 * BeginStrips, then UploadStrip until every row is covered, then EndStrips. Sprites point at the
 * texture object itself, so it is kept across Release and a new load, and only its contents
 * change.
 */
#include "assets/TextureAsset.h"

#include <iostream>

#include "assets/Animation.h"
#include "assets/DecodedImages.h"
#include "assets/PakReader.h"
#include "assets/AssetHost.h"
#include "base/GamePaths.h"
#include "platform/MessageBox.h"
#include "assets/LoadFailure.h"

namespace KE {

void TextureAsset::ReportMissing(const char* method) {
    MessageBox::ShowError("File not found", "Error! File not found: " + mFilename);
    mHost->Log() << "TextureAsset::" << method << " File missing, filename: " << mFilename << std::endl;
    mHost->Quit(-1);
}

void TextureAsset::Prepare() {
    // An existing object is reused, because replacing it after a Release would leave earlier
    // sprites pointing at a destroyed texture.
    if (!mAsset) mAsset = std::make_unique<sf::Texture>();
    mAsset->setSmooth(mSmooth);
}

void TextureAsset::StartLoad() {
    Prepare();
    mHost->Log() << "TextureAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    ApplyDataPrefix();
}

void TextureAsset::Fail() {
    // A failed texture stays registered and is not tried again: the game is quitting.
    mDeferred = false;
    LoadFailure::Report(*mHost, "TextureAsset::LoadAsset()", mFilename);
}

void TextureAsset::Release() {
    if (!mDeferred || !mLoaded) return;
    *mAsset = sf::Texture();  // frees the pixels; the object its sprites point to stays
    // With the flag down, the next load passes its mLoaded check and fills the same object again.
    mLoaded = false;
    mHost->Log() << "TextureAsset::Release() Pixels given back: " << mFilename << std::endl;
}

void TextureAsset::LoadAsset() {
    if (mLoaded) return;
    StartLoad();
    sf::Image image;
    mLoaded = DecodedImages::Load(mHost->Paths().DataFile(mFilename), image) && mAsset->loadFromImage(image);
    if (!mLoaded) Fail();
}

// A null image stands for a file that could not be decoded and takes the same path as a failed
// upload.
void TextureAsset::LoadDecoded(const sf::Image* image) {
    if (mLoaded) return;
    StartLoad();
    mLoaded = image != nullptr && mAsset->loadFromImage(*image);
    if (!mLoaded) Fail();
}

// True means the texture has its full size but no pixels yet, and it counts as not loaded until
// EndStrips. False covers both a texture that was loaded already and a failure, which Fail has
// then reported.
bool TextureAsset::BeginStrips(const sf::Image* image) {
    if (mLoaded) return false;
    StartLoad();
    if (image != nullptr && mAsset->create(image->getSize().x, image->getSize().y)) return true;
    Fail();
    return false;
}

void TextureAsset::UploadStrip(const sf::Image& image, unsigned from, unsigned to) {
    const unsigned width = image.getSize().x;
    // Rows run from "from" up to but not including "to", and nothing here checks them against the
    // image height. Pixels take 4 bytes each, so at width 256 a strip of rows 64 to 128 starts 64
    // * 256 * 4 = 65536 bytes in and is 64 rows high.
    mAsset->update(image.getPixelsPtr() + static_cast<std::size_t>(from) * width * 4, width, to - from, 0, from);
}

void TextureAsset::EndStrips() { mLoaded = true; }

void TextureAsset::LoadAsset(PakReader& reader) {
    if (mLoaded) return;
    Prepare();
    mHost->Log() << "TextureAsset::LoadAsset(Pak) Loading asset with filename: " << mFilename << std::endl;
    // Names inside an archive are its own: no data folder in front.
    if (!reader.SelectFile(mFilename)) std::cout << "File not found" << std::endl;
    mLoaded = mAsset->loadFromStream(reader);
    if (!mLoaded) ReportMissing("LoadAsset(Pak)");
}

std::unique_ptr<sf::Sprite> TextureAsset::GetSprite(bool centered) {
    // A released texture counts as not loaded, so asking for a sprite then ends the game with -2,
    // where a failed load ends it with -1.
    if (!mLoaded) {
        mHost->Log() << "TextureAsset::GetSprite() Asset has not been loaded" << std::endl;
        mHost->Quit(-2);
        return nullptr;
    }
    KE_ASSERT(mAsset != nullptr && "TextureAsset::GetSprite() Asset not intialised");
    auto sprite = std::make_unique<sf::Sprite>(*mAsset);
    if (centered) {
        const sf::Vector2u size = mAsset->getSize();
        sprite->setOrigin(size.x * 0.5f, size.y * 0.5f);
    }
    return sprite;
}

// The caller gives the origin, since half the texture size would not be the middle of a frame when
// the texture holds several.
std::unique_ptr<Animation> TextureAsset::GetAnimation(std::uint16_t frameWidth, std::uint16_t frameHeight,
                                                      float originX, float originY) {
    if (!mLoaded) {
        mHost->Log() << "TextureAsset::GetAnimation() Asset has not been loaded" << std::endl;
        mHost->Quit(-2);
        return nullptr;
    }
    KE_ASSERT(mAsset != nullptr && "TextureAsset::GetAnimation() Asset not intialised");
    auto animation = std::make_unique<Animation>(*mAsset);
    animation->SetFrameSize(frameWidth, frameHeight);
    animation->setOrigin(originX, originY);
    return animation;
}

}  // namespace KE
