/*
 * Keeps the screens in one vector whose order is the registration order, and moves each through
 * registering, loading, activating and unloading. A screen gets its host and managers when
 * registered and loads its content on its first activation. Lookups by id walk the vector, so with
 * duplicate ids the first one registered is found.
 */
#include "ui/ScreenManager.h"

#include "ui/ScreenHost.h"

namespace KE {

// The host must outlive this object, as it is still used for logging here. Screens that were never
// loaded are destroyed without UnloadContent.
ScreenManager::~ScreenManager() {
    if (!mScreens.empty()) mHost->Log() << "ScreenManager::~ScreenManager() Removing existing screens" << std::endl;
    for (auto& entry : mScreens) {
        if (entry.second->mLoaded) entry.second->UnloadContent();
        entry.second.reset();
    }
    mScreens.clear();
}

void ScreenManager::Activate(TScreen& screen, bool acceptsInput) {
    screen.mAcceptsInput = acceptsInput;
    screen.mActive = true;
    // Restarted before LoadContent, so on a first activation ActivationMillis includes the time
    // spent loading.
    screen.mActivationClock.Restart();
    if (screen.mLoaded) {
        screen.OnActivate();
    } else {
        screen.LoadContent();
        screen.OnActivate();
        // Set last: during LoadContent and the first OnActivate the screen is active but not yet
        // marked as loaded.
        screen.mLoaded = true;
    }
}

// The manager pointers are copied once, so the host must have them ready by now. Appending may
// reallocate the vector, which invalidates iterators held over Screens(), while pointers to the
// screens themselves stay good.
void ScreenManager::RegisterScreen(std::unique_ptr<TScreen> screen, const std::string& id, bool activate,
                                   bool acceptsInput) {
    mHost->Log() << "ScreenManager::RegisterScreen() Registering screen with ID " << id << std::endl;
    TScreen& s = *screen;
    s.mHost = mHost;
    s.mScreenManager = this;
    s.mAssetManager = mHost->Assets();
    s.mInputManager = mHost->InputDevices();
    s.mConfigManager = mHost->Config();
    s.mParticleManager = mHost->Particles();
    s.mGameEvents = mHost->GameEvents();
    s.mMusicPlayer = mHost->Music();
    s.mId = id;
    // The update rate must be above zero; 120 updates a second give a step of about 0.0083 s.
    s.mStepSeconds = 1.0f / static_cast<float>(mHost->UpdateRate());
    // Appended before activation so a screen that looks itself up while loading finds itself.
    mScreens.emplace_back(id, std::move(screen));
    if (activate) Activate(s, acceptsInput);
}

TScreen* ScreenManager::FindScreen(const std::string& id) const {
    for (const auto& entry : mScreens)
        if (entry.first == id) return entry.second.get();
    return nullptr;
}

void ScreenManager::ActivateScreen(const std::string& id, bool acceptsInput) {
    TScreen* screen = FindScreen(id);
    if (!screen) return;
    mHost->Log() << "ScreenManager::ActivateScreen() Activating screen with ID " << id << std::endl;
    Activate(*screen, acceptsInput);
}

void ScreenManager::Deactivate(const std::string& id, TScreen& screen) {
    mHost->Log() << "ScreenManager::DeactivateScreen() Deactivating screen with ID " << id << std::endl;
    // Called while mActive is still true. The content stays loaded, so the next activation skips
    // LoadContent.
    screen.OnDeactivate();
    screen.mActive = false;
}

void ScreenManager::DeactivateScreen(const std::string& id) {
    if (TScreen* screen = FindScreen(id)) Deactivate(id, *screen);
}

// Only compares the pointer until it matches, so an unknown one is ignored without being
// dereferenced.
void ScreenManager::DeactivateScreen(TScreen* screen) {
    for (auto& entry : mScreens)
        if (entry.second.get() == screen) {
            Deactivate(entry.first, *screen);
            return;
        }
}

void ScreenManager::SetScreenAcceptsInput(const std::string& id, bool acceptsInput) {
    if (TScreen* screen = FindScreen(id)) screen->mAcceptsInput = acceptsInput;
}

}  // namespace KE
