/*
 * Stands in for a real screen and writes the calls it gets into a journal owned by the test, so
 * screens sharing one journal show their relative order. Updates and draws are counted instead,
 * which keeps per-frame calls out of the journal. It can also answer a chosen game event by
 * posting another.
 */
#pragma once
#include <string>
#include <vector>

#include <optional>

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
        // The number is SFML's own event type value: a key press, type 5, on a screen named "menu"
        // is noted as "menu:event5".
        Note("event" + std::to_string(static_cast<int>(event.type)));
    }
    void HandleGameEvent(KE::GameEvent event) override {
        Note(std::string("game:") + Name(event));
        // The trigger is not cleared, so each arrival posts again.
        if (mPostOnEvent && event == *mPostOnEvent && mGameEvents) mGameEvents->push_back(mPostEvent);
    }
    void Update() override { ++mUpdates; }
    void Draw(sf::RenderWindow&) override { ++mDraws; }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnResolutionChanged() override { Note("resolution"); }

    int mEvents = 0;
    int mUpdates = 0;
    int mDraws = 0;
    std::optional<KE::GameEvent> mPostOnEvent;  // when this game event arrives, post mPostEvent
    KE::GameEvent mPostEvent = KE::GameEvent::FadedOut;

    static const char* Name(KE::GameEvent event) {
        switch (event) {
            case KE::GameEvent::FadedOut: return "FadedOut";
            case KE::GameEvent::PauseTransition: return "PauseTransition";
            case KE::GameEvent::MenuHidden: return "MenuHidden";
            case KE::GameEvent::MenuSelectionMoved: return "MenuSelectionMoved";
            case KE::GameEvent::BossDestroyed: return "BossDestroyed";
        }
        // Reached only by a value with no case above; without a default, compilers can warn about
        // an unhandled enumerator.
        return "?";
    }

private:
    void Note(const std::string& what) {
        // With a null journal nothing is noted, but the counters still run.
        if (mJournal) mJournal->push_back(mName + ":" + what);
    }
    std::string mName;
    std::vector<std::string>* mJournal;
};

}  // namespace KETest
