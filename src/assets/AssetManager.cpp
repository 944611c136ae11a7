#include "assets/AssetManager.h"

#include "assets/AssetHost.h"
#include "platform/MessageBox.h"

namespace KE {

AssetManager::AssetManager(AssetHost* host) : mHost(host) {
    for (PakReader& reader : mPakReaders) reader.SetLog(&mHost->Log());
    mHost->Log() << "AssetManager::Init() AssetManager has been initialized." << std::endl;
}

AssetManager::~AssetManager() {
    // A fixed order, so shutdown is the same on every run; the pak readers, declared first,
    // go after every asset.
    mTextures.clear();
    mMusic.clear();
    mSounds.clear();
    mFonts.clear();
    mShaders.clear();
}

template <typename Asset, typename Create, typename Load>
Asset* AssetManager::FindOrCreate(Registry<Asset>& registry, const std::string& id, Create create, Load load) {
    auto it = registry.find(id);
    if (it == registry.end()) {
        std::unique_ptr<Asset> asset = create();
        asset->Init(mHost);
        load(*asset);
        // Registered even when the load failed: the game is quitting, and a later load of
        // the id must not show the same message again.
        it = registry.emplace(id, std::move(asset)).first;
    }
    it->second->AddUse();
    return it->second.get();
}

template <typename Asset>
Asset* AssetManager::FindOrCreate(Registry<Asset>& registry, const std::string& id, const std::string& filename) {
    return FindOrCreate(
        registry, id, [&] { return std::make_unique<Asset>(filename); }, [](Asset& asset) { asset.LoadAsset(); });
}

TextureAsset* AssetManager::LoadTexture(const std::string& id, const std::string& filename, bool smooth) {
    return FindOrCreate(
        mTextures, id, [&] { return std::make_unique<TextureAsset>(filename, smooth); },
        [](TextureAsset& texture) { texture.LoadAsset(); });
}

TextureAsset* AssetManager::LoadTexture(const std::string& id, const std::string& filename, bool smooth,
                                        const sf::Image* decoded) {
    return FindOrCreate(
        mTextures, id, [&] { return std::make_unique<TextureAsset>(filename, smooth); },
        [decoded](TextureAsset& texture) { texture.LoadDecoded(decoded); });
}

TextureAsset* AssetManager::LoadTextureFromPak(const std::string& id, const std::string& filename, bool smooth) {
    return FindOrCreate(
        mTextures, id, [&] { return std::make_unique<TextureAsset>(filename, smooth); },
        [this](TextureAsset& texture) { texture.LoadAsset(mPakReaders[0]); });
}

template <typename Asset>
Asset* AssetManager::Find(const Registry<Asset>& registry, const std::string& id) {
    const auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second.get();
}

TextureAsset* AssetManager::GetTexture(const std::string& id) {
    if (TextureAsset* texture = Find(mTextures, id)) return texture;
    MessageBox::ShowError("Asset not found", "Error! Asset not found: " + id);
    mHost->Log() << "AssetManager::GetTexture() Failed to find texture asset with id=" << id << std::endl;
    mHost->Quit(-2);
    return nullptr;
}

SoundAsset* AssetManager::LoadSound(const std::string& id, const std::string& filename) {
    return FindOrCreate(mSounds, id, filename);
}

SoundAsset* AssetManager::GetSound(const std::string& id) const { return Find(mSounds, id); }

MusicAsset* AssetManager::LoadMusic(const std::string& id, const std::string& filename) {
    return FindOrCreate(mMusic, id, filename);
}

MusicAsset* AssetManager::GetMusic(const std::string& id) const { return Find(mMusic, id); }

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
