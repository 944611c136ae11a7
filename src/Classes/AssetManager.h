#pragma once
#include <map>
#include <memory>
#include <string>

#include "Assets/FontAsset.h"
#include "Assets/ShaderAsset.h"
#include "Assets/TextureAsset.h"

namespace KE {

class Core;

// Owns every texture, font and shader the game loads, one registry per kind keyed by id.
// Loading is find-or-create: the first load of an id fixes its file; later loads of the same
// id return that asset. A failed load stays registered and ends the game through Core::Quit.
class AssetManager {
public:
    explicit AssetManager(Core* core);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    TextureAsset* LoadTexture(const std::string& id, const std::string& filename, bool smooth);
    // Null (after a message box and the quit with -2) for an id that was never loaded.
    TextureAsset* GetTexture(const std::string& id);
    FontAsset* LoadFont(const std::string& id, const std::string& filename);
    ShaderAsset* LoadShader(const std::string& id, const std::string& filename);
    void UpdateShaderScreenSize();

    Core* mCore;

private:
    template <typename Asset, typename... Extra>
    Asset* FindOrCreate(std::map<std::string, std::unique_ptr<Asset>>& registry, const std::string& id,
                        const std::string& filename, Extra... extra);

    std::map<std::string, std::unique_ptr<TextureAsset>> mTextures;
    std::map<std::string, std::unique_ptr<FontAsset>> mFonts;
    std::map<std::string, std::unique_ptr<ShaderAsset>> mShaders;
};

}  // namespace KE
