#pragma once

namespace KE {

class Core;

// Owns every texture, sound, music, font and shader the game loads.
class AssetManager {
public:
    explicit AssetManager(Core* core) : mCore(core) {}
    Core* mCore;
};

}  // namespace KE
