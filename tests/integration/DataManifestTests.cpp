// Every file the game loads from data/: present under its exact name, loadable by SFML the
// way the game loads it, and true to the numbers the code relies on (frame grids, sizes,
// sound format, music lengths). Several files are only loaded deep into a game (the homing
// bomb, Boss 2's particles), so this is where a broken copy is caught early.
#include <SFML/Audio.hpp>
#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = boost::filesystem;

namespace {


enum class Kind { Image, Sound, Music, Font, Shader };

// One data file and what the game needs of it. Sizes of 0 leave that side free.
struct DataFile {
    std::string name;
    Kind kind;

    // Images.
    sf::Vector2u size{0, 0};         // exact
    sf::Vector2u atLeast{1, 1};
    sf::Vector2u atMost{3072, 3072};  // the only texture size the game guarantees
    sf::Vector2u frame{0, 0};        // sheets: the frame the game cuts
    unsigned framesUsed = 0;         // sheets: highest frame index used + 1
    bool everyFrameDrawn = true;     // sheets: each used frame shows something
    bool grey = false;               // tinted with a colour: white or grey only
    bool darkTopBottom = false;      // drawn additively: no light on the frame's edges
    bool darkSides = false;
    sf::Vector2u contentWithin{0, 0};  // nothing visible beyond this corner

    // Music.
    double longerThan = 0;   // seconds, strictly
    double atLeastSeconds = 0;
    double atMostSeconds = 0;

