#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/TScreen.h"

namespace KE {

class ScreenHost;

// Owns the screens, knows them by id, activates and deactivates them.
class ScreenManager {
public:
    explicit ScreenManager(ScreenHost* host) : mHost(host) {}
    ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    void RegisterScreen(std::unique_ptr<TScreen> screen, const std::string& id, bool activate,
                        bool acceptsInput);
    void ActivateScreen(const std::string& id, bool acceptsInput);
    void DeactivateScreen(const std::string& id);
    void DeactivateScreen(TScreen* screen);
    // Lets a screen take input again without activating it anew: resuming from the pause
    // menu must not restart the game underneath.
    void SetScreenAcceptsInput(const std::string& id, bool acceptsInput);

    TScreen* FindScreen(const std::string& id) const;
    // Screens in registration order (the order they are updated and drawn in).
    const std::vector<std::pair<std::string, std::unique_ptr<TScreen>>>& Screens() const { return mScreens; }

    static constexpr std::int64_t kInputGuardMillis = 50;

private:
    void Activate(TScreen& screen, bool acceptsInput);
    void Deactivate(const std::string& id, TScreen& screen);

    ScreenHost* mHost;
    std::vector<std::pair<std::string, std::unique_ptr<TScreen>>> mScreens;
};

}  // namespace KE
