#pragma once
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <vector>

#include "render/WindowCopy.h"

namespace sf {
class RenderWindow;
}  // namespace sf

namespace KE {

// The glare over a finished frame, in two passes: the bloom (the glare shader's first stage,
// a blur of many taps) is made at a quarter of the window's width and height, where it costs
// a sixteenth and looks the same once filtered back up; a small second program then adds it
// to the window's picture, lifted by the blast, with two reads a pixel (one, where the driver
// lets the program read the window's pixel it replaces).
//
// Both passes read a copy of the window, taken the fast way where it can be (see WindowCopy);
// the second pass reads a copy that lies upside down accordingly.
class GlarePass {
public:
    // Compiles the second pass; false where shaders are unavailable.
    bool Init();
    // Draws glare `phase` over the window through `glare` ("glare.fx", which reads "texture" at
    // its fragment's place over "screen", the copy's size), taking the window's pixels into
    // `copy`. Returns false, having drawn nothing, where it cannot (no second pass, no target
    // for the bloom); the caller then runs the glare shader in one pass.
    bool Apply(sf::RenderWindow& window, WindowCopy& copy, sf::Shader& glare, float phase);

    // Whether the compose reads the picture from the window's own pixels instead of the copy
    // (where the driver allows it); tests switch it off to compare the two.
    bool ReadsInPlace() const { return mInPlaceReady && mReadInPlace; }
    bool mReadInPlace = true;
    // Whether the in-place compose leaves out its read of the bloom over the tiles where the
    // bloom is black (the picture is then only lifted); tests switch it off to compare. It
    // reads the bloom back to find them, which only a software renderer does cheaply, so on
    // a graphics chip the whole compose runs everywhere.
    bool mSplitDark = true;
    // Tiles of kDarkTile window pixels square composed without the bloom on the last glare.
    unsigned LastDarkTiles() const { return mLastDarkTiles; }
    static constexpr unsigned kDarkTile = 16;

private:
    // Lays the window's rectangle out in rows of tiles, as triangles: those whose filtered
    // reads of the bloom meet only black go to the lift alone, the rest to the whole compose.
    void SplitByBloom(sf::Vector2u window, float flipHeight);

    static constexpr unsigned kDivisor = 4;
    sf::Shader mCompose;
    sf::Shader mComposeInPlace;
    sf::Shader mLiftInPlace;
    std::vector<sf::Vertex> mLitQuads, mDarkQuads;
    unsigned mLastDarkTiles = 0;
    bool mReady = false;
    bool mInPlaceReady = false;
    bool mReadBackIsCheap = false;
    sf::RenderTexture mBloom;
};

}  // namespace KE
