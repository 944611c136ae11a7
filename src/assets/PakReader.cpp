/*
 * Serves single files out of a pak archive through the stream interface SFML loads from. Open
 * checks the whole table using local variables and fills the members only once everything has
 * passed; SelectFile then picks an entry, and read, seek and tell work on a position relative to
 * it. The archive stream's own position carries no meaning between calls, because read places it
 * anew from the entry's offset and mPosition.
 */
#include "assets/PakReader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>

namespace KE {

namespace {
// The part of a table entry that does not depend on its name: 10 bytes, so the shortest possible
// entry takes 11.
constexpr std::size_t kEntryFixedSize = 2 + 4 + 4;           // name length, offset, size
constexpr std::size_t kSmallestEntry = kEntryFixedSize + 1;  // names are never empty

std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t ReadU32(const unsigned char* p) {
    // Each byte is widened to unsigned before its shift, as a promoted signed int could have its
    // sign bit hit by the shift of 24. The bytes 01 02 00 00 give 1 + 2 * 256 = 513.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

void PakReader::Report(const char* method, const std::string& text) {
    std::cout << text << std::endl;
    if (mLog) *mLog << "PakReader::" << method << "() " << text << std::endl;
}

bool PakReader::Refuse(const std::string& name, const std::string& reason) {
    // Closing here means a refused Open also gives up whatever archive was open before.
    Close();
    Report("Open", "Archive refused (" + reason + "), filename: " + name);
    return false;
}

void PakReader::Close() {
    mArchive.reset();
    mTable.clear();
    mArchiveSize = 0;
    mSelected = false;
    mCurrentSize = 0;
    mCurrentOffset = 0;
    mPosition = 0;
}

bool PakReader::IsOpen() const { return mArchive != nullptr; }

bool PakReader::Open(const std::string& path) {
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!file->is_open()) return Refuse(path, "the file cannot be opened");
    return Open(std::move(file), path);
}

bool PakReader::Open(std::unique_ptr<std::istream> archive, const std::string& name) {
    Close();
    if (!archive || !*archive) return Refuse(name, "the archive cannot be read");
    archive->seekg(0, std::ios::end);
    const std::streamoff end = archive->tellg();
    if (!*archive || end < 0) return Refuse(name, "its size cannot be determined");
    const std::uint64_t archiveSize = static_cast<std::uint64_t>(end);

    // Every read of the table is checked against the real size first, so a lying count or
    // name length can neither run past the end nor make us allocate what is not there.
    std::uint64_t pos = 0;
    // Compares count with the bytes left rather than testing pos + count, which could wrap. pos
    // moves on only after a full read, so after the last entry it marks the end of the table.
    auto take = [&](void* dest, std::uint64_t count) {
        if (pos > archiveSize || count > archiveSize - pos) return false;
        archive->seekg(static_cast<std::streamoff>(pos));
        archive->read(static_cast<char*>(dest), static_cast<std::streamsize>(count));
        if (archive->gcount() != static_cast<std::streamsize>(count)) return false;
        pos += count;
        return true;
    };

    unsigned char header[kHeaderSize];
    if (!take(header, kHeaderSize)) return Refuse(name, "shorter than its header");
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return Refuse(name, "not a pak archive");
    const std::uint32_t version = ReadU32(header + 4);
    if (version != kVersion) return Refuse(name, "unknown version " + std::to_string(version));
    const std::uint32_t count = ReadU32(header + 8);
    // The header was read in full, so archiveSize is at least 12 and the subtraction cannot wrap.
    // An archive of 45 bytes has room for (45 - 12) / 11 = 3 entries at most, so a count of 4 is
    // refused before the loop starts.
    if (count > (archiveSize - kHeaderSize) / kSmallestEntry)
        return Refuse(name, "entry count " + std::to_string(count) + " does not fit the archive");

    std::map<std::string, Entry> table;
    for (std::uint32_t i = 0; i < count; ++i) {
        unsigned char length[2];
        if (!take(length, sizeof length)) return Refuse(name, "table cut short at entry " + std::to_string(i));
        const std::uint16_t nameLength = ReadU16(length);
        if (nameLength == 0) return Refuse(name, "entry " + std::to_string(i) + " has an empty name");
        std::string entryName(nameLength, '\0');
        if (!take(&entryName[0], nameLength)) return Refuse(name, "table cut short at entry " + std::to_string(i));
        unsigned char fields[8];
        if (!take(fields, sizeof fields)) return Refuse(name, "table cut short at entry " + std::to_string(i));
        Entry entry;
        entry.offset = ReadU32(fields);
        entry.size = ReadU32(fields + 4);
        if (!table.emplace(entryName, entry).second) return Refuse(name, "entry name repeated: " + entryName);
    }
    const std::uint64_t tableEnd = pos;
    // This needs a second pass, since the end of the table is known only after the last entry.
    // With a table ending at 30 and an archive of 100 bytes, offset 90 with size 10 just fits,
    // while size 11 is refused.
    for (const auto& [entryName, entry] : table) {
        const std::uint64_t first = entry.offset;
        const std::uint64_t last = first + entry.size;  // cannot overflow: both are 32-bit
        if (first < tableEnd || last > archiveSize)
            return Refuse(name, "entry " + entryName + " lies outside the archive's data");
    }

    archive->clear();
    mArchive = std::move(archive);
    mTable = std::move(table);
    mArchiveSize = archiveSize;
    return true;
}

bool PakReader::Usable(const char* method) {
    if (mArchive && !mArchive->bad()) {
        // A fail flag left on the stream would make the next seekg fail, so it is dropped here. A
        // bad stream is given up instead, and every later call reports it.
        mArchive->clear();
        return true;
    }
    Report(method, "PakFile Error: PakFile not opened or assigned.");
    return false;
}

bool PakReader::SelectFile(const std::string& name) {
    // The old selection goes before anything can fail, so after a failed call reads return 0
    // instead of bytes of the previous file.
    mSelected = false;
    mCurrentSize = 0;
    mCurrentOffset = 0;
    mPosition = 0;
    if (!Usable("SelectFile")) return false;
    const auto it = mTable.find(name);
    if (it == mTable.end()) {
        Report("SelectFile", "PakFile Error: File cannot be found: " + name);
        return false;
    }
    mSelected = true;
    mCurrentSize = it->second.size;
    mCurrentOffset = it->second.offset;
    return true;
}

sf::Int64 PakReader::read(void* data, sf::Int64 size) {
    if (!Usable("read")) return 0;
    if (!mSelected || size <= 0 || data == nullptr) return 0;
    // mPosition never passes mCurrentSize, because seek refuses more and read advances by what it
    // got, so the subtraction cannot wrap. At position 90 of a 100-byte file a request for 64
    // bytes is cut to 10; at the end it becomes 0.
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), mCurrentSize - mPosition);
    if (count == 0) return 0;
    mArchive->seekg(static_cast<std::streamoff>(mCurrentOffset + mPosition));
    mArchive->read(static_cast<char*>(data), static_cast<std::streamsize>(count));
    const std::streamsize got = std::max<std::streamsize>(mArchive->gcount(), 0);
    // Short only if the file changed under us since it was opened; hand over what came.
    mArchive->clear();
    if (!mKey.empty()) {
        auto* bytes = static_cast<unsigned char*>(data);
        const std::uint64_t keyLength = mKey.size();
        // The key index follows the position in the file, not in this buffer, so the result is the
        // same however a loader splits its reads. With a 3-byte key, a read that starts at
        // position 4 begins with key byte 4 % 3 = 1. mPosition must therefore still hold the
        // starting point here and is advanced afterwards.
        for (std::streamsize i = 0; i < got; ++i)
            bytes[i] ^= static_cast<unsigned char>(mKey[(mPosition + static_cast<std::uint64_t>(i)) % keyLength]);
    }
    mPosition += static_cast<std::uint64_t>(got);
    return got;
}

sf::Int64 PakReader::seek(sf::Int64 position) {
    if (!Usable("seek")) return -1;
    // The end itself is a valid position, where a read returns 0. A refused seek leaves mPosition
    // unchanged.
    if (!mSelected || position < 0 || static_cast<std::uint64_t>(position) > mCurrentSize) return -1;
    mPosition = static_cast<std::uint64_t>(position);
    return position;
}

sf::Int64 PakReader::tell() {
    if (!Usable("tell")) return -1;
    if (!mSelected) return -1;
    return static_cast<sf::Int64>(mPosition);
}

sf::Int64 PakReader::getSize() { return mSelected ? static_cast<sf::Int64>(mCurrentSize) : 0; }

}  // namespace KE
