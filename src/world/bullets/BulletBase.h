#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "world/BaseObject.h"
#include "world/bullets/BulletKind.h"

namespace KE {

class GlowBatch;

// Every shot: enemy and boss bullets, the ship's lasers and its mini nova.
class BulletBase : public BaseObject {
public:
    // The bullet of a kind at (x, y) flying at angle; null for a value that names no kind.
    static std::unique_ptr<BulletBase> Create(BulletKind kind, float x, float y, float angle);

    // Draws every bullet of the list in order into the pass's lights and target. Their light
    // balls go out together in one draw call rather than one each; anything else a bullet
    // draws (a sprite) first sends out the balls collected before it, so the picture is the
    // same as drawing them one by one. Returns the number of draw calls the light balls took;
    // nothing is left waiting in the batch.
    static std::size_t DrawBullets(const std::vector<std::unique_ptr<BulletBase>>& list, GlowBatch& lights);

    // An angle that is not finite (a broken aim upstream) flies along 0 instead.
    BulletBase(float x, float y, float angle, float speed, float damage);

    // Size and colour; runs once when the world adopts the bullet.
    virtual void Setup() {}
    // The bullet's own flight, after the common movement.
    virtual void UpdateBullet();
    virtual void DrawBullet(GlowBatch& lights);
    // The bullet struck target (before its damage is applied).
    virtual void OnHit(BaseObject* target) { (void)target; }

    // The velocity the collision pass predicts the bullet by.
    float PredictVx() const;
    float PredictVy() const;

    bool IsOwnedBy(const BaseObject* object) const { return object && object->Serial() == ownerSerial; }
    void SetOwner(BaseObject* object) {
        owner = object;
        ownerSerial = object ? object->Serial() : 0;
    }

    float size = 0.0f;
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    // Borrowed and possibly gone: compared through ownerSerial, never dereferenced by the world.
    BaseObject* owner = nullptr;
    std::uint64_t ownerSerial = 0;
    bool collidable = true;
    float speed = 0.0f;
    float damage = 0.0f;
    bool dead = false;

protected:
    // A light ball in the bullet's own colour at the bullet. Before drawing anything but a
    // light ball, flush the lights, so that it lands over the balls before it.
    void DrawGlow(GlowBatch& lights, float glowSize, float scaleX, float scaleY, float angle) const;
    void DrawGlowColoured(GlowBatch& lights, float glowSize, float r, float g, float b, float scaleX, float scaleY,
                          float angle) const;
};

}  // namespace KE