    DataFile& Size(unsigned w, unsigned h) { size = {w, h}; return *this; }
    DataFile& AtLeast(unsigned w, unsigned h) { atLeast = {w, h}; return *this; }
    DataFile& AtMost(unsigned w, unsigned h) { atMost = {std::min(w, 3072u), std::min(h, 3072u)}; return *this; }
    DataFile& Grey() { grey = true; return *this; }
    DataFile& Additive() { darkTopBottom = darkSides = true; return *this; }
    DataFile& ContentWithin(unsigned w, unsigned h) { contentWithin = {w, h}; return *this; }
    DataFile& FramesMayBeEmpty() { everyFrameDrawn = false; return *this; }
};

std::ostream& operator<<(std::ostream& out, const DataFile& file) { return out << file.name; }

DataFile Image(const std::string& name) { return DataFile{name, Kind::Image}; }
DataFile Sheet(const std::string& name, unsigned frameW, unsigned frameH, unsigned framesUsed) {
    DataFile f{name, Kind::Image};
    f.frame = {frameW, frameH};
    f.framesUsed = framesUsed;
    return f;
}
DataFile Sound(const std::string& name) { return DataFile{name, Kind::Sound}; }
DataFile Music(const std::string& name, double longerThan, double atLeastSeconds, double atMostSeconds) {
    DataFile f{name, Kind::Music};
    f.longerThan = longerThan;
    f.atLeastSeconds = atLeastSeconds;
    f.atMostSeconds = atMostSeconds;
    return f;
}

const std::vector<DataFile>& Manifest() {
    static const std::vector<DataFile> files = [] {
        std::vector<DataFile> f;
        // The window icon is handed over as 32 x 32 pixels whatever the file holds.
        f.push_back(Image("appIcon.png").Size(32, 32));
        f.push_back(Image("mousecursor.png").AtLeast(27, 27));  // hot spot (26, 26)

        // Sprite sheets: frame size and frames the animations reach.
        f.push_back(Sheet("pacman.png", 120, 120, 25));
        f.push_back(Sheet("enemy_basic.png", 50, 50, 73));
        f.push_back(Sheet("enemy_heavy.png", 60, 60, 73));
        f.push_back(Sheet("enemy_homing.png", 80, 80, 25));
        f.push_back(Sheet("enemy_blodge.png", 60, 60, 25));
        f.push_back(Sheet("enemy_ricochet.png", 60, 60, 25));
        f.push_back(Sheet("enemy_sniper.png", 80, 80, 25));
        f.push_back(Sheet("enemy_volatile.png", 60, 60, 100));
        f.push_back(Sheet("enemy_boss1.png", 300, 300, 25));
        f.push_back(Sheet("enemy_boss2.png", 250, 250, 50));
        f.push_back(Sheet("enemy_boss3.png", 250, 250, 50));
        f.push_back(Sheet("enemy_boss4.png", 250, 250, 50));
        f.push_back(Sheet("boss4_smoke.png", 250, 250, 50).Grey().Additive());
        // 2000 is the only multiple of the 2000-pixel frame under 3072: one column of 25.
        DataFile laser = Sheet("boss4_laser.png", 2000, 80, 25).Size(2000, 2000);
        laser.darkTopBottom = true;  // the beam runs the frame's whole length
        f.push_back(laser);
        f.push_back(Sheet("orbbar.png", 150, 150, 100).Grey().FramesMayBeEmpty());  // frame 0 is the empty orb
        f.push_back(Sheet("ringbar.png", 150, 150, 1).FramesMayBeEmpty());          // loaded, never drawn

        // World sprites and effects.
        f.push_back(Image("arrow.png").Size(0, 61).AtMost(55, 61));  // pivot (5, 30.5)
        f.push_back(Image("shield.png").Additive());
        f.push_back(Image("homing.png"));
        f.push_back(Image("novawave.png").Size(1500, 1500).Additive());  // ring at the rim = the sweep's reach
        f.push_back(Image("flare.png").Additive());
        f.push_back(Image("item_shieldregen.png"));
        f.push_back(Image("boss2_charge.png").Additive());
        f.push_back(Image("explosion_particle.png").Grey().Additive());
        f.push_back(Image("mini_particle.png").Grey().Additive());
        f.push_back(Image("boss2_particle.png").Grey().Additive());

        // Game screen and HUD.
        f.push_back(Image("background.png").Size(1920, 1200));  // scale 0.8333333, offset -50
        f.push_back(Image("player_charge.png"));
        f.push_back(Image("player_lifenode.png").AtMost(50, 3072));  // 40 px apart at scale 0.8
        f.push_back(Image("powerup.png"));
        f.push_back(Image("deathscreen.png"));
        f.push_back(Image("victory.png"));
        f.push_back(Image("bar_background.png").AtLeast(591, 50).Grey());
        f.push_back(Image("bar_foreground.png").AtLeast(591, 50).Grey());  // rect (0, 0, width + 11, 50)
        f.push_back(Image("bar_glow.png").AtLeast(33, 50));                // rect (33 - g, 0, g, 50)
        f.push_back(Image("bar_divider.png"));
        f.push_back(Image("bar_border.png").AtLeast(591, 50));

        // Front end.
        f.push_back(Image("loading.png").ContentWithin(660, 210));  // placed by (500, 150) at the corner
        f.push_back(Image("menulogo.png").Size(1300, 406));         // the spotlight's targetDim
        f.push_back(Image("partnercrest.png").Size(856, 0).AtMost(856, 480));  // origin (856, 0)
        f.push_back(Image("credits.png").AtMost(1600, 900));
        DataFile orb = Image("gloworb.png");
        orb.darkTopBottom = orb.darkSides = true;  // a light blob: nothing at its edges
        f.push_back(orb);
        f.push_back(Image("corvale_logo.png"));
        f.push_back(Image("paused.png").Size(600, 150));  // the spotlight's targetDim
        f.push_back(Image("bg_pause.png").Size(0, 10));   // scaled by h / 10

        for (const char* s : {"menuSelect.wav", "menuConfirm.wav", "flak.wav", "playerlaser.wav", "boss1_gatling.wav",
                              "boss2_charge.wav", "boss2_chargehit.wav", "boss3_cannon.wav", "boss4_cannon.wav",
                              "boss4_charge.wav", "boss_death.wav", "bignova.wav", "homing_explosion.wav", "sniper.wav",
                              "itempickup.wav", "explosion1.wav", "explosion2.wav"})
            f.push_back(Sound(s));

        // The loop starts at 32.12 s on the music clock: the intro must still be playing then.
        f.push_back(Music("start.ogg", 32.12, 0, 36));
        // Each loop stream must last until the other one starts 154.96 s later.
        f.push_back(Music("loop.ogg", 0, 154.96, 160));

        f.push_back(DataFile{"upheaval.ttf", Kind::Font});
        for (const char* s : {"fade.fx", "glare.fx", "whiter.fx", "shockwave.fx", "partialfade.fx", "spotlight.fx",
                              "spriteball.fx"})
            f.push_back(DataFile{s, Kind::Shader});
        return f;
    }();
    return files;
}

std::string DataPath(const std::string& name) { return std::string(TALYMAR_DATA_SOURCE) + "/" + name; }

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

struct WavFormat {
    bool riff = false;
    unsigned format = 0;  // 1 = PCM, 0xFFFE = extensible
    unsigned channels = 0;
    unsigned rate = 0;
    unsigned bits = 0;
    bool hasData = false;
};

WavFormat ReadWavFormat(const std::string& bytes) {
    WavFormat wav;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return wav;
    wav.riff = true;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Le(bytes, at + 4, 4);
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
            wav.format = Le(bytes, at + 8, 2);
            wav.channels = Le(bytes, at + 10, 2);
            wav.rate = Le(bytes, at + 12, 4);
            wav.bits = Le(bytes, at + 22, 2);
        } else if (id == "data") {
            wav.hasData = size > 0;
        }
        at += 8 + size + (size & 1);
    }
    return wav;
}

