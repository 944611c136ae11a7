/*
 * Checks how PakReader opens an archive, serves its entries and refuses damaged ones. BuildPak
 * makes small archives in memory, Stream hands them to Open, and SelectFile then picks the entry
 * that read, seek, tell and getSize work on. Positions count from the start of that entry, not of
 * the archive. Messages are checked on two channels: the reasons for a refused Open in the stream
 * given to SetLog, and the errors of later calls on captured stdout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "assets/PakReader.h"
#include "TempGameDir.h"

using KE::PakReader;
using KETest::BuildPak;

namespace {

const std::string kAlpha = "alpha-contents";  // 14 bytes
const std::string kBeta = "BETA";

// The string stream holds its own copy of the bytes, so a temporary from BuildPak may be passed
// in. Ownership of the stream goes on to the reader.
std::unique_ptr<std::istream> Stream(const std::string& bytes) { return std::make_unique<std::istringstream>(bytes); }

// Reads from the current position, not from the start of the entry, and leaves the reader at the
// end. Both 0 and a negative result stop the loop, so a refused read gives an empty string.
std::string ReadAll(PakReader& reader, std::size_t chunk) {
    std::string out;
    std::vector<char> buffer(chunk);
    for (;;) {
        const sf::Int64 got = reader.read(buffer.data(), static_cast<sf::Int64>(chunk));
        if (got <= 0) break;
        out.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return out;
}

// XOR is its own inverse, so the same call scrambles and unscrambles. The key repeats over the
// text and must not be empty, because its size is the divisor.
std::string Scramble(const std::string& plain, const std::string& key) {
    std::string out = plain;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

class PakReaderTest : public ::testing::Test {
protected:
    // Must return void, because ASSERT_TRUE leaves the function with a plain return when it fails.
    void OpenTwoEntries() {
        reader.SetLog(&log);
        ASSERT_TRUE(reader.Open(Stream(BuildPak({{"a.png", kAlpha}, {"b.fx", kBeta}})), "two.pak"));
    }
    PakReader reader;
    std::ostringstream log;
};

TEST_F(PakReaderTest, ReadsStayInsideTheSelectedEntry) {
    OpenTwoEntries();
    ASSERT_TRUE(reader.SelectFile("a.png"));
    EXPECT_EQ(reader.getSize(), static_cast<sf::Int64>(kAlpha.size()));
    EXPECT_EQ(reader.tell(), 0);
    char buffer[64] = {};
    // Asking for more than the entry holds gives the entry and nothing of its neighbour.
    EXPECT_EQ(reader.read(buffer, sizeof buffer), static_cast<sf::Int64>(kAlpha.size()));
    EXPECT_EQ(std::string(buffer, kAlpha.size()), kAlpha);
    // At the end of the entry a read gives 0, and tell stays at 14 instead of running on.
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 0);
    EXPECT_EQ(reader.tell(), static_cast<sf::Int64>(kAlpha.size()));

    ASSERT_TRUE(reader.SelectFile("b.fx"));
    // Four bytes in chunks of 3 arrive as 3, then 1, then 0, so a short read in the middle must
    // not lose data.
    EXPECT_EQ(ReadAll(reader, 3), kBeta);
}

TEST_F(PakReaderTest, SeeksCountFromTheEntryAndNeverLeaveIt) {
    OpenTwoEntries();
    ASSERT_TRUE(reader.SelectFile("b.fx"));
    struct Case {
        sf::Int64 to, result;
        const char* rest;
    };
    // The entry is 4 bytes long. Seeking to 4, just past the last byte, is allowed and leaves
    // nothing to read, while 5 and -1 are refused.
    const Case cases[] = {{2, 2, "TA"}, {0, 0, "BETA"}, {4, 4, ""}, {5, -1, ""}, {-1, -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Starts each case from 1, since the case before may have read to the end. As 1 is neither
        // the start nor the end, a refused seek that moved the position would show.
        ASSERT_EQ(reader.seek(1), 1);
        EXPECT_EQ(reader.seek(c.to), c.result);
        if (c.result >= 0) {
            EXPECT_EQ(reader.tell(), c.to);
            EXPECT_EQ(ReadAll(reader, 16), c.rest);
        } else {
            EXPECT_EQ(reader.tell(), 1);  // a refused seek leaves the position alone
        }
    }
}

TEST_F(PakReaderTest, NamesMatchExactly) {
    OpenTwoEntries();
    // Near misses of "a.png": other case, a folder in front, a trailing space, and no name.
    for (const char* name : {"A.png", "data/a.png", "a.png ", ""}) {
        SCOPED_TRACE(name);
        // Capturing anew for each name ties one message to one miss.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(reader.SelectFile(name));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string("PakFile Error: File cannot be found: ") + name + "\n");
        // Nothing is selected after a miss, so a load that goes on reads nothing.
        char c;
        EXPECT_EQ(reader.getSize(), 0);
        EXPECT_EQ(reader.read(&c, 1), 0);
        EXPECT_EQ(reader.seek(0), -1);
    }
}

TEST(PakReaderClosed, AnswersEveryCallWithTheNotOpenedMessage) {
    PakReader reader;
    char c;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(reader.SelectFile("a.png"));
    EXPECT_EQ(reader.read(&c, 1), 0);
    EXPECT_EQ(reader.seek(0), -1);
    EXPECT_EQ(reader.tell(), -1);
    EXPECT_EQ(reader.getSize(), 0);
    const std::string line = "PakFile Error: PakFile not opened or assigned.\n";
    // The five calls above print four lines between them. The whole output is compared, so one
    // line more or less fails.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line + line + line + line);
}

TEST_F(PakReaderTest, KeyUnscramblesByPositionWhateverTheReadSizes) {
    const std::string key = "k3y";
    const std::string plain = "the quick brown fox";
    reader.SetKey(key);
    // The scrambled text is the second entry, yet its first byte goes with key[0]: the key starts
    // afresh with the entry.
    ASSERT_TRUE(reader.Open(Stream(BuildPak({{"pad", "xx"}, {"t.txt", Scramble(plain, key)}})), "keyed.pak"));
    // The text has 19 bytes and the key 3. Chunks of 2 start at bytes 0, 2, 4 and so at key[0],
    // key[2], key[1], while 64 takes everything in one read.
    for (std::size_t chunk : {1u, 2u, 5u, 64u}) {
        SCOPED_TRACE(chunk);
        // ReadAll left the position at the end, so selecting again is what rewinds for the next
        // chunk size.
        ASSERT_TRUE(reader.SelectFile("t.txt"));
        EXPECT_EQ(ReadAll(reader, chunk), plain);
    }
    // After a seek the key follows the position: byte 4 is unscrambled with key[1].
    ASSERT_TRUE(reader.SelectFile("t.txt"));
    ASSERT_EQ(reader.seek(4), 4);
    EXPECT_EQ(ReadAll(reader, 3), plain.substr(4));
    // Without a key the bytes pass unchanged.
    reader.SetKey("");
    ASSERT_TRUE(reader.SelectFile("t.txt"));
    EXPECT_EQ(ReadAll(reader, 4), Scramble(plain, key));
}

// Overwrites four bytes, lowest first: 1000 is 0x3E8 and becomes E8 03 00 00. The string is taken
// by value, so the caller's archive stays intact for the next case; at + 3 must lie inside it.
std::string WithU32(std::string bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(PakReaderRefuses, MalformedArchives) {
    const std::string good = BuildPak({{"a.png", kAlpha}, {"b.fx", kBeta}});
    // Table layout of `good`: header 12; entry "a.png" at 12 (name 14..18, offset 19, size 23);
    // entry "b.fx" at 27 (name 29..32, offset 33, size 37); data from 41.
    const std::size_t aOffset = 19, aSize = 23, bOffset = 33, bSize = 37;
    // Bytes 12 and 13 hold the name length of entry 0, low byte first, so clearing both makes it
    // 0.
    std::string emptyName = good;
    emptyName[12] = 0;
    emptyName[13] = 0;
    struct Case {
        const char* what;
        std::string bytes;
        // The text expected between the brackets of the log line.
        const char* reason;
    };
    // The good archive has 59 bytes. With a count of 3, the third entry is read at 41, where the
    // letters "al" give a name length of 0x6C61, far past the end. Cut to 30 bytes, only 18 follow
    // the header, but two entries take at least 20. An offset of 0xFFFFFFFF plus size 2 would be 1
    // in 32 bits, so the sum needs a wider type. Offset 12 points into the table, which ends at
    // 41.
    const std::vector<Case> cases = {
        {"empty", "", "shorter than its header"},
        {"half a header", good.substr(0, 7), "shorter than its header"},
        {"wrong magic", "KPAX" + good.substr(4), "not a pak archive"},
        {"unknown version", WithU32(good, 4, 2), "unknown version 2"},
        {"huge count", WithU32(good, 8, 0xFFFFFFFFu), "entry count 4294967295 does not fit the archive"},
        {"count one too many", WithU32(good, 8, 3), "table cut short at entry 2"},
        {"table cut", good.substr(0, 30), "entry count 2 does not fit the archive"},
        {"name length past the end", WithU32(good, 12, 0xFFFF), "table cut short at entry 0"},
        {"empty name", emptyName, "entry 0 has an empty name"},
        {"data cut by one byte", good.substr(0, good.size() - 1), "entry b.fx lies outside the archive's data"},
        {"size past the end", WithU32(good, aSize, 1000), "entry a.png lies outside the archive's data"},
        {"offset past the end", WithU32(good, bOffset, 0xFFFFFFF0u), "entry b.fx lies outside the archive's data"},
        {"size wraps 32 bits", WithU32(WithU32(good, bOffset, 0xFFFFFFFFu), bSize, 2),
         "entry b.fx lies outside the archive's data"},
        {"data inside the table", WithU32(good, aOffset, 12), "entry a.png lies outside the archive's data"},
        {"repeated name", BuildPak({{"a", "1"}, {"a", "2"}}), "entry name repeated: a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new reader and log for each case, so that no state or text carries over.
        PakReader reader;
        std::ostringstream log;
        reader.SetLog(&log);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(reader.Open(Stream(c.bytes), "bad.pak"));
        // Ends the capture and drops the text; only the log is compared here.
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(reader.IsOpen());
        // Holds even when the fault is in the second entry: the first must not stay behind in the
        // table.
        EXPECT_TRUE(reader.Table().empty());
        EXPECT_EQ(log.str(), std::string("PakReader::Open() Archive refused (") + c.reason + "), filename: bad.pak\n");
    }
}

TEST(PakReaderRefuses, AnArchiveThatWasOpenBeforeIsClosedByABadOne) {
    PakReader reader;
    ASSERT_TRUE(reader.Open(Stream(BuildPak({{"a", "1"}})), "good.pak"));
    testing::internal::CaptureStdout();
    // Four bytes are fewer than the 12 of the header, so this open fails.
    EXPECT_FALSE(reader.Open(Stream("junk"), "bad.pak"));
    // Would succeed if the entries of good.pak were still there.
    EXPECT_FALSE(reader.SelectFile("a"));
    testing::internal::GetCapturedStdout();
}

TEST(PakReaderFile, OpensAFileAndRefusesAMissingOne) {
    KETest::TempGameDir dir;
    KETest::WriteFile("game.pak", BuildPak({{"empty", ""}, {"x", "xyz"}}));
    PakReader reader;
    ASSERT_TRUE(reader.Open("game.pak"));
    // The size covers the whole file, header and table included, not only the entries' data.
    EXPECT_EQ(reader.ArchiveSize(), KETest::ReadFile("game.pak").size());
    ASSERT_TRUE(reader.SelectFile("x"));
    EXPECT_EQ(ReadAll(reader, 2), "xyz");
    // getSize is 0 after a miss too, so the true result here is what tells an empty entry from an
    // absent one.
    ASSERT_TRUE(reader.SelectFile("empty"));
    EXPECT_EQ(reader.getSize(), 0);
    EXPECT_EQ(ReadAll(reader, 2), "");

    std::ostringstream log;
    PakReader missing;
    missing.SetLog(&log);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(missing.Open("nothing.pak"));
    testing::internal::GetCapturedStdout();
    // A file that cannot be opened is reported in the same form as a malformed archive, with its
    // own reason.
    EXPECT_EQ(log.str(), "PakReader::Open() Archive refused (the file cannot be opened), filename: nothing.pak\n");
}

}  // namespace
