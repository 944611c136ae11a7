// libFuzzer target: any bytes as a pak archive. An archive the reader accepts must keep
// every read, seek and tell inside the selected entry and inside the archive's bytes, and
// give back exactly the entry's bytes (unscrambled); anything else must be refused. The
// address and undefined-behaviour sanitizers catch any read out of bounds on the way.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/PakReader.h"

namespace {
const std::string kKey = "fz9";

void Check(bool condition) {
    if (!condition) std::abort();
}

// Reads the input front to back; past its end it yields zeros.
struct Cursor {
    const std::uint8_t* data;
    std::size_t size, at = 0;
    std::uint8_t Next() { return at < size ? data[at++] : 0; }
};

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A well-formed archive described by the input (up to four entries with short names and
// contents), then damaged in one way the input picks: a table field nudged by a few units,
// a 4-byte stretch XOR-ed, or the end cut off. Raw bytes alone rarely get past the header
// into the table and the reads; these do, with exactly the near misses that matter.
std::string DescribedArchive(Cursor in) {
    std::vector<std::pair<std::string, std::string>> entries;
    const int count = in.Next() % 5;
    for (int i = 0; i < count; ++i) {
        std::string name(1 + in.Next() % 6, 'a');
        for (char& c : name) c = static_cast<char>(in.Next());
        std::string contents(in.Next() % 40, '\0');
        for (char& c : contents) c = static_cast<char>(in.Next());
        entries.emplace_back(name, contents);
    }
    std::size_t offset = KE::PakReader::kHeaderSize;
    for (const auto& e : entries) offset += 2 + e.first.size() + 8;
    std::string out(KE::PakReader::kMagic, sizeof KE::PakReader::kMagic);
    PutU32(out, KE::PakReader::kVersion);
    std::vector<std::size_t> fields = {out.size()};  // where the 32-bit table fields are
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& e : entries) {
        out.push_back(static_cast<char>(e.first.size()));
        out.push_back('\0');
        out += e.first;
        fields.push_back(out.size());
        PutU32(out, static_cast<std::uint32_t>(offset));
        fields.push_back(out.size());
        PutU32(out, static_cast<std::uint32_t>(e.second.size()));
        offset += e.second.size();
    }
    for (const auto& e : entries) out += e.second;

    switch (in.Next() % 4) {
        case 0:
            break;  // left whole
        case 1: {   // a field a little off, either way
            const std::size_t at = fields[in.Next() % fields.size()];
            std::uint32_t v = 0;
            for (int i = 0; i < 4; ++i)
                v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(out[at + i])) << (8 * i);
            v += static_cast<std::uint32_t>(static_cast<int>(in.Next() % 9) - 4);
            for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
            break;
        }
        case 2: {
            const std::size_t at = in.Next() % out.size();
            for (std::size_t i = at; i < at + 4 && i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ in.Next());
            break;
        }
        default:
            out.resize(out.size() - std::min<std::size_t>(out.size(), 1 + in.Next() % 4));
            break;
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are printed on the standard output; thousands of them would drown the report.
    std::cout.setstate(std::ios::badbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks how the rest is read: as the archive itself, or as a description.
    if (size == 0) return 0;
    const std::string bytes = data[0] & 1 ? DescribedArchive(Cursor{data + 1, size - 1})
                                          : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    KE::PakReader reader;
    if (!reader.Open(std::make_unique<std::istringstream>(bytes), "fuzz.pak")) {
        Check(!reader.IsOpen() && reader.Table().empty());
        return 0;
    }
    Check(reader.ArchiveSize() == bytes.size());
    reader.SetKey(kKey);
    char buffer[7];
    for (const auto& [name, entry] : reader.Table()) {
        Check(static_cast<std::uint64_t>(entry.offset) + entry.size <= bytes.size());
        Check(reader.SelectFile(name));
        Check(reader.getSize() == entry.size);
        std::uint64_t total = 0;
        for (;;) {
            const sf::Int64 got = reader.read(buffer, sizeof buffer);
            Check(got >= 0 && got <= static_cast<sf::Int64>(sizeof buffer));
            if (got == 0) break;
            for (sf::Int64 i = 0; i < got; ++i) {
                const std::uint64_t at = total + static_cast<std::uint64_t>(i);
                Check(static_cast<char>(bytes[entry.offset + at] ^ kKey[at % kKey.size()]) == buffer[i]);
            }
            total += static_cast<std::uint64_t>(got);
            Check(total <= entry.size);
        }
        Check(total == entry.size);
        Check(reader.tell() == static_cast<sf::Int64>(entry.size));
        Check(reader.seek(static_cast<sf::Int64>(entry.size) + 1) == -1);
        Check(reader.seek(-1) == -1);
        const sf::Int64 middle = entry.size / 2;
        Check(reader.seek(middle) == middle && reader.tell() == middle);
    }
    return 0;
}
