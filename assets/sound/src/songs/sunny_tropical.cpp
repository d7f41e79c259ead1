// Dance song 2: a sunny tropical tune on a dembow beat. A marimba riff in 3-3-2 over a
// strummed guitar, a steel-drum chorus, a breezy breakdown, then the riff returns.
#include <array>
#include <string_view>

#include "songs/songs.h"
#include "synth/instruments.h"
#include "synth/mixer.h"
#include "synth/presets.h"
#include "synth/sequencer.h"

namespace assets::sound {
namespace {

constexpr int kBars = 24;
// A lighter swing than the disco song's 0.14, applied through the one Grid that all the scores
// share.
constexpr double kSwing = 0.08;
constexpr std::array<std::string_view, kBars> kChords{
    "Bm", "G", "D", "A", "Bm", "G", "D", "A",      // riff
    "G", "A", "F#m", "Bm", "G", "A", "D", "D",     // chorus
    "Em", "G", "D", "A", "Bm", "G", "D", "A"};     // breakdown and return

// One bar per line, in sixteenths: the riff rides the 3-3-2 pulse.
constexpr std::array<std::string_view, 8> kRiff{
    "B5 - - F#5 - - D5 - F#5 - - B5 - - A5 -", "G5 - - D5 - - B4 - D5 - - G5 - - F#5 -",
    "F#5 - - D5 - - A4 - D5 - - F#5 - - E5 -", "E5 - - C#5 - - A4 - C#5 - - E5 - - A5 -",
    "D6 - - B5 - - F#5 - A5 - - B5 - - D6 -",  "B5 - - G5 - - D5 - G5 - - A5 - - B5 -",
    "A5 - - F#5 - - D5 - F#5 - - A5 - - B5 -", "C#6 - - A5 - - E5 - . . . . . . . ."};
// Eight bars of sixteen tokens, read as bar minus 8 by both steel drum and marimba.
constexpr std::array<std::string_view, 8> kChorus{
    "B5 - - - A5 - B5 - - - D6 - B5 - A5 -",   "A5 - - - G5 - A5 - - - C#6 - A5 - E5 -",
    "F#5 - - - E5 - F#5 - - - A5 - C#6 - A5 -", "B5 - - - - - - - . . D6 - C#6 - B5 -",
    "B5 - - - A5 - B5 - - - D6 - B5 - A5 -",   "C#6 - - - B5 - C#6 - - - E6 - C#6 - A5 -",
    "D6 - - - - - - - A5 - - - F#5 - - -",      "D6 - - A5 - - F#5 - A5 - - D6 - - . ."};
// The breakdown's tune, in eighths: long, lazy notes.
constexpr std::array<std::string_view, 4> kBreeze{
    "G5 - - - B5 - A5 G5", "D5 - - - - - . .", "F#5 - - - A5 - B5 A5", "E5 - - - - - . ."};

enum class Section { kRiff, kChorus, kBreakdown, kReturn };
// Bars 0 to 7 are the riff, 8 to 15 the chorus, 16 to 19 the breakdown and 20 to 23 the return.
// The breakdown has to stay within four bars, because kBreeze has four entries.
Section SectionOf(int bar) {
  if (bar < 8) return Section::kRiff;
  if (bar < 16) return Section::kChorus;
  return bar < 20 ? Section::kBreakdown : Section::kReturn;
}

struct Parts {
  explicit Parts(const Grid& grid)
      : kick(grid, 41), snare(grid, 42), rim(grid, 43), shaker(grid, 44), clave(grid, 45), conga(grid, 46),
        crash(grid, 47), bass(grid, 48), guitar(grid, 49), pad(grid, 50), marimba(grid, 51), steel(grid, 52),
        bells(grid, 53), riser(grid, 54) {}
  Score kick, snare, rim, shaker, clave, conga, crash, bass, guitar, pad, marimba, steel, bells, riser;
};

// The breakdown swaps in a sparser kick, rim and shaker and drops the snare; clave, conga and
// crash are decided afterwards, apart from that choice.
void WriteDrums(Parts& p, int bar) {
  const Section section = SectionOf(bar);
  if (section == Section::kBreakdown) {
    p.kick.Rhythm(bar, "x.......x.......", 60, 0.8f);
    p.rim.Rhythm(bar, "...x..x....x..x.", 60, 0.6f);
    p.shaker.Rhythm(bar, "x.o.x.o.x.o.x.o.", 60, 0.8f);
  } else {
    // The dembow: kick on every beat, snare and rim on the 3-3-2 off-beats.
    p.kick.Rhythm(bar, "x...x...x...x...");
    // Steps 3, 6, 11 and 14: counting 3-3-2 from each half bar gives 0, 3, 6 and 8, 11, 14, and
    // the kick already covers 0 and 8. The rim doubles the same steps.
    p.snare.Rhythm(bar, "...x..x....x..x.");
    p.rim.Rhythm(bar, "...x..x....x..x.", 60, 0.7f);
    p.shaker.Rhythm(bar, "xoxoXoxoxoxoXoxo");
  }
  // Strokes on steps 0, 3, 6, 10 and 12 form a 3-2 son clave squeezed into one bar. It runs
  // through all sections and ties the breakdown to the rest.
  p.clave.Rhythm(bar, "x..x..x...x.x...");
  if (section != Section::kRiff) {
    // Two calls on one score make a pair of drums, the higher at 67 and the lower at 62. Their
    // steps, 2, 6, 7, 10, 14 against 0, 3, 8, 11, never coincide.
    p.conga.Rhythm(bar, "..x...xx..x...x.", 67, 0.8f, 0.3f);
    p.conga.Rhythm(bar, "x..x....x..x....", 62, 0.7f, -0.3f);
  }
  // The breakdown at bar 16 is left out, so it arrives softly.
  if (bar == 0 || bar == 8 || bar == 20) p.crash.Rhythm(bar, "x");
}

void WriteBand(Parts& p, int bar) {
  const std::string_view chord = kChords[size_t(bar)];
  const Section section = SectionOf(bar);
  // The breakdown replaces all the band's parts, so it returns early, before the groove patterns
  // below can be added on top.
  if (section == Section::kBreakdown) {
    p.bass.Bass(bar, chord, "R - - - - - - - 5 - - - - - - -", 35, 0.8f);
    p.guitar.Chords(bar, chord, "x.......x...x...", 62, 0.9f, 0.018, 0.6f);
    p.pad.Chords(bar, chord, "x---------------", 62, 1.2f);
    return;
  }
  // The bass moves on steps 0, 3, 6, 8, 11 and 14, locking with the snare's 3, 6, 11 and 14. None
  // of this song's bass patterns has a `b` step, so no following chord is looked up.
  p.bass.Bass(bar, chord, "R - - R - - R - R - - R - - 5 -", 35);
  p.guitar.Chords(bar, chord, "..x...x...x...x.", 62, 0.8f, 0.012, 0.6f);
  if (section == Section::kChorus) p.pad.Chords(bar, chord, "x---------------", 62, 0.8f);
}

void WriteTunes(Parts& p, int bar) {
  switch (SectionOf(bar)) {
    case Section::kRiff: p.marimba.Melody(bar, kRiff[size_t(bar)]); break;
    case Section::kChorus:
      p.steel.Melody(bar, kChorus[size_t(bar - 8)]);
      // The marimba shadows the steel drum's line with -12 and about half the level, so it
      // supports the tune without competing.
      p.marimba.Melody(bar, kChorus[size_t(bar - 8)], -12, 0.5f, -0.3f);
      break;
    // kBreeze is written in eighths, hence the final 8; the chorus adds sixteenths to this same
    // score, so the resolution belongs to the call and not to the score.
    case Section::kBreakdown: p.steel.Melody(bar, kBreeze[size_t(bar - 16)], 0, 0.8f, 0.2f, 8); break;
    case Section::kReturn:
      // Bars 20 to 23 read entries 4 to 7, the riff's second half, over the same Bm, G, D, A
      // chords.
      p.marimba.Melody(bar, kRiff[size_t(bar - 16)]);
      p.bells.Melody(bar, kRiff[size_t(bar - 16)], 0, 0.35f, 0.3f);
      break;
  }
}

}  // namespace

// Writes the whole score first, then renders, masters and rotates. The writers only add to their
// own parts, so their order within a bar isn't important, but all must finish before the mixer
// reads the notes.
Buffer ComposeSunnyTropical() {
  const Grid grid(kDanceBpm, kSwing);
  Parts p(grid);
  for (int bar = 0; bar < kBars; ++bar) {
    WriteDrums(p, bar);
    WriteBand(p, bar);
    WriteTunes(p, bar);
  }
  // Fills only bar 19, 38 to 40 seconds, ending on the crash that opens the return.
  p.riser.Add(Note{grid.Time(19, 0), grid.bar(), 60, 0.8f, 0.0f, 0.0});

  // The length is a whole number of bars, 48 seconds, so that the wrapped end meets bar 0 on the
  // beat. The looping flag matters later too, as StartAt does nothing to a one-shot buffer.
  Mixer mixer(kBars * grid.bar(), 2, true);
  mixer.Add("kick", Kick(KickParams{130, 45, 0.05, 0.5, 0.15, 2.2}), p.kick.notes(), {0.8f});
  mixer.Add("snare", Snare(SnareParams{240, 0.07, 0.12, 5500, 0.45, 0.75}), p.snare.notes(), {0.45f, 0.15f});
  mixer.Add("rim", Click(1800, 0.04), p.rim.notes(), {0.35f, 0.15f});
  mixer.Add("shaker", Shaker(0.08, 6500), p.shaker.notes(), {0.25f});
  mixer.Add("clave", Click(2600, 0.05), p.clave.notes(), {0.2f, 0.2f});
  mixer.Add("conga", Tom(0.22, 3.0, 0.45), p.conga.notes(), {0.4f, 0.15f});
  mixer.Add("crash", Cymbal(1.6), p.crash.notes(), {0.18f, 0.1f});
  mixer.Add("bass", Synth(presets::SubBass()), p.bass.notes(), {0.75f});
  mixer.Add("guitar", PluckedString(presets::Guitar()), p.guitar.notes(), {1.0f, 0.25f, 0.15f});
  mixer.Add("pad", Synth(presets::SoftPad()), p.pad.notes(), {0.8f, 0.4f});
  mixer.Add("marimba", Mallet(presets::Marimba()), p.marimba.notes(), {1.0f, 0.2f, 0.2f});
  mixer.Add("steel", Mallet(presets::SteelDrum()), p.steel.notes(), {1.1f, 0.3f, 0.25f});
  mixer.Add("bells", Mallet(presets::Glockenspiel()), p.bells.notes(), {1.0f, 0.3f, 0.2f});
  mixer.Add("riser", NoiseSweep(SweepParams{500, 8000, 2.0, 0.95, 0.2}), p.riser.notes(), {0.7f, 0.3f});

  MasterParams master;
  master.reverb = ReverbParams{0.65, 0.35, 1.0, 0.02, 250};
  master.reverb_return = 0.85f;
  master.delay = DelayParams{0.75 * grid.beat(), 0.28, 4000};
  master.peak = 0.78f;
  master.drive = 2.2f;
  Buffer song = mixer.Finish("Dance2", master);
  // Step 0 of bar 4 is 8 seconds in, so the file opens on the riff's second Bm.
  song.StartAt(FramesFor(grid.Time(kDanceLoopStartBar, 0)));
  return song;
}

}  // namespace assets::sound
