/*
 * Turns short text patterns into timed notes. The Score methods parse a pattern into steps, find
 * pitches from note names or from a chord, and pass each step to Place, which asks the Grid for
 * seconds; the finished notes collect in notes_. Chord names go through ParseChord and then
 * Voicing or BassNote. Place draws from one shared noise source, so the order of calls on a Score
 * affects the velocities.
 */
#include "synth/sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace assets::sound {
namespace {

bool Separator(char c) { return c == ' ' || c == '|' || c == '\n' || c == '\t'; }

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && Separator(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !Separator(text[i])) ++i;
    // Trailing separators leave i equal to start, so no word is ever empty; ParseTokens relies on
    // this when it calls back().
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Returns 0 to 11, or -1 with `used` left at 0 when the first character is no note letter. `used`
// tells the caller where the octave or chord quality begins.
int PitchClass(std::string_view name, size_t& used) {
  static const std::map<char, int> kNaturals{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  used = 0;
  if (name.empty()) return -1;
  const auto natural = kNaturals.find(char(std::toupper(static_cast<unsigned char>(name[0]))));
  if (natural == kNaturals.end()) return -1;
  int pitch_class = natural->second;
  used = 1;
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
    pitch_class += name[1] == '#' ? 1 : -1;
    used = 2;
  }
  return (pitch_class + 12) % 12;
}

}  // namespace

double Grid::Time(int bar, double sixteenth) const {
  const double sixteenth_seconds = beat_ / 4.0;
  double t = bar * this->bar() + sixteenth * sixteenth_seconds;
  const double whole = std::floor(sixteenth);
  // Swing applies only to whole, odd positions, so triplets and eighths stay straight. At 120 bpm
  // with swing 0.2 a sixteenth lasts 0.125 s, and Time(1, 3) is 2.0 + 0.375 + 0.025 = 2.4 s.
  if (whole == sixteenth && int(whole) % 2 != 0) t += swing_ * sixteenth_seconds;
  return t;
}

std::vector<Step> ParseRhythm(std::string_view pattern) {
  std::vector<Step> steps;
  int position = 0;
  for (char c : pattern) {
    if (Separator(c)) continue;
    if (c == 'x' || c == 'X' || c == 'o') {
      steps.push_back(Step{position, 1, c == 'X' ? 1.0f : c == 'x' ? 0.8f : 0.45f, {}});
    } else if (c == '-' && !steps.empty()) {
      // "x--.X" gives a hit at 0 with length 3 and an accent at 4. A hold before the first hit
      // merely takes up a step.
      ++steps.back().length;
    }
    ++position;
  }
  return steps;
}

std::vector<Step> ParseTokens(std::string_view pattern) {
  std::vector<Step> steps;
  int position = 0;
  for (std::string_view word : Words(pattern)) {
    if (word == "-") {
      if (!steps.empty()) ++steps.back().length;
    } else if (word != ".") {
      Step step{position, 1, 0.8f, std::string(word)};
      if (step.token.back() == '!') {
        step.token.pop_back();
        step.velocity = 1.0f;
      }
      steps.push_back(step);
    }
    ++position;
  }
  return steps;
}

int NoteNumber(std::string_view name) {
  size_t used = 0;
  const int pitch_class = PitchClass(name, used);
  if (pitch_class < 0 || used >= name.size()) return -1;
  int octave = 0;
  for (char c : name.substr(used)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    octave = octave * 10 + (c - '0');
  }
  // Octaves begin at C, so B#4 is C5 and Cb5 is B4: count from the letter, then add the sign.
  const int accidental = used == 2 ? (name[1] == '#' ? 1 : -1) : 0;
  // PitchClass has already wrapped the accidental, so it is undone here to find the letter's own
  // octave. B#4 has class 0, letter 11, and gives 60 + 11 + 1 = 72.
  const int letter = (pitch_class - accidental + 12) % 12;
  return 12 * (octave + 1) + letter + accidental;
}

Chord ParseChord(std::string_view name) {
  static const std::map<std::string, std::vector<int>, std::less<>> kQualities{
      {"", {0, 4, 7}},           {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},   {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},     {"9", {0, 4, 7, 10, 14}},
      {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}},   {"sus4", {0, 5, 7}},      {"sus2", {0, 2, 7}},
      {"7sus4", {0, 5, 7, 10}},  {"maj9", {0, 4, 7, 11, 14}}, {"dim", {0, 3, 6}}};
  Chord chord;
  std::string_view body = name;
  if (const size_t slash = name.find('/'); slash != std::string_view::npos) {
    size_t used = 0;
    chord.bass = PitchClass(name.substr(slash + 1), used);
    body = name.substr(0, slash);
  }
  size_t used = 0;
  // A name that cannot be read still yields a playable chord: the root falls back to C, and an
  // unknown quality to a major triad.
  chord.root = std::max(0, PitchClass(body, used));
  const auto quality = kQualities.find(body.substr(used));
  chord.intervals = quality != kQualities.end() ? quality->second : std::vector<int>{0, 4, 7};
  return chord;
}

