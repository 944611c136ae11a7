/*
 * Keeps textures, fonts and shaders in one map per kind and hands out raw pointers to them. The
 * Load methods share FindOrCreate, while GetTexture only looks up and makes the core quit when the
 * id is unknown. Entries are erased only in the destructor, so a returned pointer lasts as long as
 * the manager.
 */
#include "Classes/AssetManager.h"

#include "Classes/Core.h"
#include "Platform/MessageBox.h"

namespace KE {

AssetManager::AssetManager(Core* core) : mCore(core) {
    mCore->mLog << "AssetManager::Init() AssetManager has been initialized." << std::endl;
}

AssetManager::~AssetManager() {
    mTextures.clear();
    mFonts.clear();
    mShaders.clear();
}

template <typename Asset, typename... Extra>
Asset* AssetManager::FindOrCreate(std::map<std::string, std::unique_ptr<Asset>>& registry, const std::string& id,
                                  const std::string& filename, Extra... extra) {
    auto it = registry.find(id);
    if (it == registry.end()) {
        auto asset = std::make_unique<Asset>(filename, extra...);
        // The core must be handed over first, since LoadAsset logs and resolves its path through
        // it.
        asset->Init(mCore);
        asset->LoadAsset();
        it = registry.emplace(id, std::move(asset)).first;
    }
    // The first load and each repeat add one use. For a known id the filename and extra arguments
    // are ignored, so a repeat cannot change a texture's smooth setting.
    it->second->AddUse();
    return it->second.get();
}

TextureAsset* AssetManager::LoadTexture(const std::string& id, const std::string& filename, bool smooth) {
    return FindOrCreate(mTextures, id, filename, smooth);
}

TextureAsset* AssetManager::GetTexture(const std::string& id) {
    // Unlike a load, a lookup does not add a use.
    const auto it = mTextures.find(id);
    if (it != mTextures.end()) return it->second.get();
    MessageBox::ShowError("Asset not found", "Error! Asset not found: " + id);
    mCore->mLog << "AssetManager::GetTexture() Failed to find texture asset with id=" << id << std::endl;
    mCore->Quit(-2);
    return nullptr;
}

FontAsset* AssetManager::LoadFont(const std::string& id, const std::string& filename) {
    return FindOrCreate(mFonts, id, filename);
}

ShaderAsset* AssetManager::LoadShader(const std::string& id, const std::string& filename) {
    return FindOrCreate(mShaders, id, filename);
}

void AssetManager::UpdateShaderScreenSize() {
    for (auto& entry : mShaders) entry.second->SetScreenSize();
}

}  // namespace KE
