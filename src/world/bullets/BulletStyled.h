#pragma once
#include "world/bullets/BulletBase.h"

namespace KE {

// The bullets that differ only in numbers: how fast, how hard, how large, which colour and
// how the light ball is drawn. Each row of the style table is one of them.
enum class BulletShape {
    EnemyBasic,
    EnemyHeavy,
    EnemySniper,
    RicochetLight,
    RicochetHeavy,
    Boss1,
    Boss3,
    Boss3Homing,
    PlayerBasic,
    PlayerUpgraded,
    Count
};

struct BulletStyle {
    float speed;
    float damage;
    // size = base + RandomInt(sizeJitterLow, sizeJitterHigh) (no draw when both are 0).
    float sizeBase;
    int sizeJitterLow, sizeJitterHigh;
    // One colour, or two picked by RandomInt(0, 1).
    int colourCount;
    float colours[2][3];
    // The light ball: glowBase, plus the size when glowAddsSize; its stretch; turned along the
    // flight or resting at angle 0.
    float glowBase;
    bool glowAddsSize;
    float glowScaleX, glowScaleY;
    bool glowAlongFlight;
};

class BulletStyled : public BulletBase {
public:
    static const BulletStyle& StyleOf(BulletShape shape);

    BulletStyled(float x, float y, float angle, BulletShape shape);

    // Size and colour from the style (the world's random draws where it has a choice).
    void Setup() override;
    void DrawBullet(GlowBatch& lights) override;

    float GlowSize() const;
    BulletShape Shape() const { return mShape; }

private:
    BulletShape mShape;
};

}  // namespace KE
