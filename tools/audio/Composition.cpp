#include "Composition.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace SoundTools {
namespace {

// ---------------------------------------------------------------------------------------
// Harmony. Every chord lasts two bars.

enum class ChordName { Am, F, C, G, Dm, E };

struct Chord {
    int bass;                  // root in the bass register (E1..D2)
    std::array<int, 4> tones;  // pad voicing around middle C, led smoothly chord to chord
};

const Chord& ChordOf(ChordName name) {
    static const Chord kAm{33, {57, 60, 64, 67}};  // Am7
    static const Chord kF{29, {53, 57, 60, 64}};   // Fmaj7
    static const Chord kC{36, {55, 60, 64, 67}};   // C over G
    static const Chord kG{31, {55, 59, 62, 67}};   // G
    static const Chord kDm{38, {53, 57, 60, 62}};  // Dm7
    static const Chord kE{28, {52, 56, 59, 64}};   // E major, the pull back to A minor
    switch (name) {
    case ChordName::Am: return kAm;
    case ChordName::F: return kF;
    case ChordName::C: return kC;
    case ChordName::G: return kG;
    case ChordName::Dm: return kDm;
    case ChordName::E: return kE;
    }
    return kAm;
}

using Progression = std::vector<ChordName>;
const Progression kCycle = {ChordName::Am, ChordName::F, ChordName::C, ChordName::G};
const Progression kBridge = {ChordName::Dm, ChordName::Am, ChordName::F, ChordName::G,
                             ChordName::Dm, ChordName::Am, ChordName::F, ChordName::E};
const Progression kBreakdown = {ChordName::Am, ChordName::F, ChordName::C, ChordName::G,
                                ChordName::Am, ChordName::F, ChordName::G};

// ---------------------------------------------------------------------------------------
// Melodies, one token per sixteenth unless a part says otherwise (see ParsePattern).

// The main theme over Am F C G twice: a question in the first eight bars, an answer that
// climbs higher in the second.
const std::string kThemeA =
    "e5 - - - - - d5 - c5 - - - d5 - e5 - | a4 - - - - - - - - - - - . . . . "
    "f5 - - - - - e5 - d5 - - - c5 - d5 - | a4 - - - - - - - . . . . c5 - d5 - "
    "e5 - - - - - d5 - c5 - - - g5 - - - | e5 - - - - - - - . . . . d5 - e5 - "
    "d5 - - - - - c5 - b4 - - - g4 - - - | b4 - - - - - - - d5 - - - - - . . "
    "e5 - - - - - d5 - c5 - - - d5 - e5 - | a5 - - - - - g5 - e5 - - - - - . . "
    "f5 - - - - - e5 - d5 - - - c5 - a4 - | c5 - - - - - - - . . . . a4 - c5 - "
    "g5 - - - - - e5 - c5 - - - e5 - g5 - | a5 - - - g5 - e5 - - - - - d5 - c5 - "
    "d5 - - - - - - - b4 - - - d5 - - - | e5 - - - - - - - - - - - . . . . ";

// The bridge over Dm Am F G / Dm Am F E: long notes reaching up to D6, ending on the
// leading E major.
const std::string kThemeB =
    "a5 - - - - - - - - - - - g5 - f5 - | e5 - - - - - d5 - - - - - - - . . "
    "c5 - - - e5 - - - a5 - - - - - - - | g5 - - - - - e5 - - - - - - - . . "
    "f5 - - - - - - - a5 - - - c6 - - - | b5 - - - - - a5 - - - - - g5 - - - "
    "g5 - - - - - - - - - - - d5 - - - | b4 - - - - - - - - - - - . . . . "
    "a5 - - - - - - - - - - - g5 - f5 - | d6 - - - - - c6 - a5 - - - - - . . "
    "c6 - - - - - b5 - a5 - - - e5 - - - | a5 - - - - - - - - - - - . . . . "
    "f5 - - - - - - - a5 - - - c6 - - - | - - - - - - - - a5 - - - - - - - "
    "b5 - - - - - - - g#5 - - - - - - - | e5 - - - - - - - - - - - . . . . ";

// The intro's lead: the theme's first phrase, heard once before the loop brings it back.
const std::string kIntroLead =
    "e5 - - - - - d5 - c5 - - - d5 - e5 - | a4 - - - - - - - - - - - . . . . "
    "f5 - - - - - e5 - d5 - - - c5 - d5 - | a4 - - - - - - - - - - - . . . . "
    "e5 - - - - - d5 - c5 - - - g5 - - - | e5 - - - - - - - - - - - . . . . "
    "d5 - - - - - c5 - b4 - - - g4 - - - | b4 - - - - - - - d5 - - - . . . . ";

// Bell lines, one token per eighth note.
const std::string kIntroBell =
    "a4 . e5 . c5 . e5 . | a5 - - - g5 - e5 - "
    "a4 . f5 . c5 . f5 . | a5 - - - g5 - f5 - "
    "g4 . e5 . c5 . e5 . | g5 - - - e5 - d5 - "
    "g4 . d5 . b4 . d5 . | g5 - - - d5 - b4 - ";

// A counter-line over the groove sections, answering the arpeggio from above.
const std::string kCounterBell =
    "a5 . e5 . c6 . b5 a5 | e5 - - - . . . . "
    "a5 . f5 . c6 . b5 a5 | e5 - - - . . . . "
    "g5 . e5 . c6 . b5 g5 | e5 - - - . . . . "
    "g5 . d5 . b5 . a5 g5 | d5 - - - . . c5 b4 ";

// The breakdown's bell: the theme slowed to half speed, then climbing into the build.
const std::string kBreakdownBell =
    "e5 - - - d5 - c5 - | a4 - - - - - - - "
    "f5 - - - e5 - d5 - | c5 - - - - - - - "
    "e5 - - - g5 - c6 - | b5 - - - g5 - - - "
    "d5 - - - b4 - g4 - | b4 - - - d5 - - - "
    "e5 - - - d5 - c5 - | a5 - - - g5 - e5 - "
    "f5 - - - e5 - d5 - | c5 - - - a4 - - - "
    "b4 - - - d5 - g5 - | b5 - - - d6 - - - ";

// Bass figures for one bar: R root, O octave up, "-" hold, "." rest.
const char* const kDrive8 = "R - R - R - R - R - R - R - O -";
const char* const kDrive16 = "R R O R R R O R R R O R R R O R";
const char* const kSustain = "R - - - - - - - - - - - - - - -";

// Sixteenth-note arpeggio over the four chord tones an octave up; 4 and 5 reach the
// next octave. The second bar turns the figure around.
constexpr int kArpBarOne[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 3};
constexpr int kArpBarTwo[16] = {0, 2, 1, 3, 2, 4, 3, 5, 4, 3, 2, 1, 2, 1, 0, 1};

enum class Feel {
    Full,      // four on the floor, backbeat snare, sixteenth hats with open offbeats
    FullClap,  // the same with a clap doubling the snare
    Half,      // half time: kick on one, snare on three
    Hats,      // hats alone
    KickHats,  // four on the floor and hats, no snare
};

enum class Fill { None, Snare, Toms };

// Writes parts in bars and sixteenth steps into an arrangement.
class Writer {
public:
    Writer(Arrangement& arrangement, double secondsPerBar)
        : mA(arrangement), mBar(secondsPerBar) {
        mA.secondsPerBeat = secondsPerBar / 4.0;
    }