std::vector<int> Voicing(const Chord& chord, int centre) {
  std::vector<int> notes;
  for (int interval : chord.intervals) {
    int note = chord.root + interval;
    // Moves the tone by octaves to the first place at or above centre - 6, so each lands between
    // centre - 6 and centre + 5. C major around 60 becomes 60, 64 and 55, which is why the notes
    // are sorted afterwards.
    note += 12 * int(std::ceil(double(centre - 6 - note) / 12.0));
    notes.push_back(note);
  }
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

int BassNote(const Chord& chord, int lowest) {
  const int pitch_class = chord.bass >= 0 ? chord.bass : chord.root;
  // The remainder of a negative number is negative in C++, hence the second wrap. For C with
  // lowest 28, -28 % 12 is -4, which becomes 8 and gives 36.
  return lowest + ((pitch_class - lowest) % 12 + 12) % 12;
}

Note Score::Place(int bar, const Step& step, int steps_per_bar, double pitch, float gain, float pan) {
  const double per_step = 16.0 / steps_per_bar;
  const double start = grid_.Time(bar, step.start * per_step);
  // The end goes through the grid too, so a swung step also stretches the note before it and
  // neighbours meet without a gap or overlap.
  const double end = grid_.Time(bar, (step.start + step.length) * per_step);
  Note note;
  note.start = start;
  note.length = std::max(0.01, end - start);
  note.pitch = pitch;
  // Each note takes one draw, so adding a note changes the velocities of those placed after it. A
  // humanise_ of 0.06 scales by roughly 0.94 to 1.06.
  note.velocity = std::clamp(step.velocity * gain * float(1.0 + humanise_ * noise_.Next()), 0.0f, 1.5f);
  note.pan = pan;
  return note;
}

void Score::Rhythm(int bar, std::string_view pattern, double pitch, float gain, float pan, int steps_per_bar) {
  for (const Step& step : ParseRhythm(pattern)) notes_.push_back(Place(bar, step, steps_per_bar, pitch, gain, pan));
}

void Score::Melody(int bar, std::string_view pattern, int transpose, float gain, float pan, int steps_per_bar) {
  for (const Step& step : ParseTokens(pattern)) {
    const int pitch = NoteNumber(step.token);
    if (pitch < 0) continue;
    notes_.push_back(Place(bar, step, steps_per_bar, pitch + transpose, gain, pan));
  }
}

void Score::Chords(int bar, std::string_view chord_name, std::string_view rhythm, int centre, float gain,
                   double strum, float spread, int steps_per_bar) {
  const std::vector<int> tones = Voicing(ParseChord(chord_name), centre);
  for (const Step& step : ParseRhythm(rhythm)) {
    for (size_t i = 0; i < tones.size(); ++i) {
      const float side = tones.size() > 1 ? float(i) / float(tones.size() - 1) * 2.0f - 1.0f : 0.0f;
      Note note = Place(bar, step, steps_per_bar, tones[i], gain * 0.8f, side * spread);
      note.start += strum * double(i);
      // Later tones are shortened by their delay so that the whole chord ends together, unless the
      // 0.01 s minimum applies.
      note.length = std::max(0.01, note.length - strum * double(i));
      notes_.push_back(note);
    }
  }
}

void Score::Arpeggio(int bar, std::string_view chord_name, std::string_view rhythm, int centre, int tones,
                     float gain, int steps_per_bar) {
  std::vector<int> voicing = Voicing(ParseChord(chord_name), centre - 6);
  // Extend the voicing upward by octaves until it holds enough tones.
  for (size_t i = 0; voicing.size() < size_t(tones); ++i) voicing.push_back(voicing[i] + 12);
  int index = 0, direction = 1;
  for (const Step& step : ParseRhythm(rhythm)) {
    const float pan = 0.5f * (float(index) / float(std::max(1, tones - 1)) * 2.0f - 1.0f);
    notes_.push_back(Place(bar, step, steps_per_bar, voicing[size_t(index)], gain, pan));
    if (tones > 1) {
      // Turning before stepping keeps the end tones from repeating: four tones play 0 1 2 3 2 1 0.
      // Each call starts again from the lowest.
      if (index + direction < 0 || index + direction >= tones) direction = -direction;
      index += direction;
    }
  }
}

void Score::Bass(int bar, std::string_view chord_name, std::string_view pattern, int lowest, float gain,
                 std::string_view next_chord, int steps_per_bar) {
  const Chord chord = ParseChord(chord_name);
  const int root = BassNote(chord, lowest);
  auto tone = [&](int interval_index) {
    const size_t i = std::min(chord.intervals.size() - 1, size_t(interval_index));
    // Chord tones are counted from the chord's own root, not its slash bass. For C/E with lowest
    // 28, "R" is 28 but "5" is 36 + 7 = 43.
    return BassNote(Chord{chord.root, {}, -1}, lowest) + chord.intervals[i];
  };
  for (const Step& step : ParseTokens(pattern)) {
    // The tone tokens below never clash with note names, because NoteNumber needs an octave digit
    // and returns -1 for a bare "b".
    int pitch = NoteNumber(step.token);
    if (step.token == "R") pitch = root;
    if (step.token == "O") pitch = root + 12;
    if (step.token == "3") pitch = tone(1);
    if (step.token == "5") pitch = tone(2);
    if (step.token == "7") pitch = chord.intervals.size() > 3 ? tone(3) : root + 12;
    if (step.token == "b") {
      const Chord next = next_chord.empty() ? chord : ParseChord(next_chord);
      pitch = BassNote(next, lowest) - 1;
    }
    if (pitch < 0) continue;
    notes_.push_back(Place(bar, step, steps_per_bar, pitch, gain, 0.0f));
  }
}

}  // namespace assets::sound
