/*
 * Checks that a played game comes back unchanged from its replay bytes, and that damaged, foreign
 * or unreadable files are refused with a message. SampleGame joins an encoded header to an encoded
 * body, and the parsing tests feed such bytes, or variants cut, patched or built by hand, straight
 * to ReplayReader::Parse. The later tests go through the disk: ReplayRecorder writes the sample
 * steps and ReadFile reads them, then ReplayFolder names, lists and prunes files. Counts and
 * positions in the sample are repeated as literals in the tests, so they must change together.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "TempGameDir.h"
#include "base/ReplayFolder.h"
#include "platform/AsyncFileWriter.h"
#include "world/ReplayEncoder.h"
#include "world/ReplayReader.h"
#include "world/ReplayRecorder.h"

using KE::ReplayReader;
using KE::StepInput;

namespace {

// Goes into the header and is also passed to the reader as the running game's version; a file is
// refused when the two differ, and one expected message spells this value out.
const std::string kVersion = "1.0.0";

// The fields lie within the reader's limits, such as start waves 1 to 200, so a test can spoil one
// of them and get that field's own error.
KE::ReplayHeader Header() {
    KE::ReplayHeader h;
    h.gameVersion = kVersion;
    h.seed = 4242;
    h.startWave = 50;
    h.date = 1797000000;
    h.arenaWidth = 1600;
    h.arenaHeight = 900;
    return h;
}

// pushX and pushY keep their defaults here; a test that wants a partial push sets them on the
// returned step.
StepInput Input(std::uint8_t held, std::uint8_t taps, int x, int y, bool focus = true) {
    StepInput in;
    in.held = held;
    in.taps = taps;
    in.aim = sf::Vector2i(x, y);
    in.focus = focus;
    return in;
}

// A short game with every kind of step: quiet runs, held keys, taps, a lost focus, an aim that
// jumps far and back, a stick's partial pushes, a check in the middle and the end.
struct Recorded {
    // What went in, kept beside the encoded file so that a test can compare the two.
    std::vector<StepInput> steps;
    std::vector<std::uint8_t> bytes;
};

Recorded SampleGame() {
    Recorded r;
    const auto up = StepInput::BitOf(KE::ShipControl::MoveUp);
    const auto laser = StepInput::BitOf(KE::ShipControl::Laser);
    const auto nova = StepInput::BitOf(KE::ShipControl::Nova);
    // Indexes of the stretches: 0-299 quiet, 300-349 moving and firing, 350-351 nova taps, 352-391
    // without focus, 392-421 leaning, 422 the lightest push; 423 steps in all. A stretch added or
    // resized shifts what the tests look up by index.
    for (int i = 0; i < 300; ++i) r.steps.push_back(Input(0, 0, 800, 450));
    // The laser is held for all 50 steps but tapped only in the first, while the aim moves by (1,
    // -2) a step, from (800, 450) to (849, 352).
    for (int i = 0; i < 50; ++i) r.steps.push_back(Input(up | laser, i == 0 ? laser : 0, 800 + i, 450 - 2 * i));
    // From (849, 352) this moves the aim by -20849 and +30648; the stretch after it comes back to
    // (3, 4), so both axes make a long move each way.
    r.steps.push_back(Input(0, nova, -20000, 31000));
    r.steps.push_back(Input(0, nova, -20000, 31000));  // a tap on each of two equal steps
    for (int i = 0; i < 40; ++i) r.steps.push_back(Input(up, 0, 3, 4, false));
    const auto left = StepInput::BitOf(KE::ShipControl::MoveLeft);
    for (int i = 0; i < 30; ++i) {
        StepInput leaning = Input(up | left, i == 0 ? laser : 0, 3, 4);
        leaning.pushX = static_cast<std::uint8_t>(1 + i / 10);  // 1, 2, 3: the lightest pushes
        leaning.pushY = 16;                                     // one way full, the other not
        r.steps.push_back(leaning);
    }
    // Only pushY is set, so the two axes differ here too. It has to stay the last step, because
    // the test finds it with steps.back().
    StepInput lightest = Input(up, 0, 3, 4);
    lightest.pushY = 1;
    r.steps.push_back(lightest);
    r.bytes = KE::ReplayEncoder::EncodeHeader(Header());
    KE::ReplayEncoder encoder;
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
        encoder.AddStep(r.steps[i]);
        // A check carries the number of steps before it, so it is added right after index 350; the
        // reader refuses one that is out of place. Here it also falls between the two equal nova
        // steps, which must still come back as two.
        if (i + 1 == 351) encoder.AddCheck({351, 50, 0x1234567890abcdefull});
    }
    // The count given here must match the steps added, or the reader refuses the file.
    encoder.AddEnd(KE::ReplayOutcome::GameOver, static_cast<std::int64_t>(r.steps.size()), 51, 0xfeedfacecafebeefull);
    const auto body = encoder.TakeBytes();
    r.bytes.insert(r.bytes.end(), body.begin(), body.end());
    return r;
}

TEST(ReplayFileTest, AGameReadsBackStepForStep) {
    const Recorded game = SampleGame();
    const ReplayReader::Result r = ReplayReader::Parse(game.bytes, kVersion);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.replay.header.seed, 4242u);
    EXPECT_EQ(r.replay.header.startWave, 50);
    EXPECT_EQ(r.replay.header.date, 1797000000);
    EXPECT_EQ(r.replay.header.arenaWidth, 1600);
    EXPECT_EQ(r.replay.header.arenaHeight, 900);
    EXPECT_FALSE(r.replay.header.undying);
    // Covers the length and each step at once; a failure does not tell which step differs.
    EXPECT_TRUE(r.replay.steps == game.steps);
    ASSERT_EQ(r.replay.checks.size(), 1u);
    EXPECT_EQ(r.replay.checks[0].step, 351);
    EXPECT_EQ(r.replay.checks[0].wave, 50);
    EXPECT_EQ(r.replay.checks[0].digest, 0x1234567890abcdefull);
    EXPECT_EQ(r.replay.outcome, KE::ReplayOutcome::GameOver);
    EXPECT_EQ(r.replay.endWave, 51);
    EXPECT_EQ(r.replay.endDigest, 0xfeedfacecafebeefull);
    // The leaning steps start at index 392, so 405 is i = 13 and its pushX is 1 + 13 / 10 = 2.
    EXPECT_EQ(r.replay.steps[405].PushOf(KE::ShipControl::MoveLeft), 2);
    EXPECT_EQ(r.replay.steps[405].PushOf(KE::ShipControl::MoveUp), 16);
    EXPECT_EQ(r.replay.steps.back().PushOf(KE::ShipControl::MoveUp), 1);
    // Quiet stretches cost next to nothing: 423 steps in well under two bytes a step.
    EXPECT_LT(game.bytes.size(), 423u * 2);
}

// Files of the first format, from before the stick's push was kept, still play: every push is
// full there, and the high bits of the taps byte meant nothing then.
TEST(ReplayFileTest, TheFirstFormatStillReads) {
    KE::ReplayHeader h = Header();
    // Only the header is told the old version; the encoder is not. The steps below therefore set
    // no push, which that format could not hold.
    h.formatVersion = 1;
    std::vector<std::uint8_t> bytes = KE::ReplayEncoder::EncodeHeader(h);
    KE::ReplayEncoder e;
    const auto up = StepInput::BitOf(KE::ShipControl::MoveUp);
    for (int i = 0; i < 20; ++i) e.AddStep(Input(up, 0, 10, 20));
    e.AddEnd(KE::ReplayOutcome::Quit, 20, 1, 7);
    const auto body = e.TakeBytes();
    bytes.insert(bytes.end(), body.begin(), body.end());
    const ReplayReader::Result r = ReplayReader::Parse(bytes, kVersion);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.replay.steps.size(), 20u);
    EXPECT_EQ(r.replay.steps[5].PushOf(KE::ShipControl::MoveUp), KE::ShipControls::kFullPush);

    // A run whose taps byte claims a push byte is foreign to that format.
    std::vector<std::uint8_t> claims(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() - body.size()));
    // Only the header is kept from the file above, so the version is still 1. The first three
    // bytes also appear in the table of bad files, where under the current format they are refused
    // as cut short instead.
    for (std::uint8_t b : {0x04, 0x60, 0x80, 0x33, 0x06, 0x04, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}) claims.push_back(b);
    const ReplayReader::Result bad = ReplayReader::Parse(claims, kVersion);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("unknown controls"), std::string::npos) << bad.error;
}

// Every damaged or foreign file is refused with a message naming its problem.
TEST(ReplayFileTest, BadFilesAreRefusedWithTheirProblem) {
    const std::vector<std::uint8_t> good = SampleGame().bytes;
    // SampleGame starts with this same header, so the size marks exactly where its entries begin.
    const std::size_t headerSize = KE::ReplayEncoder::EncodeHeader(Header()).size();
    struct Case {
        std::string name;
        std::function<std::vector<std::uint8_t>()> bytes;
        // Looked for anywhere in the error, so a case may give just the telling part of it.
        std::string message;
    };
    // Spoils the header before encoding and adds only an end at step 0, so that no steps or checks
    // can be the cause of the refusal.
    auto withHeader = [](std::function<void(KE::ReplayHeader&)> change) {
        KE::ReplayHeader h = Header();
        change(h);
        std::vector<std::uint8_t> bytes = KE::ReplayEncoder::EncodeHeader(h);
        KE::ReplayEncoder e;
        e.AddEnd(KE::ReplayOutcome::Quit, 0, 0, 0);
        const auto body = e.TakeBytes();
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    // Puts raw entries behind the sample's good header, so the error has to come from the entries.
    auto body = [headerSize, good](std::vector<std::uint8_t> entries) {
        std::vector<std::uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(headerSize));
        bytes.insert(bytes.end(), entries.begin(), entries.end());
        return bytes;
    };
    // Byte 8 of the file holds the format version. The rest stays as it was, and this index must
    // follow if the header's layout changes.
    auto withVersion = [good](std::uint8_t version) {
        auto b = good;
        b[8] = version;
        return b;
    };
    const std::vector<Case> cases = {
        {"empty", [] { return std::vector<std::uint8_t>(); }, "not a replay file"},
        {"random bytes",
         [] {
             // A fixed formula (7, 138, 13, ...), so the bytes are the same on every run.
             std::vector<std::uint8_t> b(4096);
             for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 131 + 7);
             return b;
         },
         "not a replay file"},
        {"cut in the header", [good] { return std::vector<std::uint8_t>(good.begin(), good.begin() + 14); },
         "truncated in its header"},
        {"cut in an entry", [good] { return std::vector<std::uint8_t>(good.begin(), good.end() - 3); }, "truncated"},
        {"cut before the end", [good, headerSize] { return std::vector<std::uint8_t>(good.begin(), good.begin() + headerSize + 4); },
         "truncated"},
        {"format version 3", [withVersion] { return withVersion(3); }, "format version 3, this game reads versions 1 to 2"},
        {"format version 0", [withVersion] { return withVersion(0); }, "format version 0"},
        {"cut in a push byte", [body] { return body({0x04, 0x60, 0x80}); }, "truncated"},
        {"another game version", [withHeader] { return withHeader([](KE::ReplayHeader& h) { h.gameVersion = "0.9.0"; }); },
         "recorded by version 0.9.0 of the game, this is version 1.0.0"},
        {"start wave 999", [withHeader] { return withHeader([](KE::ReplayHeader& h) { h.startWave = 999; }); },
         "start wave 999 out of 1-200"},
        {"arena 0x0",
         [withHeader] {
             return withHeader([](KE::ReplayHeader& h) { h.arenaWidth = h.arenaHeight = 0; });
         },
         "arena 0x0 out of range"},
        {"a run of a billion steps", [body] { return body({0x80, 0xd0, 0xac, 0xf3, 0x0e, 0x20}); }, "more than 3000000 steps"},
        {"an empty run", [body] { return body({0x00, 0x20}); }, "an empty run of steps"},
        {"an unknown entry", [body] { return body({0x07}); }, "an unknown entry"},
        {"an endless varint", [body] { return body(std::vector<std::uint8_t>(12, 0xff)); }, "truncated"},
        {"a check out of place", [body] { return body({0x05, 0x09, 1, 2, 3, 4, 5, 6, 7, 8}); }, "out of place"},
        {"an end that miscounts", [body] { return body({0x04, 0x20, 0x0a, 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}); },
         "ends at step 5 but holds 1 steps"},
        {"data after the end",
         [good] {
             // A single byte behind a complete game is enough to have the file refused.
             auto b = good;
             b.push_back(0x04);
             return b;
         },
         "data after the end"},
    };
    for (const Case& c : cases) {
        const ReplayReader::Result r = ReplayReader::Parse(c.bytes(), kVersion);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(ReplayFileTest, FilesThatCannotBeReadSayWhy) {
    KETest::TempGameDir dir;
    boost::filesystem::create_directory(dir.File("folder"));
    {
        std::ofstream big(dir.File("big.replay"), std::ios::binary);
        // Writing one byte at offset kMaxFileBytes + 1 makes the file two bytes longer than the
        // limit. The stream closes with its block, so the size is on disk before ReadFile looks.
        big.seekp(static_cast<std::streamoff>(ReplayReader::kMaxFileBytes) + 1);
        big.put('x');  // sparse: no real disk spent
    }
    const std::pair<std::string, std::string> cases[] = {
        {dir.File("missing.replay"), "no such file"},
        {dir.File("folder"), "a folder, not a file"},
        {dir.File("big.replay"), "too large"},
    };
    for (const auto& [path, message] : cases) {
        const ReplayReader::Result r = ReplayReader::ReadFile(path, kVersion);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_NE(r.error.find(message), std::string::npos) << path << ": " << r.error;
    }
}

// The recorder hands its bytes to the disk on a thread of its own; what it leaves is a whole
// replay, and a folder it cannot write in costs one log line, nothing more.
TEST(ReplayFileTest, TheRecorderWritesAWholeFileOrOneLogLine) {
    KETest::TempGameDir dir;
    const Recorded game = SampleGame();
    // Shared by both recorders: it must still be empty after the first, so whatever is in it at
    // the end came from the second.
    std::ostringstream log;
    {
        KE::ReplayRecorder recorder(dir.File("game.replay"), Header(), log);
        for (std::size_t i = 0; i < game.steps.size(); ++i) {
            recorder.Step(game.steps[i]);
            if (i + 1 == 351) recorder.Check({351, 50, 0x1234567890abcdefull});
        }
        recorder.End(KE::ReplayOutcome::GameOver, static_cast<std::int64_t>(game.steps.size()), 51, 0xfeedfacecafebeefull);
        // The bytes are written on another thread, so the file is read only after Finish and after
        // the recorder is gone.
        recorder.Finish();
    }
    const ReplayReader::Result r = ReplayReader::ReadFile(dir.File("game.replay"), kVersion);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.replay.steps == game.steps);
    EXPECT_EQ(log.str(), "");

    {
        KE::ReplayRecorder recorder(dir.File("no/such/folder/game.replay"), Header(), log);
        // The recorder is driven through a whole game although its file cannot be created; none of
        // these calls may add a second line.
        for (const StepInput& in : game.steps) recorder.Step(in);
        recorder.End(KE::ReplayOutcome::Quit, static_cast<std::int64_t>(game.steps.size()), 1, 0);
        recorder.Finish();
    }
    const std::string text = log.str();
    EXPECT_NE(text.find("ReplayRecorder: the game is not recorded: cannot create"), std::string::npos) << text;
    // The first line break must also be the last character. An empty log would pass this alone,
    // since both sides would be npos, but the check before it rules that out.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
}

// The folder keeps the newest games; files the caller spares are never removed.
TEST(ReplayFileTest, TheFolderKeepsTheNewestGames) {
    KETest::TempGameDir dir;
    const KE::ReplayFolder folder(dir.File("replays"));
    std::ostringstream log;
    ASSERT_TRUE(folder.Prepare(log));
    std::vector<std::string> made;
    for (int i = 0; i < 25; ++i) {
        const std::string path = folder.NewPath(1797000000 + 60 * i);
        KETest::WriteFile(path, "x");
        // Bare file names, the form in which Prune is given the files to spare.
        made.push_back(boost::filesystem::path(path).filename().string());
    }
    // Two games in the same second get two names.
    const std::string twin = folder.NewPath(1797000000);
    EXPECT_NE(boost::filesystem::path(twin).filename().string(), made[0]);
    // The spared file counts among the 20: of 25 files five must go, and with made[1] kept those
    // are made[0] and made[2] to made[5]. What is left is made[1] and made[6] to made[24]. The
    // twin was only named, never written, so it is not among them.
    folder.Prune(20, {made[1]}, log);
    std::vector<std::string> left;
    // The checks below rely on List giving the oldest first.
    for (const std::string& p : folder.List()) left.push_back(boost::filesystem::path(p).filename().string());
    ASSERT_EQ(left.size(), 20u);
    EXPECT_EQ(left.front(), made[1]);  // spared, though among the oldest
    EXPECT_EQ(left[1], made[6]);
    EXPECT_EQ(left.back(), made[24]);
    EXPECT_EQ(log.str(), "");
}

}  // namespace
