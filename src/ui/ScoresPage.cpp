/*
 * Turns the stored results into rows of a menu page and a chosen row back into a replay to watch.
 * Fill loads the table and rebuilds entries, watchable flags and menu items together. TakeChosen
 * then maps an activated item to its entry by index, so it relies on the last Fill. Both write the
 * message that DrawNotes shows at the bottom of the page.
 */
#include "ui/ScoresPage.h"

#include <boost/filesystem.hpp>
#include <ctime>

#include "base/LaunchOptions.h"
#include "ui/MenuManager.h"
#include "ui/TScreen.h"
#include "world/ReplayReader.h"
#include "world/ScoreTable.h"

namespace KE {

namespace {
// The page's layout in logical units: rows smaller than the other pages' items, so a whole
// row fits across the screen.
constexpr float kRowsLeft = 170.0f;
constexpr float kRowsTop = 230.0f;
constexpr float kRowSpacing = 42.0f;
constexpr unsigned kRowSize = 26;
constexpr float kTitleTop = 130.0f;
constexpr unsigned kTitleSize = 48;
constexpr float kNoteAboveBottom = 70.0f;
constexpr unsigned kNoteSize = 20;
// Fill and TakeChosen both build item ids from this prefix and the zero-based entry index:
// "score_0" is the row shown with rank 1.
const char* const kRowPrefix = "score_";

}  // namespace

void ScoresPage::AddPage(MenuManager& menu, const sf::Font* font) {
    menu.AddMenu(kPageId);
    menu.SetPageLayout(kRowsLeft, kRowsTop, 0.0f, kRowSpacing, font, kRowSize);
}

std::string ScoresPage::Row(int rank, const GameResult& r, bool watchable) {
    // Starts empty so that a time localtime_r cannot convert leaves the row without a date. A
    // four-digit year needs 11 of the 16 bytes, the terminator included.
    char date[16] = "";
    const std::time_t when = static_cast<std::time_t>(r.date);
    std::tm local{};
    if (localtime_r(&when, &local)) std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::string row = std::to_string(rank) + ".  " + OutcomeLabel(r.outcome) + "   wave " + std::to_string(r.wave) +
                      "   " + std::to_string(r.kills) + " kills   " + r.PlayTime() + "   " + date;
    if (watchable) row += "   (replay)";
    return row;
}

void ScoresPage::Fill(MenuManager& menu, std::ostream& log) {
    ScoreTable table(mScoresPath);
    table.Load(log);
    mEntries = table.Entries();
    mWatchable.clear();
    // A problem reported on an earlier visit must not greet the player when the page opens again.
    mMessage.clear();
    std::vector<std::unique_ptr<MenuItem>> items;
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        // With an error code, is_regular_file reports a missing or unreadable path as false
        // instead of throwing, so the row merely loses its replay mark.
        boost::system::error_code ec;
        const bool watchable = !mEntries[i].replay.empty() &&
                               boost::filesystem::is_regular_file(mReplaysFolder + "/" + mEntries[i].replay, ec);
        // Pushed for every entry, watchable or not, to keep mWatchable index for index with
        // mEntries.
        mWatchable.push_back(watchable);
        items.push_back(std::make_unique<MenuItem>(kRowPrefix + std::to_string(i),
                                                   Row(static_cast<int>(i) + 1, mEntries[i], watchable)));
    }
    items.push_back(std::make_unique<MenuItem>("dummy", ""));
    items.push_back(std::make_unique<MenuItem>("scores_back", "< Back", std::string("menu_main")));
    menu.ReplaceItems(kPageId, std::move(items));
}

// Takes the first activated row in table order; null with an unchanged message means that no row
// was activated.
std::shared_ptr<const Replay> ScoresPage::TakeChosen(MenuManager& menu, std::ostream& log) {
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (!menu.WasActivated(kRowPrefix + std::to_string(i))) continue;
        if (!mWatchable[i]) {
            mMessage = "The replay of this game is no longer kept.";
            return nullptr;
        }
        const std::string path = mReplaysFolder + "/" + mEntries[i].replay;
        // The file is read only now, so one that has vanished or changed since Fill ends up as a
        // read error in the message.
        ReplayReader::Result read = ReplayReader::ReadFile(path, LaunchOptions::Version());
        // A replay that reads well is still refused when its header is marked undying; the message
        // then gives that reason, as read.error belongs to failed reads.
        if (!read.ok || read.replay.header.undying) {
            mMessage = mEntries[i].replay + ": " + (read.ok ? "made by the test runner" : read.error);
            log << "ScoresPage: cannot play " << path << ": " << mMessage << std::endl;
            return nullptr;
        }
        log << "ScoresPage: watching " << path << std::endl;
        return std::make_shared<const Replay>(std::move(read.replay));
    }
    return nullptr;
}

void ScoresPage::DrawNotes(TScreen& screen, const sf::Font& font, float width, float height, sf::Uint8 alpha) const {
    const sf::Color white(255, 255, 255, alpha), gold(255, 220, 120, alpha), outline(0, 0, 0, alpha);
    screen.DrawOutlinedText(font, "Best games", gold, outline, 3, 0.0f, kTitleSize, width / 2.0f, kTitleTop, 0.5f, 0.5f);
    if (mEntries.empty())
        screen.DrawOutlinedText(font, "No games yet: play one to the end.", white, outline, 2, 0.0f, kRowSize,
                                width / 2.0f, kRowsTop + kRowSpacing, 0.5f, 0.5f);
    // One line serves both purposes: a pending message takes the place of the standing note and
    // changes its colour. At a height of 1080 it is placed at 1010.
    const std::string note = mMessage.empty()
                                 ? "Games started at a later wave, and replays, do not enter the table."
                                 : mMessage;
    screen.DrawOutlinedText(font, note, mMessage.empty() ? white : sf::Color(255, 120, 100, alpha), outline, 2, 0.0f,
                            kNoteSize, width / 2.0f, height - kNoteAboveBottom, 0.5f, 0.5f);
}

}  // namespace KE