// Light in a pixel as it adds up on screen: brightness times coverage, 0..255.
int Light(const sf::Uint8* p) { return std::max({p[0], p[1], p[2]}) * p[3] / 255; }

void CheckImage(const DataFile& file) {
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromFile(DataPath(file.name))) << "SFML cannot load it as a texture";
    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(DataPath(file.name)));
    const sf::Vector2u size = image.getSize();
    const sf::Uint8* pixels = image.getPixelsPtr();
    const auto at = [&](unsigned x, unsigned y) { return pixels + 4 * (static_cast<std::size_t>(y) * size.x + x); };

    if (file.size.x) {
        EXPECT_EQ(size.x, file.size.x) << "width";
    }
    if (file.size.y) {
        EXPECT_EQ(size.y, file.size.y) << "height";
    }
    EXPECT_GE(size.x, file.atLeast.x) << "width";
    EXPECT_GE(size.y, file.atLeast.y) << "height";
    EXPECT_LE(size.x, file.atMost.x) << "width";
    EXPECT_LE(size.y, file.atMost.y) << "height";

    // A frame is the whole image unless the game cuts it as a sheet.
    sf::Vector2u frame = size;
    unsigned frames = 1;
    if (file.frame.x) {
        frame = file.frame;
        // A width that is not a whole number of frames makes the game read one column.
        EXPECT_EQ(size.x % frame.x, 0u) << "width " << size.x << " is not a multiple of the frame width " << frame.x;
        EXPECT_EQ(size.y % frame.y, 0u) << "height " << size.y << " is not a multiple of the frame height " << frame.y;
        const unsigned perRow = size.x % frame.x == 0 ? size.x / frame.x : 1;
        const unsigned available = perRow * (size.y / frame.y);
        ASSERT_GE(available, file.framesUsed) << "the animations reach frame " << file.framesUsed - 1;
        frames = file.framesUsed;
    }

    for (unsigned f = 0; f < frames; ++f) {
        const unsigned perRow = std::max(1u, size.x / frame.x);
        const unsigned left = (f % perRow) * frame.x, top = (f / perRow) * frame.y;
        if (file.everyFrameDrawn) {
            bool visible = false;
            for (unsigned y = top; y < top + frame.y && !visible; ++y)
                for (unsigned x = left; x < left + frame.x && !visible; ++x)
                    visible = at(x, y)[3] > 0;
            EXPECT_TRUE(visible) << "frame " << f << " is fully transparent";
        }
        int edgeLight = 0;
        if (file.darkTopBottom)
            for (unsigned x = left; x < left + frame.x; ++x)
                edgeLight = std::max({edgeLight, Light(at(x, top)), Light(at(x, top + frame.y - 1))});
        if (file.darkSides)
            for (unsigned y = top; y < top + frame.y; ++y)
                edgeLight = std::max({edgeLight, Light(at(left, y)), Light(at(left + frame.x - 1, y))});
        EXPECT_LE(edgeLight, 8) << "frame " << f << " is drawn additively but has light on its edge";
    }

    if (file.grey) {
        int worst = 0;
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; ++x) {
                const sf::Uint8* p = at(x, y);
                if (p[3] >= 32)
                    worst = std::max(worst, std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}));
            }
        EXPECT_LE(worst, 20) << "tinted by the game, so it must be white or grey";
    }

    if (file.contentWithin.x) {
        int strays = 0;
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; ++x)
                if ((x >= file.contentWithin.x || y >= file.contentWithin.y) && at(x, y)[3] > 0)
                    ++strays;
        EXPECT_EQ(strays, 0) << "visible pixels beyond " << file.contentWithin.x << " x " << file.contentWithin.y
                             << " fall off the screen";
    }
}

