// Checks of the synthesiser toolkit that would otherwise only show up as a song that sounds
// wrong: misread notes and chords, swing in the wrong place, loops that do not wrap, engines
// out of tune, and a master stage that lets peaks through or breaks the loop seam.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "synth/effects.h"
#include "synth/instruments.h"
#include "synth/presets.h"
#include "synth/sequencer.h"

using namespace assets::sound;

namespace {

int passed = 0, failed = 0;

// Prints failures only; a passing check just raises the count.
void Expect(bool ok, const std::string& what) {
  ok ? ++passed : ++failed;
  if (!ok) std::printf("FAIL %s\n", what.c_str());
}

void NoteNames() {
  // Octaves change at C, so an accidental can cross the border: B#4 is 71 + 1 = 72 and Cb5 is 72 -
  // 1 = 71. G10 shows that numbers above MIDI's 127 are not clamped, and -1 is the answer for a
  // malformed name.
  const struct {
    const char* name;
    int midi;
  } cases[] = {{"C4", 60}, {"A4", 69}, {"C#5", 73}, {"Bb3", 58}, {"B#4", 72}, {"Cb5", 71},
               {"G10", 139}, {"C", -1}, {"H4", -1}, {"C4x", -1}, {"", -1}};
  for (const auto& c : cases)
    Expect(NoteNumber(c.name) == c.midi, std::string("note name ") + c.name + " is " + std::to_string(c.midi));
}

void Chords() {
  // The expected notes rise and lie round the centre, so chords are often inverted: Am7 round 64
  // is C, E, G, A and does not start on its root. Comparing whole vectors also checks the order
  // and the number of notes.
  const struct {
    const char* chord;
    int centre;
    std::vector<int> voicing;
  } cases[] = {{"Am7", 64, {60, 64, 67, 69}},     {"C", 60, {55, 60, 64}},       {"F#m", 66, {61, 66, 69}},
               {"Bbmaj7", 64, {58, 62, 65, 69}}, {"D9", 62, {57, 60, 62, 64, 66}}, {"Gsus4", 67, {62, 67, 72}}};
  for (const auto& c : cases)
    Expect(Voicing(ParseChord(c.chord), c.centre) == c.voicing, std::string("voicing of ") + c.chord);
  // From a lowest note of 36, a C, the E after the slash is 36 + 4 = 40 and the A below is 36 + 9
  // = 45.
  Expect(BassNote(ParseChord("C/E"), 36) == 40, "slash chord bass");
  Expect(BassNote(ParseChord("A7"), 36) == 45, "bass note in the octave above the lowest");
}

void Patterns() {
  // Spaces and bar lines take no time, so the eight other signs are steps 0 to 7 and the hits fall
  // on 0, 3, 4 and 7.
  const std::vector<Step> hits = ParseRhythm("x-.X o|.-x");
  Expect(hits.size() == 4, "rhythm hit count");
  // The indexing below needs all four hits; a wrong count has already been recorded as a failure.
  if (hits.size() == 4) {
    Expect(hits[0].start == 0 && hits[0].length == 2 && hits[0].velocity == 0.8f, "held hit");
    Expect(hits[1].start == 3 && hits[1].velocity == 1.0f, "accent after a rest");
    Expect(hits[2].start == 4 && hits[2].velocity == 0.45f, "ghost note");
    // The dash on step 6 follows a rest, so it neither starts a hit nor lengthens one.
    Expect(hits[3].start == 7 && hits[3].length == 1, "a hold after a rest holds nothing");
  }
  // The exclamation mark raises the velocity and is stripped from the token. The dash makes C5 two
  // steps long, the rest takes step 2, and E5 and G5 start on 3 and 4.
  const std::vector<Step> tune = ParseTokens("C5! - . E5 | G5");
  Expect(tune.size() == 3 && tune[0].token == "C5" && tune[0].velocity == 1.0f && tune[0].length == 2 &&
             tune[1].start == 3 && tune[2].start == 4,
         "melody tokens");
}

void Swing() {
  // At 120 BPM a sixteenth lasts 0.125 s, and a swing of 0.5 delays an off-beat one by half of
  // that, 0.0625 s.
  const Grid grid(120.0, 0.5);
  Expect(std::fabs(grid.Time(0, 1) - (0.125 + 0.0625)) < 1e-12, "off-beat sixteenth is swung");
  Expect(std::fabs(grid.Time(0, 2) - 0.25) < 1e-12, "on-beat eighth is not swung");
  // Three bars of 2 s plus four sixteenths of 0.125 s make 6.5 s.
  Expect(std::fabs(grid.Time(3, 4) - 6.5) < 1e-12, "bars are four beats");
  Expect(std::fabs(grid.Time(0, 0.5) - 0.0625) < 1e-12, "positions between sixteenths are not swung");
}

void Wrapping() {
  // The last argument chooses between a loop, which wraps positions, and a one-shot. With 100
  // frames, position 105 lands on 5 and -1 on 99.
  Buffer loop(100, 2, true), once(100, 1, false);
  loop.Add(105, 1.0f, 0.5f);
  loop.Add(-1, 0.25f, 0.25f);
  once.Add(105, 1.0f, 1.0f);
  once.Add(3, 0.25f, 0.5f);
  Expect(loop.data(0)[5] == 1.0f && loop.data(1)[5] == 0.5f, "a loop wraps writes past its end to its start");
  Expect(loop.data(0)[99] == 0.25f, "a loop wraps writes before its start to its end");
  // The two halves of the write at 3 add up to 0.75. A peak of 0.75 also proves that the louder
  // write at 105 went nowhere.
  Expect(once.Peak() == 0.75f && once.data(0)[3] == 0.75f, "a one-shot drops writes past its end and sums to mono");
}

// The strongest period between 60 Hz and 2 kHz, by autocorrelation.
double Fundamental(const Buffer& buffer, size_t from, size_t count) {
  const float* x = buffer.data(0) + from;
  // A lag is a period in samples, so the highest frequency gives the shortest lag.
  const size_t min_lag = kSampleRate / 2000, max_lag = kSampleRate / 60;
  // The extra slots leave room for max_lag + 1, which the peak tests read as a right-hand
  // neighbour.
  std::vector<double> r(max_lag + 2, 0.0);
  for (size_t lag = min_lag; lag <= max_lag + 1; ++lag)
    for (size_t i = 0; i + lag < count; ++i) r[lag] += double(x[i]) * x[i + lag];
  // Skip the lobe round lag 0, then take the strongest peak.
  size_t start = min_lag;
  while (start < max_lag && r[start] > 0.0) ++start;
  size_t best = start;
  for (size_t lag = start + 1; lag <= max_lag; ++lag) {
    // The small margin keeps the shorter lag when two are practically equal.
    if (r[lag] > r[best] * 1.0001) best = lag;
  }
  // Prefer the shortest lag whose correlation is nearly as strong (an octave error guard).
  for (size_t lag = start + 1; lag < best; ++lag) {
    // A periodic tone also matches itself at two or three periods, which would read as a lower
    // note. The first local peak within 90% of the best is taken instead.
    if (r[lag] > 0.9 * r[best] && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
      best = lag;
      break;
    }
  }
  const double a = r[best - 1], b = r[best], c = r[best + 1];
  // Fits a parabola through the peak and its neighbours to find a period between whole samples.
  // Heights 0.8, 1.0 and 0.9 give -0.1 / -0.6, about 0.17 towards the higher side. Three equal
  // heights give no finite value, and the whole lag is used.
  const double offset = (a - c) / (2.0 * (a - 2.0 * b + c));
  return kSampleRate / (double(best) + (std::isfinite(offset) ? offset : 0.0));
}

void Tuning() {
  // Holding each engine through the Instrument base lets synths, mallets and strings share one
  // test loop.
  struct Engine {
    const char* name;
    std::unique_ptr<Instrument> instrument;
  };
  std::vector<Engine> engines;
  engines.push_back({"chip lead", std::make_unique<Synth>(presets::ChipLead())});
  engines.push_back({"sub bass", std::make_unique<Synth>(presets::SubBass())});
  engines.push_back({"electric piano", std::make_unique<FmSynth>(presets::ElectricPiano())});
  engines.push_back({"marimba", std::make_unique<Mallet>(presets::Marimba())});
  engines.push_back({"steel drum", std::make_unique<Mallet>(presets::SteelDrum())});
  engines.push_back({"guitar", std::make_unique<PluckedString>(presets::Guitar())});
  for (const Engine& engine : engines) {
    // These are 110, 440 and 880 Hz, all inside the range Fundamental searches.
    for (int midi : {45, 69, 81}) {
      Buffer out(FramesFor(0.6), 1, false);
      engine.instrument->Play(out, Note{0.0, 0.5, double(midi), 0.8f, 0.0f, 0.0});
      // Skips the first 0.05 s, so the onset of the note does not disturb the measurement.
      const double hz = Fundamental(out, FramesFor(0.05), FramesFor(0.2));
      const double cents = 1200.0 * std::log2(hz / MidiToHz(midi));
      // A semitone is 100 cents, so 15 cents is about 0.9%, or 3.8 Hz at A4.
      Expect(std::fabs(cents) < 15.0, std::string(engine.name) + " in tune at MIDI " + std::to_string(midi) + " (" +
                                          std::to_string(int(std::lround(cents))) + " cents)");
    }
  }
}

void LoopedEffects() {
  // An impulse just before the end of a loop must echo at its start.
  Buffer loop(FramesFor(2.0), 2, true), wet(FramesFor(2.0), 2, true);
  // Ten frames before the end leaves nearly all of the reverb's tail past the end of the buffer.
  loop.data(0)[loop.frames() - 10] = 1.0f;
  Reverb reverb(ReverbParams{});
  ApplyEffect(reverb, loop, wet, 1.0f);
  double head = 0.0;
  // The dry loop is silent here, so energy in the wet buffer's first 0.2 s must come from the
  // wrapped tail.
  for (size_t i = 0; i < FramesFor(0.2); ++i) head += std::fabs(wet.data(0)[i]);
  Expect(head > 0.01, "a reverb tail wraps round to the start of a loop");
}

// A loop with a loud drum-like burst on every beat over a quiet tone.
Buffer BurstyLoop() {
  // Two seconds hold whole cycles of both tones, 440 and 120, and four whole beats, so the input
  // itself joins without a step.
  Buffer mix(FramesFor(2.0), 2, true);
  for (size_t i = 0; i < mix.frames(); ++i) {
    const double t = double(i) / kSampleRate;
    const double since_beat = std::fmod(t, 0.5);
    // Each beat falls on a zero crossing of the 60 Hz tone, so a burst begins without a jump. It
    // fades to under 1% within 0.1 s.
    const double burst = 3.0 * std::exp(-since_beat / 0.02) * std::sin(kTwoPi * 60 * t);
    const float x = float(0.3 * std::sin(kTwoPi * 220 * t) + burst);
    mix.data(0)[i] = x;
    mix.data(1)[i] = x;
  }
  return mix;
}

void Mastering() {
  Buffer plain = BurstyLoop();
  MasterFinish(plain, 0.8f, 0.9f);  // only scaled: the peak meets the limiter's ceiling
  // MasterFinish works in place, so the second setting needs a freshly built loop.
  Buffer mix = BurstyLoop();
  MasterFinish(mix, 0.8f, 2.0f);
  Expect(std::fabs(mix.Peak() - 0.8f) < 1e-4, "master sets the final peak");
  // The largest step inside the mix is the measure for the seam, as the bursts already move
  // quickly.
  double largest_step = 0.0;
  for (size_t i = 1; i < mix.frames(); ++i)
    largest_step = std::max(largest_step, double(std::fabs(mix.data(0)[i] - mix.data(0)[i - 1])));
  const double seam = std::fabs(mix.data(0)[0] - mix.data(0)[mix.frames() - 1]);
  Expect(seam <= largest_step, "mastering keeps the loop seam continuous");
  Expect(std::fabs(plain.Peak() - 0.8f) < 1e-4, "master sets the final peak without limiting too");
  // Both peaks are equal, so a higher RMS means the bursts were held down against the tone. A
  // factor of 1.3 is about 2.3 dB.
  Expect(mix.Rms() > plain.Rms() * 1.3, "the limiter makes the mix louder at the same peak");
}

}  // namespace

int main() {
  NoteNames();
  Chords();
  Patterns();
  Swing();
  Wrapping();
  Tuning();
  LoopedEffects();
  Mastering();
  std::printf("%d passed, %d failed\n", passed, failed);
  // Any failed check makes the exit status non-zero.
  return failed == 0 ? 0 : 1;
}
