#pragma once
// What the composer writes and the mixer plays: notes and drum hits in seconds, automation
// curves, and the complete arrangement of one piece of music.
#include <string>
#include <utility>
#include <vector>

namespace SoundTools {

struct Note {
    double start;   // seconds
    double length;  // seconds the key is held
    double midi;    // MIDI note number, 69 = A4
    float velocity; // 0..1
};

struct Hit {
    double time;
    float velocity;
};

// A value over time, interpolated geometrically between its points (it mostly carries
// filter cutoffs, which the ear hears on a log scale), held flat outside them.
struct Curve {
    std::vector<std::pair<double, double>> points;  // (seconds, value > 0), time-sorted
    double At(double seconds) const;
};

// A rising noise sweep that winds up the last bars before a section starts.
struct Riser {
    double start;
    double length;
    float velocity;
};

// One piece, ready to be rendered: every part's events plus the cutoff automations.
struct Arrangement {
    double musicLength = 0.0;  // seconds up to the point where the next piece takes over
    double tail = 0.0;         // seconds after it for echoes and reverb to die away
    double secondsPerBeat = 0.5;
    std::vector<Hit> kick, snare, clap, closedHat, openHat, crash, reverseCrash;
    std::vector<Note> toms, bass, pad, arp, lead, leadDouble, bell;
    std::vector<Riser> risers;
    Curve bassCutoff, padCutoff, arpCutoff, leadCutoff;
};

// One note of a melody written as text (see ParsePattern), in steps of the pattern grid.
struct PatternNote {
    int step;
    int length;
    int midi;
};

// MIDI number of a note name such as "a4", "c#5" or "bb3"; throws on anything else.
int NoteNumber(const std::string& name);

struct Pattern {
    std::vector<PatternNote> notes;
    int steps = 0;  // length of the whole line, rests included
};

// Reads a melody written one token per step: a note name starts a note, "-" holds the
// previous one for another step, "." is a rest and "|" (a bar line for the reader) is
// skipped. Throws std::runtime_error on an unknown token.
Pattern ParsePattern(const std::string& text);

}  // namespace SoundTools
