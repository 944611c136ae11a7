#pragma once
#include <SFML/Graphics/Image.hpp>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/FontAsset.h"
#include "assets/MusicAsset.h"
#include "assets/PakReader.h"
#include "assets/ShaderAsset.h"
#include "assets/SoundAsset.h"
#include "assets/TextureAsset.h"

namespace KE {

class AssetHost;
class TextureStreamer;

// Owns every texture, sound, music track, font and shader the game loads, one registry per
// kind keyed by id (the same id may name a texture and a sound at once). Loading is
// find-or-create: the first load of an id fixes its file; later loads of the same id return
// that asset. A failed load stays registered and ends the game through the host's Quit.
class AssetManager {
public:
    static constexpr std::size_t kPakReaderCount = 3;

    explicit AssetManager(AssetHost* host);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    TextureAsset* LoadTexture(const std::string& id, const std::string& filename, bool smooth);
    // As LoadTexture, from the file's image already decoded (null: it could not be read).
    TextureAsset* LoadTexture(const std::string& id, const std::string& filename, bool smooth,
                              const sf::Image* decoded);
    // As LoadTexture, but a new texture is read out of the first pak reader's archive.
    TextureAsset* LoadTextureFromPak(const std::string& id, const std::string& filename, bool smooth);
    // Registers a texture whose pixels come later: from PrefetchTextures' decode, or at the
    // first GetTexture. A missing file fails here already, so a broken install ends the game
    // at its start rather than in the middle of one.
    TextureAsset* RegisterTexture(const std::string& id, const std::string& filename, bool smooth);
    // Starts decoding, on a worker thread, the pixels of registered textures that lack them.
    void PrefetchTextures(const std::vector<std::string>& ids);
    // Uploads a strip of a prefetched picture when one is decoded; true when it did. Once a
    // frame, on the thread that owns GL.
    bool UploadPrefetched();
    // Gives back the pixels of a registered texture; it loads again when asked for. Only for
    // a texture nothing draws any more.
    void ReleaseTexture(const std::string& id);
    // Whether the texture is registered and has its pixels now.
    bool HasPixels(const std::string& id) const;
    // Whether the texture's pixels have been asked for by PrefetchTextures and are still
    // being decoded or uploaded.
    bool Fetching(const std::string& id) const;
    // Null (after a message box and the quit with -2) for an id that was never loaded. A
    // registered texture without its pixels is loaded first (waiting for its decode if one
    // is under way).
    TextureAsset* GetTexture(const std::string& id);
    SoundAsset* LoadSound(const std::string& id, const std::string& filename);
    // Null, silently, for an id that was never loaded.
    SoundAsset* GetSound(const std::string& id) const;
    MusicAsset* LoadMusic(const std::string& id, const std::string& filename);
    // Null, silently, for an id that was never loaded.
    MusicAsset* GetMusic(const std::string& id) const;
    FontAsset* LoadFont(const std::string& id, const std::string& filename);
    ShaderAsset* LoadShader(const std::string& id, const std::string& filename);
    void UpdateShaderScreenSize();

    // The archives textures can be read from; none is opened unless someone opens one.
    PakReader& GetPakReader(std::size_t index) { return mPakReaders.at(index); }

    AssetHost* mHost;

private:
    template <typename Asset>
    using Registry = std::map<std::string, std::unique_ptr<Asset>>;

    // create makes the asset, load loads it; both run only for an id not yet registered.
    template <typename Asset, typename Create, typename Load>
    Asset* FindOrCreate(Registry<Asset>& registry, const std::string& id, Create create, Load load);
    template <typename Asset>
    Asset* FindOrCreate(Registry<Asset>& registry, const std::string& id, const std::string& filename);
    // The registered asset, or null; no message.
    template <typename Asset>
    static Asset* Find(const Registry<Asset>& registry, const std::string& id);

    // Declared first so they outlive every asset that might still read from them.
    std::array<PakReader, kPakReaderCount> mPakReaders;
    Registry<TextureAsset> mTextures;
    // Holds pointers into mTextures while decoding: goes first.
    std::unique_ptr<TextureStreamer> mStreamer;
    // The strips of the picture being uploaded: how many so far and the longest (ms), logged
    // when it is in.
    int mStrips = 0;
    double mLongestStripMs = 0.0;
    Registry<SoundAsset> mSounds;
    Registry<MusicAsset> mMusic;
    Registry<FontAsset> mFonts;
    Registry<ShaderAsset> mShaders;
};

}  // namespace KE
