#pragma once
#include <array>
#include <cstdint>

namespace KE {

struct GlowColour {
    float red = 0.0f, green = 0.0f, blue = 0.0f;
};

// One glow of an effect and the random numbers it draws from the world's generator. The
// draws happen in the order `order` lists them (up to the first None): that order is part of
// the effect, since every later draw of the game depends on it.
struct GlowRecipe {
    enum class Draw : std::uint8_t {
        None,
        Side,     // RandomInt(0, 2) picks one of sideTurns, added to the angle after the rest
        Angle,    // RandomInt(angle) added to the effect's angle
        ReachX,   // RandomInt(reach): out from the spot along the angle, each axis its own
        ReachY,
        ReachFloatX,  // RandomFloat(reachFloat): as ReachX and ReachY, for a reach not in whole units
        ReachFloatY,
        JitterX,  // RandomInt(jitter) added to the position, each axis its own
        JitterY,
        Size,     // RandomInt(size) added to radius
        SpeedX,   // RandomFloat(speed): the drift along the angle, each axis its own
        SpeedY,
        Fall,     // RandomFloat(speed): a drift straight down the field whatever the angle, none across
        Stretch,  // RandomFloat(stretch) added to scaleX
        // RandomFloat(stretch) times how many leanPer degrees the angle drawn so far lies off
        // leanFrom, added to scaleX: the further a glow leans away, the longer it is.
        LeanStretch,
    };
    struct IntRange {
        int low = 0, high = 0;
    };
    struct FloatRange {
        float low = 0.0f, high = 0.0f;
    };

    std::array<Draw, 10> order{};
    IntRange angle, reach, jitter, size;
    FloatRange reachFloat, speed, stretch;
    std::array<float, 3> sideTurns{90.0f, -90.0f, 0.0f};
    // Degrees added to the angle after its draws and the side's turn, before the caller's sway
    // (-180: a trail streams out behind whatever it follows).
    float turn = 0.0f;
    float radius = 0.0f;
    float drift = 0.0f;  // the speed along the angle on an axis whose speed is not drawn
    GlowColour colour;
    float scaleX = 1.0f, scaleY = 1.0f;
    float leanFrom = 0.0f, leanPer = 1.0f;
    float fade = 10.0f;
    int delay = 0;  // milliseconds before the fade starts
};

// What a caller that sways an effect gives each play of it: degrees added to the angle last
// of all, and a factor the reach is scaled by (a sweep's reach shrinks near its middle).
struct GlowSway {
    float degrees = 0.0f;
    float reachScale = 1.0f;
};

// A spray: rounds of one or two glows, all played at the angle of their round. The angle of a
// round is the spray's angle, or it is drawn first and shared by the round's glows.
struct SprayRecipe {
    enum class RoundAngle : std::uint8_t {
        Spray,   // the spray's angle
        Random,  // RandomInt(roundAngle) added to the spray's angle
        // Round i of n sits on a ring around the spot: at i * (360 / n) degrees from the spray's
        // angle plus RandomInt(roundAngle), ringRadius out. Its glows start there, at that angle.
        Ring,
    };
    int rounds = 1;
    RoundAngle roundAngleKind = RoundAngle::Spray;
    GlowRecipe::IntRange roundAngle;
    float ringRadius = 0.0f;
    std::array<GlowRecipe, 2> glows{};
    int glowsPerRound = 1;
};

}  // namespace KE
