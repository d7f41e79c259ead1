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

// The dance songs' files begin at this bar of the song, inside its first section, so the point
// where a looping player goes back to the file's start is a plain bar line of the groove, not the
// song's big return (the riser, the roll and the crash), which would sound like a restart every
// time round.
inline constexpr int kDanceLoopStartBar = 4;

}  // namespace assets::sound