    double Time(double bar, double step = 0.0) const { return (bar + step / 16.0) * mBar; }
    double Step() const { return mBar / 16.0; }

    void Pads(int bar, const Progression& chords, float velocity) {
        for (std::size_t k = 0; k < chords.size(); ++k) {
            const Chord& chord = ChordOf(chords[k]);
            for (int tone : chord.tones)
                mA.pad.push_back({Time(bar + 2.0 * k), 2.0 * mBar - Step(), static_cast<double>(tone), velocity});
        }
    }

    void Arps(int bar, const Progression& chords, float velocity) {
        for (std::size_t k = 0; k < chords.size(); ++k) {
            const Chord& chord = ChordOf(chords[k]);
            for (int half = 0; half < 2; ++half) {
                const int* pattern = half == 0 ? kArpBarOne : kArpBarTwo;
                for (int s = 0; s < 16; ++s) {
                    const int index = pattern[s];
                    const int midi = 12 + (index < 4 ? chord.tones[index] : chord.tones[index - 4] + 12);
                    const float accent = s % 4 == 0 ? 1.0f : (s % 2 == 0 ? 0.8f : 0.65f);
                    mA.arp.push_back({Time(bar + 2.0 * k + half, s), 0.55 * Step(),
                                      static_cast<double>(midi), velocity * accent});
                }
            }
        }
    }

