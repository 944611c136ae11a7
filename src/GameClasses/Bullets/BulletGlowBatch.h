#pragma once
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <cstddef>
#include <vector>

namespace KE {

class Core;

// Collects light balls and draws them with the glow renderer's quad, texture and shader in
// one call per colour. The balls are added blended, so their order among themselves never
// shows; each quad is placed with the same transform the renderer's sprite would get, so
// every pixel comes out as if the balls were drawn one at a time.
class BulletGlowBatch {
public:
    void Begin(Core* core);
    void Add(float x, float y, float radius, float red, float green, float blue, float scaleX, float scaleY,
             float rotation);
    // Draws what was collected (in order of each colour's first ball) and empties the batch.
    void Flush();
    bool Active() const { return mCore != nullptr; }
    void End();
    std::size_t DrawCalls() const { return mDrawCalls; }

private:
    struct Group {
        float red, green, blue;
        std::vector<sf::Vertex> vertices;  // two triangles per ball
    };

    Core* mCore = nullptr;
    // Kept from frame to frame, so a frame only allocates when it has more balls than any before.
    std::vector<Group> mGroups;
    std::size_t mUsedGroups = 0;
    std::size_t mDrawCalls = 0;
    sf::Transformable mPlacement;
};

}  // namespace KE
