/*
 * Holds the number table for the styled bullets and the code that reads it. The constructor takes
 * speed and damage from the shape's row, Setup fills in size and colour, and DrawBullet turns them
 * into a light ball. Setup must therefore run before the first draw.
 */
#include "world/bullets/BulletStyled.h"

#include "world/GameCore.h"

namespace KE {

namespace {

// Speed, damage, size (base, jitter), colours, light ball (base, + size, stretch, along flight).
constexpr BulletStyle kStyles[] = {
    // EnemyBasic
    {10.0f, 20.0f, 16.0f, 0, 0, 1, {{0.2f, 0.4f, 0.7f}, {}}, 0.0f, true, 1.0f, 1.0f, false},
    // EnemyHeavy
    {7.0f, 40.0f, 25.0f, 0, 0, 1, {{0.6f, 0.3f, 0.2f}, {}}, 0.0f, true, 1.0f, 1.0f, false},
    // EnemySniper
    {30.0f, 250.0f, 40.0f, 0, 0, 1, {{0.6f, 0.5f, 0.2f}, {}}, 40.0f, false, 2.0f, 0.3f, true},
    // RicochetLight: the speed becomes its velocity at construction
    {10.0f, 20.0f, 17.0f, 0, 0, 1, {{0.36f, 0.78f, 0.1f}, {}}, 5.0f, true, 1.0f, 1.0f, false},
    // RicochetHeavy
    {7.0f, 100.0f, 23.0f, 0, 0, 1, {{0.36f, 0.78f, 0.1f}, {}}, 5.0f, true, 1.0f, 1.0f, false},
    // Boss1
    {13.5f, 60.0f, 30.0f, 0, 0, 1, {{0.8f, 0.63f, 0.2f}, {}}, 40.0f, false, 1.5f, 0.2f, true},
    // Boss3
    {5.0f, 125.0f, 30.0f, 0, 0, 1, {{0.8f, 0.25f, 0.1f}, {}}, 40.0f, false, 1.0f, 1.0f, true},
    // Boss3Homing: drawn as its sprite, the ball is unused
    {7.0f, 250.0f, 30.0f, 0, 0, 1, {{0.8f, 0.25f, 0.1f}, {}}, 0.0f, true, 1.0f, 1.0f, false},
    // PlayerBasic
    {15.0f, 55.0f, 40.0f, -8, 5, 2, {{213.0f / 255.0f, 34.0f / 255.0f, 20.0f / 255.0f},
                                     {221.0f / 255.0f, 33.0f / 255.0f, 82.0f / 255.0f}},
     10.0f, true, 1.4f, 0.5f, true},
    // PlayerUpgraded
    {15.0f, 95.0f, 30.0f, -8, 5, 2, {{0.8f, 0.25f, 0.1f}, {0.7f, 0.4f, 0.1f}}, 15.0f, true, 1.6f, 0.5f, true},
};
// This catches a missing or extra row but not a swapped one: rows are found by position, so they
// must keep the order of BulletShape.
static_assert(sizeof(kStyles) / sizeof(kStyles[0]) == static_cast<std::size_t>(BulletShape::Count),
              "one style per bullet shape");

}  // namespace

// The shape is used as an index unchecked, so Count must not be passed.
const BulletStyle& BulletStyled::StyleOf(BulletShape shape) { return kStyles[static_cast<int>(shape)]; }

// The base is built before mShape is set, so its arguments read the row through the shape
// parameter.
BulletStyled::BulletStyled(float px, float py, float angle, BulletShape shape)
    : BulletBase(px, py, angle, StyleOf(shape).speed, StyleOf(shape).damage), mShape(shape) {}

void BulletStyled::Setup() {
    const BulletStyle& style = StyleOf(mShape);
    size = style.sizeBase;
    // PlayerBasic gets 40 plus -8 to 5, so 32 to 45. Without a gameCore the base size and the
    // first colour are used.
    if ((style.sizeJitterLow != 0 || style.sizeJitterHigh != 0) && gameCore)
        size += static_cast<float>(gameCore->RandomInt(style.sizeJitterLow, style.sizeJitterHigh));
    int colour = 0;
    if (style.colourCount > 1 && gameCore) colour = gameCore->RandomInt(0, style.colourCount - 1);
    red = style.colours[colour][0];
    green = style.colours[colour][1];
    blue = style.colours[colour][2];
}

// A row can tie the ball to the size or fix it: RicochetLight gives 5 + 17 = 22, while Boss1 stays
// at 40 although its size is 30.
float BulletStyled::GlowSize() const {
    const BulletStyle& style = StyleOf(mShape);
    return style.glowBase + (style.glowAddsSize ? size : 0.0f);
}

void BulletStyled::DrawBullet(GlowBatch& lights) {
    const BulletStyle& style = StyleOf(mShape);
    // Rotation is read at each draw, so a stretched ball follows later changes of heading.
    DrawGlow(lights, GlowSize(), style.glowScaleX, style.glowScaleY, style.glowAlongFlight ? rotation : 0.0f);
}

}  // namespace KE