    void Bass(int bar, const Progression& chords, const char* figure, float velocity, double gate = 0.8) {
        struct Hit16 {
            int step;
            int length;
            int offset;
        };
        std::vector<Hit16> hits;
        int step = 0;
        for (const char* c = figure; *c; ++c) {
            if (*c == ' ') continue;
            if (*c == 'R' || *c == 'O') hits.push_back({step, 1, *c == 'O' ? 12 : 0});
            if (*c == '-' && !hits.empty()) ++hits.back().length;
            ++step;
        }
        for (std::size_t k = 0; k < chords.size(); ++k) {
            const int root = ChordOf(chords[k]).bass;
            for (int half = 0; half < 2; ++half)
                for (const Hit16& h : hits) {
                    const float accent = h.step % 4 == 0 ? 1.0f : 0.85f;
                    mA.bass.push_back({Time(bar + 2.0 * k + half, h.step), gate * h.length * Step(),
                                       static_cast<double>(root + h.offset), velocity * accent});
                }
        }
    }

    // Writes a melody that must fill exactly `bars` bars (a miscounted line would slide every
    // later note off the beat).
    void Line(std::vector<Note>& part, int bar, int bars, const std::string& text, float velocity,
              int transpose = 0, int stepsPerToken = 1) {
        const Pattern pattern = ParsePattern(text);
        if (pattern.steps * stepsPerToken != 16 * bars)
            throw std::runtime_error("a melody of " + std::to_string(pattern.steps * stepsPerToken) +
                                     " sixteenths does not fill " + std::to_string(bars) + " bars");
        for (const PatternNote& n : pattern.notes)
            part.push_back({Time(bar, n.step * stepsPerToken), n.length * stepsPerToken * Step(),
                            static_cast<double>(n.midi + transpose), velocity});
    }

    // Drums for `bars` bars; `fill` replaces the end of the last bar, and nothing is played
    // from step `stopStep` of the last bar on.
    void Beat(int bar, int bars, Feel feel, float velocity, Fill fill = Fill::None, int stopStep = 16) {
        static constexpr float kHatAccent[4] = {0.85f, 0.45f, 1.0f, 0.55f};
        for (int b = 0; b < bars; ++b) {
            const bool last = b == bars - 1;
            const int stop = last ? stopStep : 16;
            const bool toms = last && fill == Fill::Toms;
            const bool roll = last && fill == Fill::Snare;
            for (int s = 0; s < stop; ++s) {
                const double t = Time(bar + b, s);
                bool kick = false, snare = false, hat = false, open = false;
                switch (feel) {
                case Feel::Full:
                case Feel::FullClap:
                    kick = s % 4 == 0;
                    snare = s == 4 || s == 12;
                    open = s % 4 == 2;
                    hat = !open;
                    break;
                case Feel::Half:
                    kick = s == 0 || s == 10;
                    snare = s == 8;
                    hat = s % 2 == 0;
                    break;
                case Feel::Hats:
                    hat = true;
                    break;
                case Feel::KickHats:
                    kick = s % 4 == 0;
                    hat = true;
                    break;
                }
                if ((toms && s >= 8) || (roll && s >= 12)) hat = open = snare = false;
                if (kick) mA.kick.push_back({t, velocity});
                if (snare) {
                    mA.snare.push_back({t, velocity});
                    if (feel == Feel::FullClap) mA.clap.push_back({t, velocity});
                }
                if (hat) mA.closedHat.push_back({t, velocity * kHatAccent[s % 4]});
                if (open) mA.openHat.push_back({t, velocity * 0.8f});
            }
            if (roll)
                for (int s = 12; s < std::min(16, stop); ++s)
                    mA.snare.push_back({Time(bar + b, s), velocity * (0.5f + 0.15f * (s - 12))});
            if (toms) {
                static constexpr int kTomPitches[8] = {57, 57, 54, 54, 50, 50, 45, 45};
                for (int s = 8; s < std::min(16, stop); ++s)
                    mA.toms.push_back({Time(bar + b, s), 0.3, static_cast<double>(kTomPitches[s - 8]),
                                       velocity * (0.7f + 0.04f * (s - 8))});
            }
        }
    }

    // A snare roll that doubles its speed every bar and swells towards the next section.
    void SnareRoll(int bar, int bars, float from, float to) {
        for (int b = 0; b < bars; ++b) {
            const int hits = std::min(32, 4 << std::max(0, b + 4 - bars));
            for (int h = 0; h < hits; ++h) {
                const double u = (b + static_cast<double>(h) / hits) / bars;
                mA.snare.push_back({Time(bar + b) + h * mBar / hits,
                                    static_cast<float>(from + (to - from) * u * u)});
            }
        }
    }

