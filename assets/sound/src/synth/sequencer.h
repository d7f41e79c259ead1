#pragma once
// Writing music down: a tempo grid with swing, short text patterns for rhythms, melodies,
// chords and bass lines, and a Score that turns them into notes.
//
// Patterns are read left to right, one token per step:
//   rhythm:  "x" hit, "X" accent, "o" ghost, "-" hold the last hit, "." rest
//   melody:  a note name ("C5", "F#4", "Bb3", "!" after it accents), "-" hold, "." rest
//   bass:    "R" root, "O" root an octave up, "3" "5" "7" chord tones, "b" the note a
//            semitone below the next bar's root, or a note name; "-" hold, "." rest
// Spaces between rhythm steps and "|" anywhere are only for reading.
#include <string>
#include <string_view>
#include <vector>

#include "synth/primitives.h"
#include "synth/voice.h"

namespace assets::sound {

class Grid {
 public:
  // `swing` delays every off-beat sixteenth by this fraction of a sixteenth.
  Grid(double bpm, double swing = 0.0, int beats_per_bar = 4)
      : beat_(60.0 / bpm), swing_(swing), beats_per_bar_(beats_per_bar) {}
  double beat() const { return beat_; }
  double bar() const { return beat_ * beats_per_bar_; }
  // The time of a position given in sixteenths from the start of `bar`.
  double Time(int bar, double sixteenth) const;

 private:
  double beat_;
  double swing_;
  int beats_per_bar_;
};

struct Step {
  int start = 0;
  int length = 1;
  float velocity = 0.8f;
  std::string token;  // the note or tone the step names; empty in a rhythm
};

std::vector<Step> ParseRhythm(std::string_view pattern);
std::vector<Step> ParseTokens(std::string_view pattern);

// "C4" = 60. Returns -1 for anything that is not a note name.
int NoteNumber(std::string_view name);

struct Chord {
  int root = 0;                // pitch class, C = 0
  std::vector<int> intervals;  // semitones above the root
  int bass = -1;               // pitch class of a slash bass, -1 = the root
};
// "C", "Am", "G7", "Fmaj7", "Dm7", "Bb", "F#m", "Asus4", "D9", "C/E", ...
Chord ParseChord(std::string_view name);
// The chord's tones as close together as they go around `centre` (a MIDI note).
std::vector<int> Voicing(const Chord& chord, int centre);
// The chord's bass note in the octave starting at `lowest`.
int BassNote(const Chord& chord, int lowest);

// Notes for one instrument part, placed on a grid.
class Score {
 public:
  Score(const Grid& grid, uint32_t seed, float humanise = 0.06f) : grid_(grid), noise_(seed), humanise_(humanise) {}

  // `steps_per_bar` sets the pattern's resolution: 16 sixteenths, 8 eighths, 4 beats...
  void Rhythm(int bar, std::string_view pattern, double pitch = 60.0, float gain = 1.0f, float pan = 0.0f,
              int steps_per_bar = 16);
  void Melody(int bar, std::string_view pattern, int transpose = 0, float gain = 1.0f, float pan = 0.0f,
              int steps_per_bar = 16);
  // Plays the chord on every hit of the rhythm, each tone `strum` seconds after the last,
  // spread across the stereo field by `spread`.
  void Chords(int bar, std::string_view chord, std::string_view rhythm, int centre, float gain = 1.0f,
              double strum = 0.0, float spread = 0.3f, int steps_per_bar = 16);
  // One chord tone at a time, rising and falling through `tones` notes of the voicing.
  void Arpeggio(int bar, std::string_view chord, std::string_view rhythm, int centre, int tones,
                float gain = 1.0f, int steps_per_bar = 16);
  void Bass(int bar, std::string_view chord, std::string_view pattern, int lowest, float gain = 1.0f,
            std::string_view next_chord = {}, int steps_per_bar = 16);
  void Add(const Note& note) { notes_.push_back(note); }

  const std::vector<Note>& notes() const { return notes_; }
  const Grid& grid() const { return grid_; }

 private:
  Note Place(int bar, const Step& step, int steps_per_bar, double pitch, float gain, float pan);

  Grid grid_;
  Noise noise_;
  float humanise_;
  std::vector<Note> notes_;
};

}  // namespace assets::sound
