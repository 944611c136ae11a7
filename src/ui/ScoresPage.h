#pragma once
#include <SFML/Graphics/Font.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "world/GameResult.h"
#include "world/Replay.h"

namespace KE {

class MenuManager;
class TScreen;

// The main menu's page of best games: the table, best first (rank, outcome, wave, kills, time,
// date), each entry whose replay is still on disk watchable from there.
class ScoresPage {
public:
    static constexpr const char* kPageId = "menu_scores";

    ScoresPage(std::string scoresPath, std::string replaysFolder)
        : mScoresPath(std::move(scoresPath)), mReplaysFolder(std::move(replaysFolder)) {}

    // Adds the (empty) page to the menu; Fill gives it its items each time it opens.
    static void AddPage(MenuManager& menu, const sf::Font* font);
    // Reads the table from its file and makes the page's items.
    void Fill(MenuManager& menu, std::ostream& log);
    // The replay of the entry chosen in this frame, read and checked; null when none was
    // chosen or it cannot be played (then Message says why).
    std::shared_ptr<const Replay> TakeChosen(MenuManager& menu, std::ostream& log);
    // The title, a note for games that never enter the table, and the last problem.
    void DrawNotes(TScreen& screen, const sf::Font& font, float width, float height, sf::Uint8 alpha) const;

    const std::vector<GameResult>& Entries() const { return mEntries; }
    const std::string& Message() const { return mMessage; }
    // One row of the table: "1.  Victory  wave 200  4123 kills  11:05  2026-12-16  (replay)".
    static std::string Row(int rank, const GameResult& result, bool watchable);

private:
    std::string mScoresPath;
    std::string mReplaysFolder;
    std::vector<GameResult> mEntries;
    std::vector<bool> mWatchable;
    std::string mMessage;
};

}  // namespace KE
