#pragma once
#include "world/bullets/BulletStyled.h"

namespace KE {

// The ship's laser before its last upgrade: a red streak of varying length.
class BulletPlayerBasic : public BulletStyled {
public:
    BulletPlayerBasic(float x, float y, float angle);
};

}  // namespace KE