    void Kick(int bar, float velocity) { mA.kick.push_back({Time(bar), velocity}); }
    void Crash(int bar, float velocity) { mA.crash.push_back({Time(bar), velocity}); }
    void ReverseCrash(int bar, float velocity) { mA.reverseCrash.push_back({Time(bar), velocity}); }
    void Riser(int bar, int bars, float velocity) { mA.risers.push_back({Time(bar), bars * mBar, velocity}); }

    // Takes every note starting in [from, to) out of a part: the silent beat before a drop.
    static void Clear(std::vector<Note>& part, double from, double to) {
        std::vector<Note> kept;
        for (const Note& n : part)
            if (n.start < from || n.start >= to) kept.push_back(n);
        part.swap(kept);
    }

private:
    Arrangement& mA;
    double mBar;
};

}  // namespace

Arrangement ComposeIntro() {
    Arrangement a;
    a.musicLength = kIntroSeconds;
    a.tail = kMusicTailSeconds;
    Writer w(a, kIntroSeconds / kIntroBars);
    using C = ChordName;

    // Bars 0-7: the pad opens out of the dark under a bell.
    w.Pads(0, kCycle, 0.8f);
    w.Pads(8, kCycle, 0.95f);
    w.Line(a.bell, 0, 8, kIntroBell, 0.5f, 0, 2);
    // Bars 4-7: arpeggio, a held bass and hats creep in.
    w.Arps(4, {C::C, C::G}, 0.6f);
    w.Bass(4, {C::C, C::G}, kSustain, 0.8f, 1.0);
    w.Beat(4, 4, Feel::Hats, 0.45f);
    // Bars 8-11: the kick and the driving bass arrive with the theme's first phrase.
    w.Arps(8, kCycle, 0.75f);
    w.Bass(8, kCycle, kDrive8, 0.9f);
    w.Beat(8, 4, Feel::KickHats, 0.9f);
    w.Crash(8, 0.7f);
    w.Line(a.lead, 8, 8, kIntroLead, 0.7f);
    // Bars 12-15: full beat, then a roll and a riser wind up into the loop's first downbeat.
    w.Beat(12, 2, Feel::Full, 1.0f);
    w.Beat(14, 2, Feel::KickHats, 1.0f, Fill::None, 12);
    w.SnareRoll(14, 2, 0.3f, 0.95f);
    w.Crash(12, 0.9f);
    w.Riser(12, 4, 0.9f);
    w.ReverseCrash(16, 0.9f);

    a.padCutoff = {{{0.0, 260.0}, {w.Time(4), 800.0}, {w.Time(8), 1500.0}, {w.Time(12), 2000.0}, {w.Time(16), 2300.0}}};
    a.arpCutoff = {{{w.Time(4), 450.0}, {w.Time(8), 1000.0}, {w.Time(12), 1700.0}, {w.Time(16), 2600.0}}};
    a.bassCutoff = {{{w.Time(4), 140.0}, {w.Time(8), 220.0}, {w.Time(16), 400.0}}};
    a.leadCutoff = {{{w.Time(8), 1300.0}, {w.Time(16), 2400.0}}};
    return a;
}

