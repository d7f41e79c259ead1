/*
 * Synthesizes the short mono sounds in code. A maker function allocates a buffer of fixed length,
 * layers oscillators, mallets, drums and noise onto it at offsets in seconds, and returns it
 * through Finish, which adds the room, the closing fade and the level. SoundEffects pairs file
 * names with these functions without calling them, so the synthesis runs only when a caller
 * invokes make. Oscillators, filters and noise sources are locals of the maker or of Tone, so
 * nothing declared here is shared between makers that run at the same time.
 */
#include "effects_library.h"

#include <cmath>

#include "synth/effects.h"
#include "synth/instruments.h"
#include "synth/presets.h"
#include "synth/primitives.h"
#include "synth/voice.h"

namespace assets::sound {
namespace {

constexpr float kEffectPeak = 0.7f;   // about -3 dBFS: effects sit a little under the music
constexpr double kEffectRms = 0.16;   // about -16 dBFS, so no effect is much louder than another

// The length chosen here is final: Finish keeps the same frame count, so the room's tail has to
// fit inside it as well as the notes.
Buffer OneShot(double seconds) { return Buffer(FramesFor(seconds), 1, false); }

// Takes the pitch before the length, while Note stores the length first. Pitches are MIDI note
// numbers, 60 being middle C and 12 a full octave.
Note At(double start, double pitch, double length = 0.1, float velocity = 0.8f) {
  return Note{start, length, pitch, velocity, 0.0f, 0.0};
}

// A small room around the sound, a fade so it ends in silence, and the level.
Buffer Finish(Buffer sound, float room_level = 0.15f, double room = 0.35) {
  // The room is rendered into its own buffer and mixed back in before the fade, so the fade
  // silences its tail as well as the dry sound.
  Reverb reverb(ReverbParams{room, 0.5, 1.0, 0.005, 300});
  Buffer wet(sound.frames(), 1, false);
  ApplyEffect(reverb, sound, wet, 1.0f);
  sound.Mix(wet, room_level);
  // The min keeps the index below from running past the start when a sound is shorter than 30 ms.
  // The loop walks backwards: i = 0 is the very last sample and gets the smallest gain,
  // Smoothstep(0).
  const size_t fade = std::min(sound.frames(), FramesFor(0.03));
  float* samples = sound.data(0);
  for (size_t i = 0; i < fade; ++i) samples[sound.frames() - 1 - i] *= float(Smoothstep(double(i) / fade));
  MasterFinish(sound, kEffectPeak, 1.1f);
  // Measured after MasterFinish, because that call changes the level. The RMS is a ceiling, not a
  // target: a sound at 0.32 is halved, while one at 0.1 stays as it is. Scaling only ever turns
  // down here, so it cannot raise the peaks again.
  const double rms = sound.Rms();
  if (rms > kEffectRms) sound.Scale(float(kEffectRms / rms));
  return sound;
}

// A sine whose pitch follows `hz(t)` under the envelope `level(t)`.
template <class Pitch, class Level>
void Tone(Buffer& out, double start, double seconds, Pitch&& hz, Level&& level, Wave wave = Wave::kSine) {
  // One oscillator serves the whole note, and only its frequency is updated before the next sample
  // is taken, so a moving pitch glides instead of restarting the wave. The 60 given to At does not
  // reach the oscillator; hz(t) alone sets its frequency.
  Oscillator oscillator(wave);
  RenderVoice(out, At(start, 60, seconds, 1.0f), seconds, [&](double t) {
    oscillator.SetFrequency(hz(t));
    return float(oscillator.Next() * level(t));
  });
}

Buffer Pop() {
  Buffer out = OneShot(0.18);
  // The pitch shoots up from 420 Hz towards 1420 Hz and slows as it nears it: after 25 ms it has
  // covered about 63% of the way, near 1050 Hz.
  Tone(out, 0.0, 0.14, [](double t) { return 420.0 + 1000.0 * (1.0 - std::exp(-t / 0.025)); },
       [](double t) { return Strike(t, 0.14, 0.002); });
  Click(1800, 0.02).Play(out, At(0.0, 60, 0.02, 0.5f));
  return Finish(std::move(out), 0.1f);
}

// The sine term is zero at the start, so the pitch begins at exactly 290 Hz. The wobble swings 13
// times a second, its reach shrinking from 7 semitones to about 2.6 after 0.14 s, while the centre
// climbs to about 346 Hz by the end.
Buffer Boing() {
  Buffer out = OneShot(0.5);
  // A spring: the pitch wobbles fast and settles while it slowly rises.
  Tone(out, 0.0, 0.48,
       [](double t) { return 290.0 * (1.0 + 0.4 * t) * SemitonesToRatio(7.0 * std::exp(-t / 0.14) * std::sin(kTwoPi * 13.0 * t)); },
       [](double t) { return Strike(t, 0.48, 0.004); }, Wave::kTriangle);
  return Finish(std::move(out), 0.12f);
}

Buffer Squeak() {
  Buffer out = OneShot(0.26);
  // The filter and the oscillator carry state from sample to sample, so they live outside the
  // lambda.
  Filter body(2200, 1.5);
  Oscillator reed(Wave::kPulse, 1000, 0.0, 0.2);
  RenderVoice(out, At(0.0, 60, 0.24, 1.0f), 0.24, [&](double t) {
    // Glides from 1100 Hz to 1900 Hz in the first 0.12 s. Here and in the level below, t runs
    // outside the ramp, so both lines count on Smoothstep holding its end values there.
    const double glide = 1100.0 + 800.0 * Smoothstep(t / 0.12);
    reed.SetFrequency(glide * SemitonesToRatio(0.6 * std::sin(kTwoPi * 24.0 * t)));
    // Rises over 15 ms, holds until 0.12 s, then falls to zero at 0.24 s, exactly where the note
    // ends.
    const double level = std::min(1.0, t / 0.015) * (1.0 - Smoothstep((t - 0.12) / 0.12));
    return float(body.Band(reed.Next()) * 1.5 * level);
  });
  return Finish(std::move(out), 0.1f);
}

Buffer Chime() {
  Buffer out = OneShot(0.6);
  const FmSynth bell(presets::ChimeBell());
  bell.Play(out, At(0.0, 88, 0.3, 0.8f));   // E6
  bell.Play(out, At(0.09, 95, 0.3, 0.7f));  // B6
  return Finish(std::move(out), 0.25f, 0.5);
}

Buffer Sparkle() {
  Buffer out = OneShot(0.55);
  const Mallet glock(presets::Glockenspiel());
  const int notes[] = {96, 100, 103, 108, 103, 108};  // C7 E7 G7 C8, twinkling
  // Six notes 45 ms apart, fading from velocity 0.75 to 0.40 so the twinkle trails off.
  for (int i = 0; i < 6; ++i) glock.Play(out, At(0.045 * i, notes[i], 0.1, 0.75f - 0.07f * float(i)));
  NoiseSweep shimmer(SweepParams{6000, 12000, 3.0, 0.3, 0.12});
  shimmer.Play(out, At(0.0, 60, 0.4, 0.8f));
  return Finish(std::move(out), 0.3f, 0.5);
}

Buffer Blip() {
  Buffer out = OneShot(0.16);
  // Works on a local copy of the preset, so the shorter envelope and the missing vibrato stay with
  // this sound. The first note ends 10 ms before the second starts, which keeps the two beeps
  // apart.
  SynthParams chip = presets::ChipLead();
  chip.vibrato_semitones = 0.0;
  chip.amp = Adsr{0.002, 0.05, 0.7, 0.02};
  const Synth lead(chip);
  lead.Play(out, At(0.0, 81, 0.045, 0.9f));   // A5
  lead.Play(out, At(0.055, 93, 0.07, 0.9f));  // A6
  return Finish(std::move(out), 0.08f);
}

Buffer Bubble() {
  Buffer out = OneShot(0.36);
  const double starts[] = {0.0, 0.1, 0.19};
  const double bases[] = {380.0, 520.0, 700.0};
  for (int i = 0; i < 3; ++i) {
    const double base = bases[i];
    // Each bubble rises to 3.2 times its base, the first from 380 Hz to 1216 Hz, within 70 ms of
    // its 90 ms.
    Tone(out, starts[i], 0.09, [base](double t) { return base * (1.0 + 2.2 * Smoothstep(t / 0.07)); },
         [](double t) { return Strike(t, 0.09, 0.004) * 0.9; });
  }
  return Finish(std::move(out), 0.15f);
}

Buffer WhistleSlide() {
  Buffer out = OneShot(0.48);
  Noise breath(7);
  Filter airy(3000, 0.8);
  Oscillator whistle(Wave::kSine);
  RenderVoice(out, At(0.0, 60, 0.45, 1.0f), 0.45, [&](double t) {
    // The power makes the slide even in musical steps rather than in hertz: from 600 Hz to 1800 Hz
    // it passes about 1039 Hz halfway, not 1200. The last factor adds a vibrato of a quarter
    // semitone.
    const double hz = 600.0 * std::pow(3.0, Smoothstep(t / 0.36)) * SemitonesToRatio(0.25 * std::sin(kTwoPi * 7.0 * t));
    whistle.SetFrequency(hz);
    const double level = std::min(1.0, t / 0.03) * (1.0 - Smoothstep((t - 0.33) / 0.12));
    // The breath is mixed in before the level is applied, so it swells and fades together with the
    // whistle.
    return float((whistle.Next() + airy.Band(breath.Next()) * 0.05) * level);
  });
  return Finish(std::move(out), 0.15f);
}

Buffer DrumFill() {
  Buffer out = OneShot(0.6);
  const Tom tom(0.25, 4.0, 0.35);
  const int pitches[] = {64, 60, 57, 52};
  // Toms fall at 0, 65, 130 and 195 ms, dropping in pitch and growing from velocity 0.65 to 0.89,
  // to lead into the kick and cymbal that land together at 0.28 s.
  for (int i = 0; i < 4; ++i) tom.Play(out, At(0.065 * i, pitches[i], 0.1, 0.65f + 0.08f * float(i)));
  Kick(KickParams{150, 55, 0.04, 0.3, 0.2, 1.5}).Play(out, At(0.28, 60, 0.1, 0.8f));
  Cymbal(0.5).Play(out, At(0.28, 60, 0.1, 0.25f));
  return Finish(std::move(out), 0.15f);
}

Buffer Bell() {
  Buffer out = OneShot(0.55);
  // A little hand bell: inharmonic partials, rung twice.
  const Mallet bell(MalletParams{{{1.0, 1.0, 0.9}, {2.32, 0.5, 0.5}, {4.25, 0.3, 0.3}, {6.63, 0.15, 0.18}},
                                 0.05, 5000, 0.0, 0.0, 0.0, 0.3});
  bell.Play(out, At(0.0, 89, 0.2, 0.8f));
  bell.Play(out, At(0.13, 89, 0.2, 0.65f));
  return Finish(std::move(out), 0.2f, 0.4);
}

Buffer TapClick() {
  Buffer out = OneShot(0.08);
  Click(1500, 0.035).Play(out, At(0.0, 60, 0.03, 0.8f));
  // The tone ends at 50 ms, just where the 30 ms fade of this 80 ms buffer begins.
  Tone(out, 0.0, 0.05, [](double) { return 880.0; }, [](double t) { return Strike(t, 0.05, 0.002) * 0.25; });
  return Finish(std::move(out), 0.05f, 0.2);
}

Buffer Coins() {
  Buffer out = OneShot(0.95);
  SynthParams chip = presets::ChipLead();
  chip.vibrato_semitones = 0.0;
  // With no sustain the note dies away by itself during the 0.3 s decay, like a struck coin,
  // however long it is held.
  chip.amp = Adsr{0.002, 0.3, 0.0, 0.1};
  const Synth coin(chip);
  // Three coins, each the two-note "ka-ching", climbing.
  for (int i = 0; i < 3; ++i) {
    // Coins start at 0, 0.16 and 0.32 s, each two semitones above the last. The long second note
    // rings on over the next coin, and the glockenspiel enters at 0.48 s, where a fourth coin
    // would fall.
    const double start = 0.16 * i;
    coin.Play(out, At(start, 83 + 2 * i, 0.06, 0.8f));
    coin.Play(out, At(start + 0.06, 88 + 2 * i, 0.3, 0.8f));
  }
  const Mallet glock(presets::Glockenspiel());
  glock.Play(out, At(0.48, 100, 0.2, 0.4f));
  glock.Play(out, At(0.54, 104, 0.2, 0.35f));
  return Finish(std::move(out), 0.2f, 0.45);
}

Buffer Fanfare() {
  Buffer out = OneShot(1.5);
  const Synth brass(presets::BrassLead());
  const int rise[] = {72, 76, 79};  // C5 E5 G5
  // The pickups are 0.11 s apart, so the chord, snare and cymbal at 0.33 s land on the next step
  // of the same rhythm. Moving one means moving all of them.
  for (int i = 0; i < 3; ++i) brass.Play(out, At(0.11 * i, rise[i], 0.1, 0.8f));
  for (int pitch : {72, 76, 79, 84}) brass.Play(out, At(0.33, pitch, 0.7, 0.7f));
  Snare(SnareParams{210, 0.08, 0.12, 5000, 0.4, 0.7}).Play(out, At(0.33, 60, 0.1, 0.6f));
  Cymbal(0.9).Play(out, At(0.33, 60, 0.1, 0.15f));
  const Mallet glock(presets::Glockenspiel());
  const int sparkle[] = {96, 100, 103, 108};
  for (int i = 0; i < 4; ++i) glock.Play(out, At(0.4 + 0.06 * i, sparkle[i], 0.1, 0.45f));
  return Finish(std::move(out), 0.25f, 0.55);
}

// The dance starts: a party horn's "ta-da" on a bright chord, a few claps and a sparkle on top.
Buffer Cheer() {
  Buffer out = OneShot(1.3);
  const Synth brass(presets::BrassLead());
  brass.Play(out, At(0.0, 79, 0.12, 0.75f));  // G5, the pickup
  for (int pitch : {72, 76, 79, 84}) brass.Play(out, At(0.14, pitch, 0.6, 0.7f));  // C major
  const Clap clap(0.18, 1400);
  // The first clap lands with the chord at 0.14 s; the others follow every 0.12 s, down to
  // velocity 0.31.
  for (int i = 0; i < 4; ++i) clap.Play(out, At(0.14 + 0.12 * i, 60, 0.05, 0.55f - 0.08f * float(i)));
  const Mallet glock(presets::Glockenspiel());
  const int sparkle[] = {96, 100, 103, 108, 112};
  for (int i = 0; i < 5; ++i) glock.Play(out, At(0.2 + 0.05 * i, sparkle[i], 0.1, 0.4f));
  return Finish(std::move(out), 0.25f, 0.5);
}

// The part list slides in: an airy rise that lands on a soft pop.
Buffer Whoosh() {
  Buffer out = OneShot(0.55);
  NoiseSweep air(SweepParams{500, 5000, 2.5, 0.8, 0.35});
  air.Play(out, At(0.0, 60, 0.42, 0.9f));
  // Starts 60 ms before the air's note ends, so the rise runs into the pop without a gap.
  Tone(out, 0.36, 0.14, [](double t) { return 500.0 + 900.0 * (1.0 - std::exp(-t / 0.03)); },
       [](double t) { return Strike(t, 0.14, 0.002) * 0.8; });
  return Finish(std::move(out), 0.15f);
}

// "Surprise me": a die rattling to a stop, then a magic run up to a bright chord.
Buffer Surprise() {
  Buffer out = OneShot(1.25);
  const double hits[] = {0.0, 0.055, 0.1, 0.16, 0.23, 0.32};
  const double pitches[] = {900, 1300, 1000, 1500, 1150, 1400};
  // Clicks drift apart, the last gap being 90 ms against 55 ms for the first, and get softer, as a
  // die does when it loses speed.
  for (int i = 0; i < 6; ++i) Click(pitches[i], 0.03).Play(out, At(hits[i], 60, 0.03, 0.5f - 0.04f * float(i)));
  const Mallet glock(presets::Glockenspiel());
  const int run[] = {84, 88, 91, 96, 100, 103};  // C6 E6 G6 C7 E7 G7
  for (int i = 0; i < 6; ++i) glock.Play(out, At(0.4 + 0.05 * i, run[i], 0.14, 0.8f));
  const FmSynth bell(presets::ChimeBell());
  for (int pitch : {84, 88, 91, 96}) bell.Play(out, At(0.72, pitch, 0.4, 0.75f));
  NoiseSweep shimmer(SweepParams{5000, 11000, 2.5, 0.3, 0.1});
  shimmer.Play(out, At(0.68, 60, 0.45, 0.6f));
  return Finish(std::move(out), 0.3f, 0.55);
}

}  // namespace

// The names become files in the same folder as the songs, so a new one must differ from the song
// names too, or two jobs would write the same file.
std::vector<SoundEffect> SoundEffects() {
  return {{"Select0", Pop},     {"Select1", Boing},        {"Select2", Squeak},   {"Select3", Chime},
          {"Select4", Sparkle}, {"Select5", Blip},         {"Select6", Bubble},   {"Select7", WhistleSlide},
          {"Select8", DrumFill}, {"Select9", Bell},        {"Click", TapClick},   {"Coin", Coins},
          {"Unlock", Fanfare},  {"Surprise", Surprise}, {"Cheer", Cheer},       {"Whoosh", Whoosh}};
}

}  // namespace assets::sound
