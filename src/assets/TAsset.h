#pragma once
#include <memory>
#include <string>

#include "base/Assert.h"

namespace KE {

class AssetHost;
class PakReader;

// The base of every asset kind: a resource of type T loaded from a file, owned here.
template <typename T>
class TAsset {
public:
    explicit TAsset(const std::string& filename) : mFilename(filename) {}
    virtual ~TAsset() = default;
    TAsset(const TAsset&) = delete;
    TAsset& operator=(const TAsset&) = delete;

    void Init(AssetHost* host) {
        KE_ASSERT(host != nullptr && "TAsset::Init() host pointer is bad");
        KE_ASSERT(mHost == nullptr && "TAsset::Init() host pointer was already registered");
        mHost = host;
    }
    virtual void LoadAsset() = 0;
    virtual void UnloadAsset() {
        if (!mLoaded) return;
        mAsset.reset();
        --mUseCount;
        mLoaded = false;
    }

    T* GetAsset() const { return mAsset.get(); }
    bool IsLoaded() const { return mLoaded; }
    const std::string& GetFilename() const { return mFilename; }
    int UseCount() const { return mUseCount; }
    void AddUse() { ++mUseCount; }

protected:
    // Textures and shaders are named relative to the data folder.
    void ApplyDataPrefix() {
        if (mFilename.compare(0, 5, "data/") != 0) mFilename = "data/" + mFilename;
    }

    AssetHost* mHost = nullptr;
    std::string mFilename;
    int mUseCount = 0;
    std::unique_ptr<T> mAsset;
    bool mLoaded = false;
};

}  // namespace KE
