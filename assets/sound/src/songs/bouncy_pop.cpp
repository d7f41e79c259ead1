// Dance song 0: a bouncy pop tune. Verse, chorus, then a breakdown that builds back into
// the verse; the file starts inside the verse, so its loop point is a plain bar line.
#include <array>
#include <string_view>

#include "songs/songs.h"
#include "synth/instruments.h"
#include "synth/mixer.h"
#include "synth/presets.h"
#include "synth/sequencer.h"

namespace assets::sound {
namespace {

// Sizes both tables, the compose loop and the mix: 24 bars of four half-second beats make 48
// seconds. SectionOf and the build's stab level use literal bar numbers, so a new length means
// changing those too.
constexpr int kBars = 24;
// Indexed by bar. A missing entry would still compile and leave an empty chord at the end, because
// std::array value-initializes what the list doesn't fill.
constexpr std::array<std::string_view, kBars> kChords{
    "C", "G", "Am", "F", "C", "G", "Am", "F",   // verse
    "F", "G", "Em", "Am", "F", "G", "C", "C",   // chorus
    "Am", "F", "C", "G", "Am", "F", "G", "G"};  // breakdown and build

// One bar per line, in eighth notes.
constexpr std::array<std::string_view, kBars> kMelody{
    "G4 C5 .  C5 E5 .  D5 C5", "D5 -  B4 .  G4 .  .  . ",  "A4 C5 .  C5 E5 .  D5 C5", "A4 -  C5 .  F5 -  E5 D5",
    "G4 C5 .  C5 E5 .  G5 E5", "D5 -  B4 .  D5 .  G5 . ",  "A5 -  G5 E5 .  C5 D5 E5", "F5 -  E5 -  D5 -  C5 . ",
    "C6 -  A5 -  C6 -  D6 C6", "B5 -  G5 -  D5 -  G5 - ",  "G5 -  E5 -  G5 A5 B5 - ", "C6 -  -  -  A5 -  .  . ",
    "C6 -  A5 -  C6 -  D6 E6", "D6 -  B5 -  G5 -  A5 B5",  "C6 -  -  -  G5 -  E5 - ", "C6 .  G5 .  C6 .  .  . ",
    "A4 -  C5 -  E5 -  -  - ", "F5 -  E5 -  C5 -  -  - ",  "G4 -  C5 -  E5 -  G5 - ", "D5 -  -  -  .  .  .  . ",
    "A4 C5 E5 A5 -  G5 E5 C5", "A4 C5 F5 A5 -  G5 F5 C5",  "B4 D5 G5 B5 -  A5 G5 D5", "G5 .  A5 .  B5 .  D6 . "};

enum class Section { kVerse, kChorus, kBreakdown, kBuild };
// Bars 0 to 7 are the verse, 8 to 15 the chorus, 16 to 19 the breakdown and 20 to 23 the build.
// The three writers below all ask here, so drums, chords and tune change on the same bar line.
Section SectionOf(int bar) {
  if (bar < 8) return Section::kVerse;
  if (bar < 16) return Section::kChorus;
  return bar < 20 ? Section::kBreakdown : Section::kBuild;
}

struct Parts {
  // The numbers 1 to 13 are distinct, and the other songs use 21 to 36, 41 to 54 and 61 to 68, so
  // no two scores share one.
  explicit Parts(const Grid& grid)
      : kick(grid, 1), snare(grid, 2), clap(grid, 3), hats(grid, 4), crash(grid, 5), bass(grid, 6),
        stabs(grid, 7), pad(grid, 8), lead(grid, 9), bells(grid, 10), flute(grid, 11), sparkle(grid, 12),
        riser(grid, 13) {}
  Score kick, snare, clap, hats, crash, bass, stabs, pad, lead, bells, flute, sparkle, riser;
};

// A full pattern has sixteen characters, one per sixteenth note: the verse kick falls on steps 0,
// 8 and 10, which are beats one and three and the eighth after three.
void WriteDrums(Parts& p, int bar) {
  switch (SectionOf(bar)) {
    case Section::kVerse:
      p.kick.Rhythm(bar, "x.......x.x.....");
      p.snare.Rhythm(bar, "....x.......x...");
      p.hats.Rhythm(bar, "o.x.o.x.o.x.o.x.");
      break;
    case Section::kChorus:
      p.kick.Rhythm(bar, "x...x...x...x...");
      p.snare.Rhythm(bar, "....x.......x...", 60, 0.8f);
      p.clap.Rhythm(bar, "....x.......x...");
      p.hats.Rhythm(bar, "xoxoxoxoxoxoxoxo");
      break;
    case Section::kBreakdown:
      p.kick.Rhythm(bar, "x.......x.......", 60, 0.8f);
      p.snare.Rhythm(bar, "........x.......", 60, 0.7f);
      p.hats.Rhythm(bar, "..x...x...x...x.", 60, 0.8f);
      break;
    case Section::kBuild:
      p.kick.Rhythm(bar, bar == kBars - 1 ? "x.x.x.x.x.x.x.x." : "x...x...x...x...");
      // The build tightens towards the loop: a backbeat in bars 20 and 21, eighths in bar 22, a
      // sixteenth roll in bar 23. The roll takes one call per beat so that each can have its own
      // level: 0.55, 0.70, 0.85, then 1.0.
      if (bar < kBars - 2) {
        p.snare.Rhythm(bar, "....x.......x...");
      } else if (bar == kBars - 2) {
        p.snare.Rhythm(bar, "x.x.x.x.x.x.x.x.", 60, 0.7f);
      } else {
        // A roll that swells into the verse's downbeat.
        for (int beat = 0; beat < 4; ++beat)
          p.snare.Rhythm(bar, std::string(size_t(beat * 4), '.') + "xxxx", 60, 0.55f + 0.15f * float(beat));
      }
      p.hats.Rhythm(bar, "o.x.o.x.o.x.o.x.");
      break;
  }
  // Hits bars 0, 8 and 16, the starts of verse, chorus and breakdown; the build at bar 20 gets
  // none.
  if (bar % 8 == 0) p.crash.Rhythm(bar, "x");
}

void WriteBassAndChords(Parts& p, int bar) {
  const std::string_view chord = kChords[size_t(bar)];
  // The modulo makes bar 23 look ahead to bar 0's chord, so the bass line leads across the loop
  // point as it does across other bar lines.
  const std::string_view next = kChords[size_t((bar + 1) % kBars)];
  switch (SectionOf(bar)) {
    case Section::kVerse:
      p.bass.Bass(bar, chord, "R . . R . . R . R . . R . . b .", 36, 1.0f, next);
      p.stabs.Chords(bar, chord, "..x...x...x...x.", 64);
      break;
    case Section::kChorus:
      p.bass.Bass(bar, chord, "R . O . R . O . R . O . R . O .", 36);
      p.stabs.Chords(bar, chord, "..x...x...x..xx.", 67, 0.9f);
      p.pad.Chords(bar, chord, "x---------------", 60);
      break;
    case Section::kBreakdown:
      p.bass.Bass(bar, chord, "R - - - - - - - R - - - 5 - - -", 36, 0.9f);
      p.pad.Chords(bar, chord, "x---------------", 62, 1.2f);
      p.sparkle.Arpeggio(bar, chord, "x.xxx.xxx.xxx.xx", 74, 5, 0.6f);
      break;
    case Section::kBuild:
      p.bass.Bass(bar, chord, "R . R . R . R . R . R . R . R .", 36);
      // Climbs 0.55, 0.67, 0.79, 0.91 over the four bars. The 20 is the build's first bar in
      // SectionOf and has to move with it.
      p.stabs.Chords(bar, chord, "x.x.x.x.x.x.x.x.", 64, 0.55f + 0.12f * float(bar - 20));
      p.pad.Chords(bar, chord, "x---------------", 60, 0.8f);
      break;
  }
}

void WriteTunes(Parts& p, int bar) {
  const std::string_view melody = kMelody[size_t(bar)];
  switch (SectionOf(bar)) {
    // The final 8 matches the eight tokens in each kMelody bar.
    case Section::kVerse: p.lead.Melody(bar, melody, 0, 0.9f, 0.0f, 8); break;
    case Section::kChorus:
      p.lead.Melody(bar, melody, 0, 1.0f, 0.0f, 8);
      p.bells.Melody(bar, melody, 0, 0.6f, 0.25f, 8);
      break;
    case Section::kBreakdown: p.flute.Melody(bar, melody, 12, 0.9f, 0.0f, 8); break;
    case Section::kBuild: p.lead.Melody(bar, melody, 0, 0.9f, 0.0f, 8); break;
  }
}

}  // namespace

// Fills the scores bar by bar, hands each one's notes to the mixer with an instrument, then
// masters and rotates the result. All notes have to be written before the Add calls, which read
// the scores.
Buffer ComposeBouncyPop() {
  const Grid grid(kDanceBpm);
  Parts p(grid);
  for (int bar = 0; bar < kBars; ++bar) {
    WriteDrums(p, bar);
    WriteBassAndChords(p, bar);
    WriteTunes(p, bar);
  }
  // Starts at bar 22 and lasts two bars, 44 to 48 seconds, so it ends exactly where the loop
  // returns to the verse's downbeat.
  p.riser.Add(Note{grid.Time(kBars - 2, 0), 2.0 * grid.bar(), 60, 0.8f, 0.0f, 0.0});

  Mixer mixer(kBars * grid.bar(), 2, true);
  mixer.Add("kick", Kick(KickParams{160, 50, 0.04, 0.4, 0.3, 1.8}), p.kick.notes(), {0.8f});
  mixer.Add("snare", Snare(SnareParams{200, 0.1, 0.18, 4500, 0.5, 0.8}), p.snare.notes(), {0.7f, 0.2f});
  mixer.Add("clap", Clap(0.2, 1300), p.clap.notes(), {0.55f, 0.25f});
  mixer.Add("hats", HiHat(0.045), p.hats.notes(), {0.6f});
  mixer.Add("crash", Cymbal(1.8), p.crash.notes(), {0.3f, 0.1f});
  mixer.Add("bass", Synth(presets::PopBass()), p.bass.notes(), {0.9f});
  mixer.Add("stabs", Synth(presets::PluckStab()), p.stabs.notes(), {1.6f, 0.2f, 0.25f});
  mixer.Add("pad", Synth(presets::SoftPad()), p.pad.notes(), {0.9f, 0.35f});
  mixer.Add("lead", Synth(presets::ChipLead()), p.lead.notes(), {0.9f, 0.2f, 0.25f});
  mixer.Add("bells", Mallet(presets::Glockenspiel()), p.bells.notes(), {1.1f, 0.3f, 0.2f});
  mixer.Add("flute", Synth(presets::Flute()), p.flute.notes(), {0.8f, 0.35f, 0.3f});
  mixer.Add("sparkle", Mallet(presets::MusicBox()), p.sparkle.notes(), {0.8f, 0.3f, 0.3f});
  mixer.Add("riser", NoiseSweep(SweepParams{300, 9000, 2.5, 0.97, 0.25}), p.riser.notes(), {0.5f, 0.3f});

  MasterParams master;
  master.reverb = ReverbParams{0.7, 0.45, 1.0, 0.015, 250};
  master.reverb_return = 0.9f;
  master.delay = DelayParams{0.75 * grid.beat(), 0.3, 3500};  // a dotted eighth
  master.peak = 0.78f;
  master.drive = 2.5f;
  Buffer song = mixer.Finish("Dance0", master);
  // Rotates by 8 seconds, 352800 frames, so bar 0 and its crash come 40 seconds into the file.
  // This has to stay last: the times used above count from bar 0.
  song.StartAt(FramesFor(grid.Time(kDanceLoopStartBar, 0)));
  return song;
}

}  // namespace assets::sound
