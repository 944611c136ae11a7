/*
 * Keeps assets in one registry per kind; loads go through FindOrCreate, which builds, initialises
 * and loads an asset on the first request for its id and hands back the same object afterwards.
 * Textures can also be registered without pixels: PrefetchTextures passes those still waiting to
 * the streamer, repeated UploadPrefetched calls bring the decoded pictures in, and GetTexture
 * forces in one that is not there yet. The streamer works on pointers into the texture registry,
 * so the textures have to outlive it.
 */
#include "assets/AssetManager.h"

#include "assets/AssetHost.h"
#include "assets/LoadFailure.h"
#include "assets/TextureStreamer.h"
#include "base/GamePaths.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <chrono>
#include <fstream>

namespace KE {

namespace {
// There and with something to read: a texture registered now and loaded later fails at once
// when its file is missing or empty, not in the middle of a game.
bool Readable(const std::string& path) {
    // peek forces a real read, so a file of zero bytes opens but still answers false. The contents
    // are not judged: a damaged picture passes here.
    std::ifstream file(path, std::ios::binary);
    return file && file.peek() != std::ifstream::traits_type::eof();
}
}  // namespace

AssetManager::AssetManager(AssetHost* host) : mHost(host), mStreamer(std::make_unique<TextureStreamer>()) {
    // The readers keep a plain pointer to the host's log, so that stream must exist before this
    // runs and stay alive while they may report.
    for (PakReader& reader : mPakReaders) reader.SetLog(&mHost->Log());
    mHost->Log() << "AssetManager::Init() AssetManager has been initialized." << std::endl;
}

AssetManager::~AssetManager() {
    // A fixed order, so shutdown is the same on every run; the pak readers, declared first,
    // go after every asset. A decode under way finishes before the textures it fills go.
    mStreamer.reset();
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
        // The host is handed over before load runs, because loaders log and find their data files
        // through it.
        asset->Init(mHost);
        load(*asset);
        // Registered even when the load failed: the game is quitting, and a later load of
        // the id must not show the same message again.
        it = registry.emplace(id, std::move(asset)).first;
    }
    // Hits count as well as misses: loading one id twice adds two uses to a single asset, and the
    // second call's filename is ignored.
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
    // For an id already registered the loader does not run, so the decoded picture goes unused.
    return FindOrCreate(
        mTextures, id, [&] { return std::make_unique<TextureAsset>(filename, smooth); },
        [decoded](TextureAsset& texture) { texture.LoadDecoded(decoded); });
}

TextureAsset* AssetManager::LoadTextureFromPak(const std::string& id, const std::string& filename, bool smooth) {
    // Nothing here opens the archive: reader 0 has to be opened through GetPakReader before a new
    // id is loaded this way.
    return FindOrCreate(
        mTextures, id, [&] { return std::make_unique<TextureAsset>(filename, smooth); },
        [this](TextureAsset& texture) { texture.LoadAsset(mPakReaders[0]); });
}

template <typename Asset>
Asset* AssetManager::Find(const Registry<Asset>& registry, const std::string& id) {
    const auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second.get();
}

TextureAsset* AssetManager::RegisterTexture(const std::string& id, const std::string& filename, bool smooth) {
    // An id that is already registered keeps its state, so registering a texture that has its
    // pixels does not defer it again.
    return FindOrCreate(
        mTextures, id, [&] { return std::make_unique<TextureAsset>(filename, smooth); },
        [this, &filename](TextureAsset& texture) {
            const std::string path = mHost->Paths().DataFile(TextureAsset::DataPath(filename));
            if (Readable(path))
                texture.Defer();
            else
                LoadFailure::Report(*mHost, "AssetManager::RegisterTexture()", TextureAsset::DataPath(filename));
        });
}

void AssetManager::PrefetchTextures(const std::vector<std::string>& ids) {
    std::vector<TextureStreamer::Item> items;
    for (const std::string& id : ids) {
        TextureAsset* texture = Find(mTextures, id);
        // Unknown ids, textures that have their pixels and those an earlier call already queued
        // are passed over. Of three ids, one unknown and one loaded, a single item reaches the
        // streamer.
        if (texture && texture->WaitsForPixels() && !mStreamer->OnItsWay(*texture))
            items.push_back({texture, mHost->Paths().DataFile(TextureAsset::DataPath(texture->GetFilename()))});
    }
    if (items.empty()) return;
    mHost->Log() << "AssetManager::PrefetchTextures() Decoding " << items.size() << " texture(s) ahead" << std::endl;
    mStreamer->Fetch(items);
}

bool AssetManager::UploadPrefetched() {
    // Asked once a step; most steps have nothing to upload, and need no clock reading.
    if (mStreamer->Idle()) return false;
    const auto start = std::chrono::steady_clock::now();
    const TextureStreamer::Step step = mStreamer->UploadOne();
    // Neither flag set means this call moved nothing forward, so it must not count as a strip.
    if (!step.worked && !step.loaded) return false;
    // The strips are uploaded inside frames: the longest is what a player could feel.
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // The figures build up over several calls until a texture is complete: strips of 1.2, 3.4 and
    // 0.9 ms are logged as 3 strips, the longest 3.4 ms.
    mLongestStripMs = std::max(mLongestStripMs, took.count());
    ++mStrips;
    if (step.loaded) {
        mHost->Log() << "AssetManager::UploadPrefetched() " << step.loaded->GetFilename() << " uploaded in " << mStrips
                     << " strip(s), the longest " << mLongestStripMs << " ms" << std::endl;
        mStrips = 0;
        mLongestStripMs = 0.0;
    }
    return true;
}

void AssetManager::ReleaseTexture(const std::string& id) {
    // The asset object stays in the registry, so pointers to it remain valid; an unknown id is
    // ignored.
    if (TextureAsset* texture = Find(mTextures, id)) texture->Release();
}

bool AssetManager::HasPixels(const std::string& id) const {
    const TextureAsset* texture = Find(mTextures, id);
    return texture != nullptr && texture->IsLoaded();
}

bool AssetManager::Fetching(const std::string& id) const {
    const TextureAsset* texture = Find(mTextures, id);
    // mStreamer is null once the destructor has reset it, hence the test before it is used.
    return texture != nullptr && texture->WaitsForPixels() && mStreamer && mStreamer->OnItsWay(*texture);
}

TextureAsset* AssetManager::GetTexture(const std::string& id) {
    if (TextureAsset* texture = Find(mTextures, id)) {
        if (texture->WaitsForPixels()) {
            mHost->Log() << "AssetManager::GetTexture() Loading texture on first use: " << id << std::endl;
            // Goes through the streamer, not straight to the texture's own loader, because a
            // decode of the same texture may be under way. The caller waits here, which can cost a
            // frame its time.
            mStreamer->LoadNow(*texture);
        }
        return texture;
    }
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
    // Shaders whose load failed are still registered, so they get this call too.
    for (auto& entry : mShaders) entry.second->SetScreenSize();
}

}  // namespace KE
