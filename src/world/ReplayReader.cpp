/*
 * Turns a replay file's bytes back into a Replay and gives up at the first thing that does not
 * fit. ReadFile checks the path and size, loads the bytes and passes them to Parse, which reads
 * the header and then entries until the bytes run out. The order of the reads is the file's
 * layout, since one cursor moves through the data. The steps decoded so far are the count that
 * checks and the end entry must agree with, and the aim carries over from run to run.
 */
#include "world/ReplayReader.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include <boost/filesystem.hpp>

#include "world/ReplayEncoder.h"

namespace KE {

namespace {
// A cursor over the bytes; every read says whether the bytes were there.
class Bytes {
public:
    // Keeps a reference, so the data must outlive the cursor.
    explicit Bytes(const std::vector<std::uint8_t>& data) : mData(data) {}
    bool AtEnd() const { return mPos >= mData.size(); }
    bool Byte(std::uint8_t& out) {
        if (AtEnd()) return false;
        out = mData[mPos++];
        return true;
    }
    bool Fixed(std::uint64_t& out, int size) {
        // mPos never passes the size, so this subtraction cannot wrap. On failure neither the
        // cursor nor out has moved.
        if (mData.size() - mPos < static_cast<std::size_t>(size)) return false;
        out = 0;
        // Lowest byte first: 0x40 0x06 reads as 1600.
        for (int i = 0; i < size; ++i) out |= static_cast<std::uint64_t>(mData[mPos++]) << (8 * i);
        return true;
    }
    bool Varint(std::uint64_t& out) {
        out = 0;
        // Shifts run from 0 to 63, at most ten bytes, which keeps each shift below the width of
        // the type. The bytes 0xAC 0x02 give 44 + 256 = 300.
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            out |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return true;
        }
        return false;  // longer than any 64-bit number
    }
    bool Text(std::string& out, std::size_t size) {
        if (mData.size() - mPos < size) return false;
        out.assign(reinterpret_cast<const char*>(mData.data()) + mPos, size);
        mPos += size;
        return true;
    }

private:
    const std::vector<std::uint8_t>& mData;
    std::size_t mPos = 0;
};

// Undoes the encoder's ZigZag: even numbers are zero or positive, odd ones negative, so 4 gives 2
// and 3 gives -2.
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// Starts from a fresh Result, so a half-read replay never travels with an error.
ReplayReader::Result Fail(std::string error) {
    ReplayReader::Result r;
    r.error = std::move(error);
    return r;
}
}  // namespace

