// Dance song 1: a funky disco groove in D dorian with swung sixteenths. A flute riff over
// octave bass and clavinet, a brass chorus with strings, then a break where the kick drops
// out and the band builds back in.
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
// Goes into the Grid that all the scores share, so drums, bass and tunes swing by the same amount
// and stay together.
constexpr double kSwing = 0.14;
constexpr std::array<std::string_view, kBars> kChords{
    "Dm7", "G7",  "Dm7",   "G7",  "Dm7", "G7",  "Bbmaj7", "A7",      // riff
    "Gm7", "C7",  "Fmaj7", "Dm7", "Gm7", "C7",  "A7sus4", "A7",      // chorus
    "Dm7", "Dm7", "G7",    "G7",  "Dm7", "G7",  "Bbmaj7", "A7"};     // break and return

// One bar per line, in sixteenths.
constexpr std::string_view kRiffDm = "A5 . A5 . G5 A5 . C6 . A5 . G5 F5 . D5 .";
constexpr std::string_view kRiffG = "B5 . B5 . A5 B5 . D6 . B5 . A5 G5 . F5 .";
// The same as kRiffG up to the G5, which is held here instead of stepping down to F5, closing the
// first four-bar phrase.
constexpr std::string_view kRiffGEnd = "B5 . B5 . A5 B5 . D6 . B5 . A5 G5 - - -";
constexpr std::string_view kRiffBb = "F5 - - - D5 - F5 . A5 - - - G5 . F5 .";
constexpr std::string_view kRiffA = "E5 - - - C#5 - E5 . G5 - - - . . . .";
// Bars 0 to 7 play it in full. The return plays only entries 4 to 7, whose chords, Dm7, G7, Bbmaj7
// and A7, are the same in bars 20 to 23.
constexpr std::array<std::string_view, 8> kRiff{kRiffDm, kRiffG, kRiffDm, kRiffGEnd, kRiffDm, kRiffG, kRiffBb, kRiffA};
constexpr std::array<std::string_view, 8> kChorus{
    "D6 - - . Bb5 - - . A5 . G5 . Bb5 - . .", "C6 - - . G5 - - . E5 . G5 . Bb5 - . .",
    "A5 - - - C6 - - - E6 - - . D6 . C6 .",   "D6 - - - - - - - A5 . C6 . D6 . F6 .",
    "D6 - - . Bb5 - - . A5 . G5 . Bb5 - . .", "C6 - - . G5 - - . E5 . G5 . Bb5 - . .",
    "D6 - - - A5 - - - D6 - - . E6 . D6 .",   "C#6 - - - - - - - A5 . . . E5 . . ."};

enum class Section { kRiff, kChorus, kBreak, kRebuild, kReturn };
// Bars 0 to 7 are the riff, 8 to 15 the chorus, 16 and 17 the break, 18 and 19 the rebuild, 20 to
// 23 the return. The writers subtract these starting bars to index their tables, so moving a
// boundary can push an index out of range.
Section SectionOf(int bar) {
  if (bar < 8) return Section::kRiff;
  if (bar < 16) return Section::kChorus;
  if (bar < 18) return Section::kBreak;
  return bar < 20 ? Section::kRebuild : Section::kReturn;
}

struct Parts {
  explicit Parts(const Grid& grid)
      : kick(grid, 21), clap(grid, 22), snare(grid, 23), closed_hat(grid, 24), open_hat(grid, 25),
        shaker(grid, 26), crash(grid, 27), toms(grid, 28), bass(grid, 29), clav(grid, 30), strings(grid, 31),
        brass(grid, 32), flute(grid, 33), bells(grid, 34), piano(grid, 35), riser(grid, 36) {}
  Score kick, clap, snare, closed_hat, open_hat, shaker, crash, toms, bass, clav, strings, brass, flute, bells,
      piano, riser;
};