void CheckSound(const DataFile& file) {
    const WavFormat wav = ReadWavFormat(ReadBytes(DataPath(file.name)));
    ASSERT_TRUE(wav.riff) << "not a RIFF/WAVE file";
    EXPECT_EQ(wav.format, 1u) << "not plain PCM";
    EXPECT_EQ(wav.bits, 16u) << "not 16-bit";
    // SFML pans only mono buffers, and four of these sounds are placed in the stereo field.
    EXPECT_EQ(wav.channels, 1u) << "not mono";
    EXPECT_GE(wav.rate, 22050u);
    EXPECT_TRUE(wav.hasData);

    sf::SoundBuffer buffer;
    EXPECT_TRUE(buffer.loadFromFile(DataPath(file.name))) << "SFML cannot load it as a sound";

    // Measured from the decoded file, so the audio device plays no part.
    sf::InputSoundFile input;
    ASSERT_TRUE(input.openFromFile(DataPath(file.name)));
    ASSERT_GT(input.getSampleCount(), 0u);
    std::vector<sf::Int16> samples(static_cast<std::size_t>(input.getSampleCount()));
    samples.resize(static_cast<std::size_t>(input.read(samples.data(), samples.size())));
    ASSERT_FALSE(samples.empty());
    int peak = 0;
    for (sf::Int16 s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The code sets every mix level itself, so files share one loud peak level.
    EXPECT_GE(peak, 16384) << "quieter than -6 dBFS";
    // Plays restart voices all the time; a sound must start and end near silence, or it clicks.
    EXPECT_LE(std::abs(static_cast<int>(samples.front())), 1000) << "starts with a click";
    EXPECT_LE(std::abs(static_cast<int>(samples.back())), 1000) << "ends with a click";
}

void CheckMusic(const DataFile& file) {
    const std::string bytes = ReadBytes(DataPath(file.name));
    ASSERT_GE(bytes.size(), 64u);
    EXPECT_EQ(bytes.compare(0, 4, "OggS"), 0) << "not an Ogg file";
    EXPECT_NE(bytes.find("\x01vorbis"), std::string::npos) << "not Vorbis";

    sf::Music music;
    ASSERT_TRUE(music.openFromFile(DataPath(file.name))) << "SFML cannot stream it";
    const double seconds = music.getDuration().asSeconds();
    if (file.longerThan > 0) {
        EXPECT_GT(seconds, file.longerThan);
    }
    if (file.atLeastSeconds > 0) {
        EXPECT_GE(seconds, file.atLeastSeconds);
    }
    if (file.atMostSeconds > 0) {
        EXPECT_LE(seconds, file.atMostSeconds) << "a long tail overlaps what follows";
    }
}

void CheckFont(const DataFile& file) {
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(DataPath(file.name))) << "SFML cannot load it as a font";
    for (char c = ' '; c <= '~'; ++c) {
        const sf::Glyph& glyph = font.getGlyph(static_cast<sf::Uint32>(c), 40, false);
        EXPECT_GT(glyph.advance, 0.f) << "no advance for '" << c << "'";
        if (c != ' ') {
            EXPECT_GT(glyph.bounds.width * glyph.bounds.height, 0.f) << "no glyph for '" << c << "'";
        }
    }
}