Arrangement ComposeLoop() {
    Arrangement a;
    a.musicLength = kLoopSeconds;
    a.tail = kMusicTailSeconds;
    Writer w(a, kLoopSeconds / kLoopBars);
    using C = ChordName;

    // Groove, bars 0-7: the band without the lead; the bell answers the arpeggio.
    w.Pads(0, kCycle, 0.85f);
    w.Arps(0, kCycle, 0.85f);
    w.Bass(0, kCycle, kDrive8, 0.95f);
    w.Beat(0, 8, Feel::Full, 1.0f, Fill::Snare);
    w.Crash(0, 1.0f);
    w.Line(a.bell, 0, 8, kCounterBell, 0.45f, 0, 2);

    // A, bars 8-23: the theme.
    w.Pads(8, kCycle, 0.8f);
    w.Pads(16, kCycle, 0.8f);
    w.Arps(8, kCycle, 0.6f);
    w.Arps(16, kCycle, 0.65f);
    w.Bass(8, kCycle, kDrive8, 0.95f);
    w.Bass(16, kCycle, kDrive8, 0.95f);
    w.Beat(8, 8, Feel::Full, 1.0f, Fill::Snare);
    w.Beat(16, 8, Feel::Full, 1.0f, Fill::Toms);
    w.Crash(8, 1.0f);
    w.Crash(16, 0.7f);
    w.Line(a.lead, 8, 16, kThemeA, 0.85f);

    // B, bars 24-39: the bridge; rolling sixteenth bass and a clap on the backbeat.
    w.Pads(24, kBridge, 0.9f);
    w.Arps(24, kBridge, 0.7f);
    w.Bass(24, kBridge, kDrive16, 0.9f, 0.7);
    w.Beat(24, 8, Feel::FullClap, 1.0f, Fill::Snare);
    w.Beat(32, 8, Feel::FullClap, 1.0f, Fill::Toms);
    w.Crash(24, 1.0f);
    w.Crash(32, 0.9f);
    w.Line(a.lead, 24, 16, kThemeB, 0.85f);

    // Breakdown, bars 40-53: drums out, dark filters, the bell carries the theme; from bar
    // 48 the beat returns and bars 50-53 build with a roll and a riser. The last beat of bar
    // 53 is left empty before the return.
    w.Pads(40, kBreakdown, 0.95f);
    w.Arps(40, kBreakdown, 0.55f);
    w.Bass(40, {C::Am, C::F, C::C, C::G, C::Am}, kSustain, 0.6f, 0.95);
    w.Bass(50, {C::F, C::G}, kDrive8, 0.85f);
    w.Kick(40, 1.0f);
    w.Crash(40, 1.0f);
    w.Line(a.bell, 40, 14, kBreakdownBell, 0.6f, 0, 2);
    w.Beat(48, 2, Feel::Half, 0.6f);
    w.Beat(50, 2, Feel::KickHats, 0.8f);
    w.Beat(52, 2, Feel::KickHats, 0.95f, Fill::None, 12);
    w.SnareRoll(50, 4, 0.25f, 1.0f);
    w.Riser(50, 4, 1.0f);
    w.ReverseCrash(54, 1.0f);
    Writer::Clear(a.bass, w.Time(53, 12), w.Time(54));
    Writer::Clear(a.arp, w.Time(53, 12), w.Time(54));

    // A', bars 54-69: the theme again, doubled an octave down, with the clap and, in the
    // second half, the rolling bass.
    w.Pads(54, kCycle, 0.9f);
    w.Pads(62, kCycle, 0.9f);
    w.Arps(54, kCycle, 0.7f);
    w.Arps(62, kCycle, 0.7f);
    w.Bass(54, kCycle, kDrive8, 0.95f);
    w.Bass(62, kCycle, kDrive16, 0.9f, 0.7);
    w.Beat(54, 8, Feel::FullClap, 1.0f, Fill::Snare);
    w.Beat(62, 8, Feel::FullClap, 1.0f, Fill::Toms);
    w.Crash(54, 1.0f);
    w.Crash(62, 0.9f);
    w.Line(a.lead, 54, 16, kThemeA, 0.9f);
    w.Line(a.leadDouble, 54, 16, kThemeA, 0.6f, -12);

    // Outro, bars 70-77: the groove again, ending in a tom fill and a reversed cymbal that
    // lands on the next play's first downbeat.
    w.Pads(70, kCycle, 0.85f);
    w.Arps(70, kCycle, 0.85f);
    w.Bass(70, kCycle, kDrive8, 0.95f);
    w.Beat(70, 8, Feel::Full, 1.0f, Fill::Toms);
    w.Crash(70, 1.0f);
    w.Line(a.bell, 70, 8, kCounterBell, 0.45f, 0, 2);
    w.Riser(76, 2, 0.6f);
    w.ReverseCrash(78, 0.9f);

    auto at = [&](double bar) { return w.Time(bar); };
    a.padCutoff = {{{0.0, 2000.0}, {at(23.9), 2000.0}, {at(24), 2600.0}, {at(39.9), 2600.0},
                    {at(40), 1000.0}, {at(50), 1000.0}, {at(54), 3000.0}, {at(70), 2800.0},
                    {at(78), 2000.0}}};
    a.bassCutoff = {{{0.0, 380.0}, {at(39.95), 380.0}, {at(40), 160.0}, {at(50), 170.0},
                     {at(54), 700.0}, {at(54.05), 400.0}, {at(78), 380.0}}};
    a.arpCutoff = {{{0.0, 2400.0}, {at(7.95), 2400.0}, {at(8), 1800.0}, {at(23.95), 1800.0},
                    {at(24), 2200.0}, {at(39.95), 2200.0}, {at(40), 650.0}, {at(50), 650.0},
                    {at(54), 3500.0}, {at(54.05), 2200.0}, {at(69.95), 2200.0}, {at(70), 2400.0}}};
    a.leadCutoff = {{{0.0, 2400.0}, {at(54), 2400.0}, {at(54.05), 3000.0}}};
    return a;
}

}  // namespace SoundTools
