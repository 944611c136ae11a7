#pragma once
#include <string>
#include <vector>

#include "ui/TScreen.h"

namespace KETest {

// A screen that writes every call it receives into a shared journal as "<name>:<call>".
class RecordingScreen : public KE::TScreen {
public:
    RecordingScreen(std::string name, std::vector<std::string>* journal) : mName(std::move(name)), mJournal(journal) {}

    void LoadContent() override { Note("load"); }
    void UnloadContent() override { Note("unload"); }
    void HandleInput() override { Note("input"); }
    void HandleEvent(const sf::Event& event) override {
        ++mEvents;
        Note("event" + std::to_string(static_cast<int>(event.type)));
    }
    void HandleGameEvent(int code) override {
        Note("game" + std::to_string(code));
        if (mPostOnEvent != 0 && code == mPostOnEvent && mGameEvents) mGameEvents->push_back(mPostCode);
    }
    void Update() override { ++mUpdates; }
    void Draw(sf::RenderWindow&) override { ++mDraws; }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnResolutionChanged() override { Note("resolution"); }

    int mEvents = 0;
    int mUpdates = 0;
    int mDraws = 0;
    int mPostOnEvent = 0;  // when this game event arrives, post mPostCode
    int mPostCode = 0;

private:
    void Note(const std::string& what) {
        if (mJournal) mJournal->push_back(mName + ":" + what);
    }
    std::string mName;
    std::vector<std::string>* mJournal;
};

}  // namespace KETest