// Layers are switched on by section instead of being spelled out per section: the clap plays in
// every bar, while the others drop out or join by their own conditions.
void WriteDrums(Parts& p, int bar) {
  const Section section = SectionOf(bar);
  if (section != Section::kBreak) p.kick.Rhythm(bar, "x...x...x...x...");
  p.clap.Rhythm(bar, "....x.......x...");
  if (section == Section::kChorus) p.snare.Rhythm(bar, "....x.......x..o", 60, 0.7f);
  // The usual pattern leaves steps 2, 6, 10 and 14 empty, exactly where the open hat plays, so the
  // two never strike together. In the break the open hat is silent and the closed hat fills all
  // sixteen steps.
  p.closed_hat.Rhythm(bar, section == Section::kBreak ? "xoxoxoxoxoxoxoxo" : "xo.oxo.oxo.oxo.o");
  if (section != Section::kBreak) p.open_hat.Rhythm(bar, "..x...x...x...x.");
  if (section == Section::kChorus || section == Section::kReturn) p.shaker.Rhythm(bar, "xoxoxoxoxoxoxoxo");
  // Marks the start of each section except the break at bar 16, which begins by thinning out.
  if (bar == 0 || bar == 8 || bar == 18 || bar == 20) p.crash.Rhythm(bar, "x");
  // A tom fill on the last beat before the chorus and before the loop comes round.
  if (bar == 7 || bar == kBars - 1) {
    // One call per drum, because a call takes a single note number. Together they fill steps 12 to
    // 15 with falling notes: 57, 53, 50, 45.
    p.toms.Rhythm(bar, "............x...", 57);
    p.toms.Rhythm(bar, ".............x..", 53);
    p.toms.Rhythm(bar, "..............x.", 50);
    p.toms.Rhythm(bar, "...............x", 45);
  }
}

void WriteBand(Parts& p, int bar) {
  const std::string_view chord = kChords[size_t(bar)];
  // Wraps at the end, so bar 23's A7 looks ahead to the Dm7 of bar 0.
  const std::string_view next = kChords[size_t((bar + 1) % kBars)];
  switch (SectionOf(bar)) {
    case Section::kRiff:
      p.bass.Bass(bar, chord, "R . O . R . O . R . O . R O . b", 38, 1.0f, next);
      p.clav.Chords(bar, chord, "..x..x.x..x..x.x", 64, 0.9f, 0.0, 0.5f);
      break;
    case Section::kChorus:
      p.bass.Bass(bar, chord, "R . O . R . O R . R O . R . O b", 38, 1.0f, next);
      p.clav.Chords(bar, chord, "..x..x.x..x..x.x", 64, 0.75f, 0.0, 0.5f);
      p.strings.Chords(bar, chord, "x---------------", 67);
      p.piano.Chords(bar, chord, "x.....x...x.....", 60, 0.7f, 0.008);
      break;
    case Section::kBreak:
      // This pattern has no `b` step, and it is the one bass call here that leaves out `next`; the
      // patterns with a `b` all pass it.
      p.bass.Bass(bar, chord, "R . . R . . O . R . R . 7 . 5 .", 38);
      p.clav.Chords(bar, chord, "x.xx.x.xx.x..x.x", 64, 1.0f, 0.0, 0.5f);
      p.brass.Chords(bar, chord, "......x...x.....", 65, 0.8f);
      break;
    case Section::kRebuild:
      p.bass.Bass(bar, chord, "R . O . R . O . R . O . R O . b", 38, 1.0f, next);
      p.clav.Chords(bar, chord, "..x..x.x..x..x.x", 64, 0.9f, 0.0, 0.5f);
      // Gives 0.6 in bar 18 and 0.9 in bar 19, reaching the level the strings keep through the
      // return, so there is no jump at bar 20.
      p.strings.Chords(bar, chord, "x---------------", 67, 0.6f + 0.3f * float(bar - 18));
      break;
    case Section::kReturn:
      p.bass.Bass(bar, chord, "R . O . R . O R . R O . R . O b", 38, 1.0f, next);
      p.clav.Chords(bar, chord, "..x..x.x..x..x.x", 64, 0.8f, 0.0, 0.5f);
      p.strings.Chords(bar, chord, "x---------------", 67, 0.9f);
      break;
  }
}

void WriteTunes(Parts& p, int bar) {
  switch (SectionOf(bar)) {
    case Section::kRiff: p.flute.Melody(bar, kRiff[size_t(bar)]); break;
    case Section::kChorus:
      // Brass and bells read the same line, so they stay in unison rhythm. The brass score also
      // holds the break's chord stabs, but in different bars.
      p.brass.Melody(bar, kChorus[size_t(bar - 8)], -12);
      p.bells.Melody(bar, kChorus[size_t(bar - 8)], 0, 0.45f, 0.3f);
      break;
    // No tune for bars 16 to 19, which leaves the groove alone until the flute comes back at bar
    // 20.
    case Section::kBreak:
    case Section::kRebuild: break;
    case Section::kReturn:
      // Subtracting 16, not 20, is deliberate arithmetic: bar 20 gives entry 4, the riff's second
      // half.
      p.flute.Melody(bar, kRiff[size_t(bar - 16)]);
      p.bells.Melody(bar, kRiff[size_t(bar - 16)], 12, 0.3f, -0.3f);
      break;
  }
}

}  // namespace

