#pragma once
#include "world/GlowRecipe.h"

namespace KE {

// One glow as it is added to the world: where it is, how large and what colour, and, where it
// is not the usual still round flash, how it drifts, how it is stretched and how it fades.
//   g.AddGlow(GlowSpot(x, y, 250, {0.6f, 0.0f, 0.6f}).Fade(25));
struct GlowSpot {
    GlowSpot(float atX, float atY, float glowRadius, GlowColour glowColour)
        : x(atX), y(atY), radius(glowRadius), colour(glowColour) {}

    // World units a step.
    GlowSpot& Drift(float speedX, float speedY) {
        vx = speedX;
        vy = speedY;
        return *this;
    }
    GlowSpot& Scale(float sx, float sy) {
        scaleX = sx;
        scaleY = sy;
        return *this;
    }
    // Each step the light moves 1/divisor of the way to dark: a larger one fades more slowly
    // (0 reads as the usual 10).
    GlowSpot& Fade(float divisor) {
        fade = divisor;
        return *this;
    }
    // Milliseconds at full light before the fade starts.
    GlowSpot& Delay(int millis) {
        delay = millis;
        return *this;
    }

    float x, y, radius;
    GlowColour colour;
    float vx = 0.0f, vy = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float fade = 10.0f;
    int delay = 0;
};

}  // namespace KE
