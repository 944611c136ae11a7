/*
 * Keeps a short ranking in memory and converts it to and from one text line per game. Load fills
 * the entries through Parse and Save writes them through Format; Insert changes only the memory,
 * so a new result lasts beyond the program only after a Save. Insert searches by
 * GameResult::Better and relies on the entries being sorted, which Parse's sort and Insert's own
 * placing keep true.
 */
#include "world/ScoreTable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <boost/filesystem.hpp>

namespace KE {

namespace {
// A replay's name as the table keeps it: a plain file name, never a path.
bool PlainName(const std::string& name) {
    // The two dot names hold no slash but mean directories, so they are refused on their own.
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}
}  // namespace

std::string ScoreTable::Format(const std::vector<GameResult>& entries) {
    std::ostringstream out;
    out << kHeader << "\n";
    for (const GameResult& r : entries)
        out << OutcomeWord(r.outcome) << ' ' << r.wave << ' ' << r.bossesBeaten << ' ' << r.kills << ' '
            << r.continuesUsed << ' ' << r.steps << ' ' << r.seed << ' ' << r.startWave << ' ' << r.date << ' '
            << (r.replay.empty() ? "-" : r.replay) << "\n";
    return out.str();
}

std::vector<GameResult> ScoreTable::Parse(const std::string& text, std::string& error) {
    std::vector<GameResult> entries;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        error = "not a score table of this version";
        return {};
    }
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string outcome, replay, rest;
        GameResult r;
        // One bad field, a missing one or an extra word after the replay name rejects the whole
        // table, not just this line. The range tests come after the extraction, so they see only
        // values that were really read.
        if (!(fields >> outcome >> r.wave >> r.bossesBeaten >> r.kills >> r.continuesUsed >> r.steps >> r.seed >>
              r.startWave >> r.date >> replay) ||
            (fields >> rest) || !OutcomeFromWord(outcome, r.outcome) || r.wave < 0 || r.wave > 200 ||
            r.bossesBeaten < 0 || r.bossesBeaten > 4 || r.kills < 0 || r.continuesUsed < 0 || r.steps < 0 ||
            r.startWave < 1 || r.startWave > 200 || (replay != "-" && !PlainName(replay))) {
            error = "line " + std::to_string(number) + " is damaged";
            return {};
        }
        r.replay = replay == "-" ? std::string() : replay;
        entries.push_back(r);
        // Checked after the push: ten entries pass, the eleventh fails.
        if (entries.size() > kSize) {
            error = "more than " + std::to_string(kSize) + " entries";
            return {};
        }
    }
    // A hand-edited order is put right here; equal games keep their order in the file.
    std::stable_sort(entries.begin(), entries.end(), GameResult::Better);
    return entries;
}

void ScoreTable::Load(std::ostream& log) {
    mEntries.clear();
    boost::system::error_code ec;
    if (!boost::filesystem::exists(mPath, ec)) return;  // no games yet
    std::ifstream file(mPath, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    std::string error;
    if (!file) error = std::string("unreadable: ") + std::strerror(errno);
    // Exactly 65,536 bytes still pass.
    if (error.empty() && text.str().size() > 64 * 1024) error = "too large";
    if (error.empty()) mEntries = Parse(text.str(), error);
    if (error.empty()) return;
    const std::string aside = mPath + ".bad";
    boost::filesystem::rename(mPath, aside, ec);
    log << "ScoreTable::Load() " << mPath << ": " << error << "; "
        << (ec ? "it could not be set aside (" + ec.message() + ")" : "set aside as " + aside)
        << ", a new table begins" << std::endl;
    mEntries.clear();
}

bool ScoreTable::Save(std::ostream& log) const {
    const std::string temp = mPath + ".tmp";
    const std::string text = Format(mEntries);
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    bool ok = file != nullptr;
    int error = ok ? 0 : errno;
    // The flush makes buffered bytes reach the system now, so a failed write shows before the
    // rename. The errno is saved at once because the calls that follow may change it.
    if (ok && (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0)) {
        ok = false;
        error = errno;
    }
    // Closed even after a failed write, but then the first error is the one kept.
    if (file && std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The last step: the old table stays in place until the new text is written and closed.
    if (ok && std::rename(temp.c_str(), mPath.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        std::remove(temp.c_str());
        log << "ScoreTable::Save() cannot write " << mPath << ": " << std::strerror(error) << std::endl;
    }
    return ok;
}

int ScoreTable::Insert(const GameResult& result) {
    // The upper bound puts a result behind its equals, so the earlier game keeps the better rank.
    // With ten entries, a result that beats the fourth but not the third gets index 3, the old
    // tenth drops out and 4 is returned.
    const auto at = std::upper_bound(mEntries.begin(), mEntries.end(), result, GameResult::Better);
    const std::size_t rank = static_cast<std::size_t>(at - mEntries.begin());
    if (rank >= kSize) return 0;
    mEntries.insert(at, result);
    if (mEntries.size() > kSize) mEntries.pop_back();
    return static_cast<int>(rank) + 1;
}

std::set<std::string> ScoreTable::Replays() const {
    std::set<std::string> names;
    for (const GameResult& r : mEntries)
        if (!r.replay.empty()) names.insert(r.replay);
    return names;
}

}  // namespace KE
