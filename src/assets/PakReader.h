#pragma once
#include <SFML/System/InputStream.hpp>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace KE {

// Reads single files out of one archive file ("pak"), as an sf::InputStream, so a texture
// or a shader can load straight from the archive. The game ships its data as loose files;
// the reader is there for builds that pack them.
//
// Archive layout (all integers little-endian, unsigned):
//
//   offset 0   4 bytes   magic "KPAK"
//          4   u32       format version, 1
//          8   u32       entry count N
//         12   N entries, each:
//                u16     name length L (1 or more)
//                L bytes name (exact, case-sensitive bytes; no terminator)
//                u32     offset of the file's first byte from the start of the archive
//                u32     size of the file in bytes
//   then the file contents, anywhere after the table.
//
// Opening reads and checks the whole table against the archive's real size before anything
// is selected: a bad magic or version, a count or name that runs past the end, an empty or
// repeated name, or a file whose bytes lie inside the table or past the end refuses the
// whole archive. Once a file is selected, read, seek and tell work inside that file only
// (position 0 is the file's first byte), so a loader can never read a neighbour's bytes or
// beyond the archive.
//
// The optional key XORs the bytes as they are read, cycling by the position in the selected
// file. This only keeps the data from being readable at a glance: the key is a setting that
// ships with the game, not a secret, and protects nothing.
class PakReader : public sf::InputStream {
public:
    struct Entry {
        std::uint32_t size = 0;
        std::uint32_t offset = 0;
    };

    static constexpr char kMagic[4] = {'K', 'P', 'A', 'K'};
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 12;

    PakReader() = default;
    ~PakReader() override = default;
    PakReader(const PakReader&) = delete;
    PakReader& operator=(const PakReader&) = delete;

    // Opens an archive file and reads its table; false (with a log line) when it cannot be
    // opened or is malformed, and the reader then stays closed.
    bool Open(const std::string& path);
    // The same for an archive that is already in memory or in another stream; the name is
    // only used in messages.
    bool Open(std::unique_ptr<std::istream> archive, const std::string& name);
    void Close();
    bool IsOpen() const;

    // Where refusals and errors are written besides the standard output (the game's log).
    void SetLog(std::ostream* log) { mLog = log; }
    void SetKey(const std::string& key) { mKey = key; }

    // Makes the named file current. False when the reader is not open or the name is not in
    // the table; no file is current then, so a load that goes on reads nothing.
    bool SelectFile(const std::string& name);

    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;

    const std::map<std::string, Entry>& Table() const { return mTable; }
    std::uint64_t ArchiveSize() const { return mArchiveSize; }

private:
    // Open and not broken; otherwise says so (on the standard output and in the log).
    bool Usable(const char* method);
    bool Refuse(const std::string& name, const std::string& reason);
    void Report(const char* method, const std::string& text);

    std::string mKey;
    std::unique_ptr<std::istream> mArchive;
    std::map<std::string, Entry> mTable;
    std::uint64_t mCurrentSize = 0;
    std::uint64_t mCurrentOffset = 0;
    std::uint64_t mPosition = 0;  // inside the selected file
    bool mSelected = false;
    std::uint64_t mArchiveSize = 0;
    std::ostream* mLog = nullptr;
};

}  // namespace KE
