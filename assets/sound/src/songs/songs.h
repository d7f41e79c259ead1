#pragma once
// The game's music. Every song is a whole number of bars and loops seamlessly.
#include "synth/buffer.h"

namespace assets::sound {

// The three dance songs, all at 120 beats a minute so every dance fits every song.
Buffer ComposeBouncyPop();      // C major, straight eighths, chiptune lead and bells
Buffer ComposeFunkyDisco();     // D dorian, swung sixteenths, octave bass, strings and brass
Buffer ComposeSunnyTropical();  // B minor / D major, dembow beat, marimba, steel drum, guitar

// The calm loop for the home and builder screens.
Buffer ComposeMenuLoop();

inline constexpr double kDanceBpm = 120.0;

}  // namespace assets::sound
