// The menu loop: a calm, lightly swung tune for the home and builder screens. Electric
// piano chords, a music box melody, a soft bass and brushed percussion, twelve bars at 90
// beats a minute (32 seconds).
#include <array>
#include <string_view>

#include "songs/songs.h"
#include "synth/instruments.h"
#include "synth/mixer.h"
#include "synth/presets.h"
#include "synth/sequencer.h"

namespace assets::sound {
namespace {

constexpr double kBpm = 90.0;
constexpr double kSwing = 0.18;
constexpr int kBars = 12;
constexpr std::array<std::string_view, kBars> kChords{
    "Cmaj7", "Am7", "Fmaj7", "G6", "Cmaj7", "Am7", "Dm7", "G7sus4", "Fmaj7", "Em7", "Dm7", "G"};

// One bar per line, in eighths.
constexpr std::array<std::string_view, kBars> kMelody{
    "E5 - G5 - B5 - - .",  "A5 - G5 - E5 - - -", "F5 - A5 - C6 - B5 A5", "G5 - - - - - . .",
    "E5 - G5 - C6 - B5 -", "A5 - - - E5 - G5 -", "F5 - E5 - D5 - A5 -",  "G5 - - - - - . .",
    "A5 - C6 - E6 - D6 C6", "B5 - - - G5 - E5 -", "F5 - A5 - C6 - B5 -", "D5 - - - - - . ."};

}  // namespace

Buffer ComposeMenuLoop() {
  const Grid grid(kBpm, kSwing);
  Score kick(grid, 61), rim(grid, 62), shaker(grid, 63), bass(grid, 64), piano(grid, 65), pad(grid, 66),
      music_box(grid, 67), bells(grid, 68);
  for (int bar = 0; bar < kBars; ++bar) {
    const std::string_view chord = kChords[size_t(bar)];
    kick.Rhythm(bar, "x.......x.....o.", 60, 0.7f);
    rim.Rhythm(bar, "....x.......x...", 60, 0.5f);
    shaker.Rhythm(bar, "x.o.x.o.x.o.x.oo", 60, 0.7f);
    bass.Bass(bar, chord, "R - - - - - R - - - 5 - - - - -", 36, 0.8f);
    piano.Chords(bar, chord, "x-----x---x-----", 62, 0.9f, 0.01);
    pad.Chords(bar, chord, "x---------------", 60, 0.8f);
    music_box.Melody(bar, kMelody[size_t(bar)], 0, 0.9f, 0.1f, 8);
    // The glockenspiel answers each phrase from above on its last beat.
    if (bar % 4 == 3) bells.Arpeggio(bar, chord, "........x.x.x.x.", 84, 4, 0.4f);
  }

  SynthParams soft_bass = presets::SubBass();
  soft_bass.drive = 0.6;
  soft_bass.amp = Adsr{0.02, 0.6, 0.7, 0.2};
  Mixer mixer(kBars * grid.bar(), 2, true);
  mixer.Add("kick", Kick(KickParams{110, 45, 0.05, 0.35, 0.05, 1.2}), kick.notes(), {0.45f});
  mixer.Add("rim", Click(1600, 0.04), rim.notes(), {0.25f, 0.3f});
  mixer.Add("shaker", Shaker(0.1, 5000), shaker.notes(), {0.22f, 0.1f});
  mixer.Add("bass", Synth(soft_bass), bass.notes(), {0.5f});
  mixer.Add("piano", FmSynth(presets::ElectricPiano()), piano.notes(), {0.8f, 0.35f, 0.15f});
  mixer.Add("pad", Synth(presets::SoftPad()), pad.notes(), {0.6f, 0.5f});
  mixer.Add("music_box", Mallet(presets::MusicBox()), music_box.notes(), {1.2f, 0.45f, 0.3f});
  mixer.Add("bells", Mallet(presets::Glockenspiel()), bells.notes(), {1.0f, 0.5f, 0.3f});

  MasterParams master;
  master.reverb = ReverbParams{0.8, 0.5, 1.0, 0.025, 250};
  master.reverb_return = 1.0f;
  master.delay = DelayParams{0.75 * grid.beat(), 0.35, 3000};
  master.peak = 0.75f;
  master.drive = 1.6f;
  return mixer.Finish("Menu", master);
}

}  // namespace assets::sound
