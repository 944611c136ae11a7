#pragma once
// The game's music: an intro that builds into a loop, synthwave in A minor.
//
// Timing. The game starts the loop when its music clock reaches 32.12 s and starts it again
// every 154.96 s on top of the previous play. Both hand-overs fall on a downbeat:
//   intro: 16 bars of 4/4 in 32.12 s   -> 2.0075 s a bar, 119.552 BPM
//   loop:  78 bars of 4/4 in 154.96 s  -> 1.98667 s a bar, 120.805 BPM
// One tempo cannot do both (the two lengths only share a 40 ms grid), so the loop runs 1 %
// faster than the intro, which nobody hears across a crash cymbal. Each file carries a short
// tail after its last bar for the echoes and reverb to ring out over the next piece.
#include "Score.h"

namespace SoundTools {

constexpr double kIntroSeconds = 32.12;
constexpr int kIntroBars = 16;
constexpr double kLoopSeconds = 154.96;
constexpr int kLoopBars = 78;
constexpr double kMusicTailSeconds = 1.6;

Arrangement ComposeIntro();
Arrangement ComposeLoop();

}  // namespace SoundTools