ReplayReader::Result ReplayReader::Parse(const std::vector<std::uint8_t>& data, const std::string& gameVersion) {
    Bytes in(data);
    std::string magic;
    if (!in.Text(magic, 8) || magic != ReplayEncoder::kMagic) return Fail("not a replay file");
    Result result;
    ReplayHeader& h = result.replay.header;
    std::uint64_t v = 0;
    std::uint8_t length = 0;
    if (!in.Fixed(v, 2)) return Fail("truncated in its header");
    h.formatVersion = static_cast<std::uint16_t>(v);
    // Settled before anything else is read, because the version decides which bits of a taps byte
    // are known.
    if (h.formatVersion < ReplayHeader::kOldestReadVersion || h.formatVersion > ReplayHeader::kFormatVersion)
        return Fail("format version " + std::to_string(h.formatVersion) + ", this game reads versions " +
                    std::to_string(ReplayHeader::kOldestReadVersion) + " to " +
                    std::to_string(ReplayHeader::kFormatVersion));
    // Version 1 knew no push byte: its taps byte's high bits are all unknown.
    const std::uint8_t knownTaps = static_cast<std::uint8_t>(
        ReplayEncoder::kTapsMask | (h.formatVersion >= 2 ? ReplayEncoder::kPushBit : 0));
    if (!in.Byte(length) || !in.Text(h.gameVersion, length)) return Fail("truncated in its header");
    // The file holds inputs rather than game states, so a playback depends on the same rules being
    // in force; the version texts must be identical.
    if (h.gameVersion != gameVersion)
        return Fail("recorded by version " + h.gameVersion + " of the game, this is version " + gameVersion);
    if (!in.Fixed(v, 4)) return Fail("truncated in its header");
    h.seed = static_cast<std::uint32_t>(v);
    if (!in.Fixed(v, 2)) return Fail("truncated in its header");
    h.startWave = static_cast<std::uint16_t>(v);
    if (!in.Fixed(v, 8)) return Fail("truncated in its header");
    h.date = static_cast<std::int64_t>(v);
    std::uint64_t w = 0;
    // The width is read first and needs its own variable, as the height would overwrite it in v.
    if (!in.Fixed(w, 2) || !in.Fixed(v, 2)) return Fail("truncated in its header");
    h.arenaWidth = static_cast<std::uint16_t>(w);
    h.arenaHeight = static_cast<std::uint16_t>(v);
    std::uint8_t headerFlags = 0;
    if (!in.Byte(headerFlags)) return Fail("truncated in its header");
    // Bit 0 is the only flag known, so any other bit refuses the file and the comparison with 1
    // below is enough.
    if (headerFlags > 1) return Fail("unknown header flags");
    h.undying = headerFlags == 1;
    if (h.startWave < 1 || h.startWave > 200) return Fail("start wave " + std::to_string(h.startWave) + " out of 1-200");
    if (h.arenaWidth < 320 || h.arenaWidth > 8192 || h.arenaHeight < 200 || h.arenaHeight > 8192)
        return Fail("arena " + std::to_string(h.arenaWidth) + "x" + std::to_string(h.arenaHeight) + " out of range");

    Replay& replay = result.replay;
    // Starts at (0, 0) like the encoder's mLastAim; both ends must agree, as the file stores only
    // changes of the aim.
    sf::Vector2i aim;
    bool ended = false;
    while (!in.AtEnd()) {
        if (ended) return Fail("data after the end of the game");
        std::uint64_t head = 0;
        if (!in.Varint(head)) return Fail("truncated after step " + std::to_string(replay.steps.size()));
        // The low two bits are the kind, the rest the number: a head of 20 is kind 0 with a run of
        // 5 steps.
        const std::uint64_t number = head >> 2;
        switch (head & 3u) {
            case 0: {
                std::uint8_t flags = 0, taps = 0;
                // Zero would also make number - 1 wrap around in the insert below.
                if (number == 0) return Fail("an empty run of steps");
                // Compared with the room left rather than by adding, which a huge number could
                // overflow, and done before the insert allocates anything.
                if (number > static_cast<std::uint64_t>(kMaxSteps) - replay.steps.size())
                    return Fail("more than " + std::to_string(kMaxSteps) + " steps");
                if (!in.Byte(flags)) return Fail("truncated after step " + std::to_string(replay.steps.size()));
                if ((flags & ReplayEncoder::kTapsBit) && !in.Byte(taps)) return Fail("truncated after step " + std::to_string(replay.steps.size()));
                // Version 1 allows 0x0f here and version 2 allows 0x8f, so a push bit in a version
                // 1 file is refused.
                if ((taps & ~knownTaps) != 0)
                    return Fail("unknown controls in step " + std::to_string(replay.steps.size()));
                std::uint8_t push = 0xff;  // both ways full
                if ((taps & ReplayEncoder::kPushBit) && !in.Byte(push))
                    return Fail("truncated after step " + std::to_string(replay.steps.size()));
                if (flags & ReplayEncoder::kAimBit) {
                    std::uint64_t dx = 0, dy = 0;
                    if (!in.Varint(dx) || !in.Varint(dy))
                        return Fail("truncated after step " + std::to_string(replay.steps.size()));
                    // The change is added to the aim of the run before: from x = 100, a stored 5
                    // means -3 and gives 97.
                    const std::int64_t x = aim.x + UnZigZag(dx), y = aim.y + UnZigZag(dy);
                    // The range is tested while the values are still 64 bits wide, before the
                    // narrowing to int.
                    if (x < -1000000 || x > 1000000 || y < -1000000 || y > 1000000)
                        return Fail("aim out of range in step " + std::to_string(replay.steps.size()));
                    aim = sf::Vector2i(static_cast<int>(x), static_cast<int>(y));
                }
                StepInput first;
                first.held = static_cast<std::uint8_t>(flags & ReplayEncoder::kHeldMask);
                first.focus = (flags & ReplayEncoder::kFocusBit) != 0;
                first.taps = static_cast<std::uint8_t>((taps & ReplayEncoder::kTapsMask) << ReplayEncoder::kFirstTap);
                // The push is stored less one: 0xF2 gives 3 across and 16 down or up. The default
                // 0xff gives 16 both ways.
                first.pushX = static_cast<std::uint8_t>((push & 0x0f) + 1);
                first.pushY = static_cast<std::uint8_t>((push >> 4) + 1);
                first.aim = aim;
                StepInput rest = first;
                // A press belongs to the run's first step alone; copied along, it would be taken
                // again on each later step. Held controls, focus, push and aim do repeat.
                rest.taps = 0;
                replay.steps.push_back(first);
                replay.steps.insert(replay.steps.end(), static_cast<std::size_t>(number - 1), rest);
                break;
            }
            case 1: {
                ReplayCheck check;
                std::uint64_t step = 0, digest = 0;
                if (!in.Varint(step) || !in.Fixed(digest, 8)) return Fail("truncated in a check");
                // A check closes the run before it, so its step equals the number of steps decoded
                // by now. Playback relies on this order to meet the checks one after another.
                if (step != replay.steps.size()) return Fail("a check at step " + std::to_string(step) + " out of place");
                if (number > 200) return Fail("a check at wave " + std::to_string(number));
                check.step = static_cast<std::int64_t>(step);
                check.wave = static_cast<int>(number);
                check.digest = digest;
                replay.checks.push_back(check);
                break;
            }
            case 2: {
                std::uint64_t steps = 0, wave = 0, digest = 0;
                // Quit is the highest outcome, so the cast below yields a named one.
                if (number > static_cast<std::uint64_t>(ReplayOutcome::Quit)) return Fail("an unknown outcome");
                if (!in.Varint(steps) || !in.Varint(wave) || !in.Fixed(digest, 8)) return Fail("truncated at its end");
                // The count is stored a second time at the end, which shows up runs lost or
                // altered on the way.
                if (steps != replay.steps.size())
                    return Fail("ends at step " + std::to_string(steps) + " but holds " +
                                std::to_string(replay.steps.size()) + " steps");
                if (wave > 200) return Fail("ends at wave " + std::to_string(wave));
                replay.outcome = static_cast<ReplayOutcome>(number);
                replay.endWave = static_cast<int>(wave);
                replay.endDigest = digest;
                // The loop goes on, so bytes left behind the end entry are noticed at its next
                // turn.
                ended = true;
                break;
            }
            default:
                return Fail("an unknown entry after step " + std::to_string(replay.steps.size()));
        }
    }
    // A file cut exactly between two entries reads without an error up to here; only the absent
    // end entry gives it away.
    if (!ended) return Fail("truncated: no end after step " + std::to_string(replay.steps.size()));
    result.ok = true;
    return result;
}

ReplayReader::Result ReplayReader::ReadFile(const std::string& path, const std::string& gameVersion) {
    // With an error code passed in, these filesystem calls report failures through it instead of
    // throwing.
    boost::system::error_code ec;
    const boost::filesystem::path p(path);
    if (!boost::filesystem::exists(p, ec)) return Fail("no such file");
    if (boost::filesystem::is_directory(p, ec)) return Fail("a folder, not a file");
    const std::uintmax_t size = boost::filesystem::file_size(p, ec);
    // Tested before size is used, because a failed call returns no real size.
    if (ec) return Fail("unreadable: " + ec.message());
    // The limit comes before the buffer, which is allocated at the full file size.
    if (size > kMaxFileBytes) return Fail("too large (" + std::to_string(size) + " bytes)");
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail(std::string("unreadable: ") + std::strerror(errno));
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    // An empty file skips the read and is turned down by Parse for its lacking magic. A file that
    // has shrunk since its size was taken fails here.
    if (size > 0 && !file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)))
        return Fail("unreadable");
    return Parse(data, gameVersion);
}

}  // namespace KE