void CheckShader(const DataFile& file) {
    sf::RenderTexture context;
    ASSERT_TRUE(context.create(4, 4));
    ASSERT_TRUE(sf::Shader::isAvailable());
    sf::Shader shader;
    EXPECT_TRUE(shader.loadFromFile(DataPath(file.name), sf::Shader::Fragment)) << "does not compile";
}

std::set<std::string> NamesInDataFolder() {
    std::set<std::string> names;
    boost::system::error_code ec;
    for (fs::directory_iterator it(TALYMAR_DATA_SOURCE, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

class DataFileTest : public ::testing::TestWithParam<DataFile> {};

TEST_P(DataFileTest, IsPresentLoadsAndMeetsItsNumbers) {
    const DataFile& file = GetParam();
    ASSERT_TRUE(fs::is_directory(TALYMAR_DATA_SOURCE)) << "no data folder at " << TALYMAR_DATA_SOURCE;
    // The exact name, case included: the game runs on case-sensitive file systems.
    ASSERT_EQ(NamesInDataFolder().count(file.name), 1u) << file.name << " is missing from " << TALYMAR_DATA_SOURCE;
    switch (file.kind) {
        case Kind::Image: CheckImage(file); break;
        case Kind::Sound: CheckSound(file); break;
        case Kind::Music: CheckMusic(file); break;
        case Kind::Font: CheckFont(file); break;
        case Kind::Shader: CheckShader(file); break;
    }
}

std::string TestName(const ::testing::TestParamInfo<DataFile>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Manifest, DataFileTest, ::testing::ValuesIn(Manifest()), TestName);

TEST(DataManifest, ListsTheWholeInventory) {
    std::map<Kind, int> counts;
    std::set<std::string> names;
    for (const DataFile& file : Manifest()) {
        ++counts[file.kind];
        EXPECT_TRUE(names.insert(file.name).second) << file.name << " is listed twice";
    }
    EXPECT_EQ(counts[Kind::Image], 47);
    EXPECT_EQ(counts[Kind::Sound], 17);
    EXPECT_EQ(counts[Kind::Music], 2);
    EXPECT_EQ(counts[Kind::Font], 1);
    EXPECT_EQ(counts[Kind::Shader], 7);
    EXPECT_EQ(Manifest().size(), 74u);
}

// A file of a kind the game loads but under a name it never asks for is a misspelling
// (often of case) of one it does.
TEST(DataManifest, HoldsNoUnlistedGameFiles) {
    ASSERT_TRUE(fs::is_directory(TALYMAR_DATA_SOURCE)) << "no data folder at " << TALYMAR_DATA_SOURCE;
    std::set<std::string> listed;
    for (const DataFile& file : Manifest())
        listed.insert(file.name);
    for (const std::string& name : NamesInDataFolder()) {
        const std::string ext = fs::path(name).extension().string();
        if (ext == ".png" || ext == ".wav" || ext == ".ogg" || ext == ".ttf" || ext == ".fx") {
            EXPECT_EQ(listed.count(name), 1u) << name << " is not a file the game loads";
        }
    }
}

// The code sets every sound's mix level (the laser at 10-12 %, explosions at 65 %), which
// only works when the files themselves are equally loud.
TEST(DataManifest, SoundsShareOnePeakLevel) {
    std::vector<std::pair<int, std::string>> peaks;
    for (const DataFile& file : Manifest()) {
        if (file.kind != Kind::Sound)
            continue;
        sf::InputSoundFile input;
        if (!input.openFromFile(DataPath(file.name))) {
            ADD_FAILURE() << file.name << " cannot be read";
            continue;
        }
        std::vector<sf::Int16> samples(static_cast<std::size_t>(input.getSampleCount()));
        samples.resize(static_cast<std::size_t>(input.read(samples.data(), samples.size())));
        int peak = 0;
        for (sf::Int16 s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        peaks.emplace_back(peak, file.name);
    }
    ASSERT_FALSE(peaks.empty());
    const auto [low, high] = std::minmax_element(peaks.begin(), peaks.end());
    // Within 3 dB of each other.
    EXPECT_LE(high->first, low->first * 1.42) << high->second << " peaks at " << high->first << ", " << low->second
                                              << " at " << low->first;
}

}  // namespace
