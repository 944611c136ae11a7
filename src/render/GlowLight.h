#pragma once

namespace KE {

// One soft coloured light: where it is, how wide, its colour as fractions (a channel above 1
// blooms towards white), and its stretch and turn in degrees.
struct GlowLight {
    float x = 0.0f, y = 0.0f;
    float radius = 0.0f;
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;
};

}  // namespace KE