Buffer ComposeFunkyDisco() {
  const Grid grid(kDanceBpm, kSwing);
  Parts p(grid);
  for (int bar = 0; bar < kBars; ++bar) {
    WriteDrums(p, bar);
    WriteBand(p, bar);
    WriteTunes(p, bar);
  }
  // Covers bars 18 and 19, 36 to 40 seconds, and so ends on the crash and returning flute of bar
  // 20.
  p.riser.Add(Note{grid.Time(18, 0), 2.0 * grid.bar(), 60, 0.8f, 0.0f, 0.0});

  // Shared by clavinet, strings and piano, so they duck together. It is built from the beat
  // length, not from the kick's notes, so it doesn't depend on where the kick plays.
  const auto pump = PumpOnBeats(grid.beat(), 0.45f, 0.3);
  Mixer mixer(kBars * grid.bar(), 2, true);
  mixer.Add("kick", Kick(KickParams{140, 46, 0.05, 0.45, 0.2, 2.0}), p.kick.notes(), {0.8f});
  mixer.Add("clap", Clap(0.25, 1200), p.clap.notes(), {0.55f, 0.3f});
  mixer.Add("snare", Snare(SnareParams{180, 0.1, 0.16, 3800, 0.5, 0.7}), p.snare.notes(), {0.6f, 0.2f});
  mixer.Add("closed_hat", HiHat(0.035, 8500), p.closed_hat.notes(), {0.45f});
  mixer.Add("open_hat", HiHat(0.22, 7000), p.open_hat.notes(), {0.3f, 0.05f});
  mixer.Add("shaker", Shaker(0.07, 7000), p.shaker.notes(), {0.3f});
  mixer.Add("crash", Cymbal(2.0), p.crash.notes(), {0.2f, 0.1f});
  mixer.Add("toms", Tom(0.3, 4.0, 0.3), p.toms.notes(), {0.5f, 0.15f});
  mixer.Add("bass", Synth(presets::DiscoBass()), p.bass.notes(), {0.85f});
  mixer.Add("clav", Synth(presets::Clavinet()), p.clav.notes(), {1.2f, 0.1f, 0.15f, pump});
  // The settings are positional: the 0.0f is there only so that `pump` lands in the fourth place.
  mixer.Add("strings", Synth(presets::Strings()), p.strings.notes(), {1.0f, 0.4f, 0.0f, pump});
  mixer.Add("piano", FmSynth(presets::ElectricPiano()), p.piano.notes(), {1.2f, 0.25f, 0.0f, pump});
  mixer.Add("brass", Synth(presets::BrassLead()), p.brass.notes(), {0.85f, 0.25f, 0.2f});
  mixer.Add("flute", Synth(presets::Flute()), p.flute.notes(), {0.8f, 0.25f, 0.3f});
  mixer.Add("bells", Mallet(presets::Glockenspiel()), p.bells.notes(), {0.9f, 0.3f, 0.2f});
  mixer.Add("riser", NoiseSweep(SweepParams{400, 10000, 2.0, 0.97, 0.22}), p.riser.notes(), {0.5f, 0.3f});

  MasterParams master;
  master.reverb = ReverbParams{0.6, 0.5, 1.0, 0.02, 300};
  master.reverb_return = 0.8f;
  // A beat is 0.5 seconds, so the echo time is 0.375 seconds, or three straight sixteenths.
  master.delay = DelayParams{0.75 * grid.beat(), 0.3, 3000};  // a dotted eighth
  master.peak = 0.78f;
  master.drive = 2.2f;
  Buffer song = mixer.Finish("Dance1", master);
  // Bar 4 is in the middle of the riff. The rotation keeps the song's full length and moves bars 0
  // to 3 to the end of the file.
  song.StartAt(FramesFor(grid.Time(kDanceLoopStartBar, 0)));
  return song;
}

}  // namespace assets::sound
