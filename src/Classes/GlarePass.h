#pragma once
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>

#include "Classes/BlitCopy.h"

namespace sf {
class RenderWindow;
class Texture;
}  // namespace sf

namespace KE {

// The glare over a finished frame, in two passes: the bloom (the glare shader's first stage,
// a blur of many taps) is made at a quarter of the window's width and height, where it costs
// a sixteenth and looks the same once filtered back up; a small second program then adds it
// to the window's picture, lifted by the blast, with two reads a pixel.
//
// Both passes read a copy of the window. Where the driver lays textures out like the window
// (see BlitCopy), the copy is taken by a framebuffer blit with its rows top first, which a
// software renderer turns into a block copy of memory instead of a textured draw over every
// pixel; the second pass reads it upside down accordingly.
class GlarePass {
public:
    // Compiles the second pass; false where shaders are unavailable.
    bool Init();
    // Lays out a texture (at least the window's size) for the fast copy; call once it is made,
    // with the window's context active.
    static void PrepareCopy(sf::Texture& copy);
    // Draws glare `phase` over the window through `glare` ("glare.fx", which reads "texture" at
    // its fragment's place over "screen", the copy's size), using `copy` for the window's
    // pixels. Returns false, having drawn nothing, where it cannot (no second pass, no target
    // for the bloom); the caller then runs the glare shader in one pass.
    bool Apply(sf::RenderWindow& window, sf::Texture& copy, sf::Shader& glare, float phase);
    // Whether the last Apply took the copy by the fast blit (tests compare both ways).
    bool CopiedByBlit() const { return mCopiedByBlit; }
    // Tests switch the fast copy off to compare with the ordinary one.
    bool mUseBlit = true;

private:
    static constexpr unsigned kDivisor = 4;
    sf::Shader mCompose;
    bool mReady = false;
    sf::RenderTexture mBloom;
    BlitCopy mBlit;
    bool mCopiedByBlit = false;
};

}  // namespace KE
