/*
 * Turns single notes into sound, from drums and synths to plucked strings and noise sweeps. Each
 * Play works out how long its voice lasts, then hands RenderVoice a lambda that maps the time t in
 * seconds to one sample. Phases, filters and noise live in locals that the lambda captures by
 * reference, so every note starts afresh and the instrument itself stays constant. Because that
 * state moves on by one sample per call, the lambda must run once per sample, in time order.
 * Amplitude falls come from Strike, an envelope or plain exponentials inside the lambda.
 */
#include "synth/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace assets::sound {
namespace {

// Parameters that change slowly inside a voice (pitch, cutoff) are updated every this
// many samples.
constexpr int kControlInterval = 16;

}  // namespace

// ---- drums ----------------------------------------------------------------------------

void Kick::Play(Buffer& out, const Note& note) const {
  // The noise seed mixes the note with a number that differs for every instrument here that uses
  // noise. Keep the numbers distinct when adding one.
  Noise noise(NoteSeed(note, 11));
  Filter click_filter(3000.0, 0.7);
  double phase = 0.0;
  // Dividing by this brings a full-scale body back to 1 after the saturation, however hard it is
  // driven. The drive must not be zero, or the division becomes 0/0.
  const double norm = std::tanh(p_.drive);
  RenderVoice(out, note, p_.decay, [&](double t) {
    // The pitch falls exponentially towards low_hz: after p_.sweep seconds about 37% of the gap is
    // left. Adding hz / kSampleRate to a running phase, in cycles, keeps the sine continuous while
    // its frequency moves.
    const double hz = p_.low_hz + (p_.high_hz - p_.low_hz) * std::exp(-t / p_.sweep);
    phase += hz / kSampleRate;
    const double body = std::sin(kTwoPi * phase) * Strike(t, p_.decay, 0.002);
    const double click = click_filter.Band(noise.Next()) * std::exp(-t / 0.004) * p_.click;
    // The click joins after the saturation, so the drive shapes only the body.
    return float(std::tanh(p_.drive * body) / norm + click);
  });
}

// Two parts with decays of their own: a sine that starts 1.4 times above tone_hz and drops with a
// 10 ms time constant, and band-passed noise with its lows cut. The voice lasts as long as the
// slower part.
void Snare::Play(Buffer& out, const Note& note) const {
  Noise noise(NoteSeed(note, 23));
  Filter rattle(p_.noise_hz, 0.6);
  OnePole low_cut(900.0);
  double phase = 0.0;
  const double length = std::max(p_.tone_decay, p_.noise_decay);
  RenderVoice(out, note, length, [&](double t) {
    phase += p_.tone_hz * (1.0 + 0.4 * std::exp(-t / 0.01)) / kSampleRate;
    const double tone = std::sin(kTwoPi * phase) * Strike(t, p_.tone_decay) * p_.tone_level;
    const double hiss = low_cut.High(rattle.Band(noise.Next()) * 2.0f) * Strike(t, p_.noise_decay);
    return float(tone + hiss * p_.noise_level);
  });
}

// Several hands are imitated by one noise stream under an envelope with three quick bursts and a
// longer tail. The extra 0.03 seconds of length make room for the tail, which starts that late.
void Clap::Play(Buffer& out, const Note& note) const {
  Noise noise(NoteSeed(note, 37));
  Filter body(hz_, 1.1);
  RenderVoice(out, note, decay_ + 0.03, [&](double t) {
    double env = 0.0;
    for (double burst : {0.0, 0.011, 0.022}) {
      // Taking the maximum instead of the sum keeps the bursts at 1. At 11 ms the first has fallen
      // to about 0.09, so the second is heard as a new stroke.
      if (t >= burst) env = std::max(env, std::exp(-(t - burst) / 0.0045));
    }
    // The tail enters at 0.6 of full level, when the last burst is down to about 0.17, and so
    // takes over from it.
    if (t >= 0.03) env = std::max(env, 0.6 * Strike(t - 0.03, decay_));
    return float(body.Band(noise.Next()) * 2.4 * env);
  });
}

void HiHat::Play(Buffer& out, const Note& note) const {
  // Six detuned square partials give the metallic ring; noise adds the sizzle.
  static constexpr std::array<double, 6> kRatios{1.0, 1.4826, 1.8003, 2.5459, 2.6303, 3.8967};
  std::array<Oscillator, 6> metal{
      Oscillator(Wave::kSquare), Oscillator(Wave::kSquare), Oscillator(Wave::kSquare),
      Oscillator(Wave::kSquare), Oscillator(Wave::kSquare), Oscillator(Wave::kSquare)};
  // The partials are fixed, from 410 Hz to about 1598 Hz, whatever the note's pitch. The high-pass
  // below thins out their low end and leaves the upper harmonics.
  for (size_t i = 0; i < metal.size(); ++i) metal[i].SetFrequency(410.0 * kRatios[i]);
  Noise noise(NoteSeed(note, 41));
  Filter high(hz_, 0.9);
  Filter air(hz_ * 1.3, 0.7);
  RenderVoice(out, note, decay_, [&](double t) {
    float ring = 0.0f;
    for (auto& partial : metal) ring += partial.Next();
    const float x = high.High(ring * 0.12f) + air.High(noise.Next() * 0.5f);
    return float(x * Strike(t, decay_, 0.0005));
  });
}

void Shaker::Play(Buffer& out, const Note& note) const {
  Noise noise(NoteSeed(note, 53));
  Filter band(hz_, 1.3);
  RenderVoice(out, note, decay_, [&](double t) {
    // A 12 ms linear ramp gives the soft onset of moving grains, so Strike is passed 0.0 for its
    // last argument.
    const double attack = std::min(1.0, t / 0.012);
    return float(band.Band(noise.Next()) * 1.6 * attack * Strike(t, decay_, 0.0));
  });
}

void Click::Play(Buffer& out, const Note& note) const {
  Noise noise(NoteSeed(note, 61));
  // The noise tick sits half as high again as the tone: a 1600 Hz click has its tick around 2400
  // Hz. It dies with a 3 ms time constant, leaving the tone to carry the rest.
  Filter band(hz_ * 1.5, 1.5);
  double phase = 0.0;
  RenderVoice(out, note, decay_, [&](double t) {
    phase += hz_ / kSampleRate;
    const double tone = std::sin(kTwoPi * phase) * 0.8;
    const double tick = band.Band(noise.Next()) * std::exp(-t / 0.003);
    return float((tone + tick) * Strike(t, decay_, 0.0005));
  });
}

void Tom::Play(Buffer& out, const Note& note) const {
  Noise noise(NoteSeed(note, 71));
  Filter slap(MidiToHz(note.pitch) * 6.0, 0.8);
  const double hz = MidiToHz(note.pitch);
  double phase = 0.0;
  RenderVoice(out, note, decay_, [&](double t) {
    // The pitch starts bend_ semitones away from the note and settles on it with a 30 ms time
    // constant. A bend of 12 begins an octave up.
    phase += hz * SemitonesToRatio(bend_ * std::exp(-t / 0.03)) / kSampleRate;
    // The overtone reads the same phase doubled, so it stays locked to the fundamental through the
    // bend.
    const double body = std::sin(kTwoPi * phase) + 0.15 * std::sin(2.0 * kTwoPi * phase);
    const double skin = slap.Band(noise.Next()) * std::exp(-t / 0.008) * slap_;
    return float((body * 0.8 + skin) * Strike(t, decay_, 0.001));
  });
}

void Cymbal::Play(Buffer& out, const Note& note) const {
  static constexpr std::array<double, 6> kRatios{1.0, 1.342, 1.759, 2.211, 2.783, 3.617};
  std::array<Oscillator, 6> metal{
      Oscillator(Wave::kSquare), Oscillator(Wave::kSquare), Oscillator(Wave::kSquare),
      Oscillator(Wave::kSquare), Oscillator(Wave::kSquare), Oscillator(Wave::kSquare)};
  for (size_t i = 0; i < metal.size(); ++i) metal[i].SetFrequency(590.0 * kRatios[i]);
  Noise noise(NoteSeed(note, 83));
  Filter high(5200.0, 0.7);
  Filter shimmer(9000.0, 0.8);
  RenderVoice(out, note, decay_, [&](double t) {
    float ring = 0.0f;
    for (auto& partial : metal) ring += partial.Next();
    // The two noise samples one after the other: inside one expression their order would be the
    // compiler's choice, which differs between processors.
    const float hiss = noise.Next();
    const float sparkle = noise.Next();
    const float x = high.High(ring * 0.07f + hiss * 0.6f) + shimmer.Band(sparkle) * 0.3f;
    return float(x * Strike(t, decay_, 0.001));
  });
}

// ---- tone engines -----------------------------------------------------------------------

void Synth::Play(Buffer& out, const Note& note) const {
  std::vector<Oscillator> layers;
  std::vector<double> ratios;
  Noise noise(NoteSeed(note, 97));
  for (size_t i = 0; i < p_.layers.size(); ++i) {
    const Layer& layer = p_.layers[i];
    // Each layer starts at its own phase so detuned layers do not begin as one spike.
    layers.emplace_back(layer.wave, 440.0, 0.37 * double(i), layer.width);
    // Cents are hundredths of a semitone: 12 semitones and 10 cents make 12.1. The ratio is fixed
    // per layer, so glides and vibrato move all layers together.
    ratios.push_back(SemitonesToRatio(layer.semitones + layer.cents / 100.0));
  }
  Filter first, second;
  // Starting at zero makes the very first sample run the update, which replaces the 440 Hz given
  // to the oscillators and sets both filters before they are used.
  int countdown = 0;
  double hz = 0.0;
  const double length = p_.amp.Length(note.length);
  RenderVoice(out, note, length, [&](double t) {
    if (countdown-- <= 0) {
      countdown = kControlInterval;
      double pitch = note.pitch;
      // The slide is where the note comes from, relative to its pitch: pitch 60 with slide -12
      // starts at 48 and reaches 60 after p_.glide seconds. This and the vibrato's delay count on
      // Smoothstep staying at 0 and 1 outside its range.
      if (note.slide != 0.0) pitch += note.slide * (1.0 - Smoothstep(t / p_.glide));
      if (p_.pitch_drop != 0.0) pitch += p_.pitch_drop * std::exp(-t / p_.pitch_drop_time);
      if (p_.vibrato_semitones > 0.0) {
        const double depth = p_.vibrato_semitones * Smoothstep((t - p_.vibrato_delay) / 0.3);
        pitch += depth * std::sin(kTwoPi * p_.vibrato_hz * t);
      }
      hz = MidiToHz(pitch);
      for (size_t i = 0; i < layers.size(); ++i) layers[i].SetFrequency(hz * ratios[i]);
      const double opening = p_.env_octaves * p_.filter_env.Level(t, note.length);
      // Key tracking and envelope add up in octaves. With a 1000 Hz cutoff, full tracking and
      // pitch 72, the filter sits at 2000 Hz, and an opening of two octaves lifts it to 8000 Hz.
      const double cutoff = p_.cutoff_hz * std::pow(2.0, p_.key_track * (pitch - 60.0) / 12.0 + opening);
      // Two low-passes in series cut more steeply than one; only the second carries the resonance,
      // so the peak is not applied twice.
      first.Set(cutoff, 0.6);
      second.Set(cutoff, p_.resonance);
    }
    float x = 0.0f;
    for (size_t i = 0; i < layers.size(); ++i) x += layers[i].Next() * p_.layers[i].level;
    if (p_.noise_level > 0.0) x += noise.Next() * float(p_.noise_level);
    x = second.Low(first.Low(x));
    // Saturating before the amplitude envelope keeps the tone's distortion the same while the note
    // fades. The test on the drive also avoids 0/0.
    if (p_.drive > 0.0) x = float(std::tanh(p_.drive * x) / std::tanh(p_.drive));
    return float(x * p_.amp.Level(t, note.length) * p_.gain);
  });
}

void FmSynth::Play(Buffer& out, const Note& note) const {
  const double hz = MidiToHz(note.pitch);
  const double detuned = hz * SemitonesToRatio(p_.detune_cents / 100.0);
  double carrier = 0.0, carrier2 = 0.0, modulator = 0.0, tine = 0.0;
  const double length = p_.amp.Length(note.length);
  RenderVoice(out, note, length, [&](double t) {
    // The modulation depth, in radians, falls from index to index * index_sustain, so the note
    // starts bright and mellows. Index 2 with sustain 0.25 settles at 0.5.
    const double depth = p_.index * (p_.index_sustain + (1.0 - p_.index_sustain) * std::exp(-t / p_.index_decay));
    const double mod = std::sin(kTwoPi * modulator) * depth;
    double x = std::sin(kTwoPi * carrier + mod);
    // Both carriers share one modulator, and averaging them keeps the level from doubling.
    if (p_.detune_cents != 0.0) x = 0.5 * (x + std::sin(kTwoPi * carrier2 + mod));
    if (p_.tine_level > 0.0) x += std::sin(kTwoPi * tine) * p_.tine_level * std::exp(-t / p_.tine_decay);
    carrier += hz / kSampleRate;
    carrier2 += detuned / kSampleRate;
    modulator += hz * p_.ratio / kSampleRate;
    tine += hz * p_.tine_ratio / kSampleRate;
    // Only whole cycles are removed, which the sines cannot hear. Each sine needs its own phase:
    // one derived from the wrapped carrier would jump at every wrap when the ratio is not a whole
    // number.
    carrier -= std::floor(carrier);
    carrier2 -= std::floor(carrier2);
    modulator -= std::floor(modulator);
    tine -= std::floor(tine);
    return float(x * p_.amp.Level(t, note.length) * p_.gain);
  });
}

void Mallet::Play(Buffer& out, const Note& note) const {
  const double hz = MidiToHz(note.pitch);
  const double octaves_up = std::max(0.0, (note.pitch - 60.0) / 12.0);
  // Notes above 60 ring shorter, lower ones are unchanged. At pitch 84, two octaves up, a
  // high_damping of 0.5 halves every decay.
  const double shorten = 1.0 / (1.0 + p_.high_damping * octaves_up);
  double ring = 0.0;
  for (const Partial& partial : p_.partials) ring = std::max(ring, partial.decay * shorten);
  // Without a release the note rings out whatever its written length. With one it is cut: a 2
  // second ring, a 0.5 second note and a 0.3 second release give 0.8 seconds.
  const double length = p_.release > 0.0 ? std::min(ring, note.length + p_.release) : ring;
  std::vector<double> phases(p_.partials.size(), 0.0);
  Noise noise(NoteSeed(note, 101));
  Filter click(p_.click_hz, 1.0);
  RenderVoice(out, note, length, [&](double t) {
    const double bend = SemitonesToRatio(p_.strike_bend * std::exp(-t / 0.015));
    double x = 0.0;
    for (size_t i = 0; i < phases.size(); ++i) {
      const Partial& partial = p_.partials[i];
      const double decay = partial.decay * shorten;
      // Partials drop out one by one as their own decays run out, while the voice lasts as long as
      // the longest.
      if (t < decay) x += std::sin(kTwoPi * phases[i]) * partial.level * Strike(t, decay, 0.0015);
      phases[i] += hz * partial.ratio * bend / kSampleRate;
      phases[i] -= std::floor(phases[i]);
    }
    x += click.Band(noise.Next()) * p_.click_level * std::exp(-t / 0.004);
    if (p_.release > 0.0 && t > note.length) x *= 1.0 - Smoothstep((t - note.length) / p_.release);
    return float(x * p_.gain);
  });
}

void PluckedString::Play(Buffer& out, const Note& note) const {
  const double hz = MidiToHz(note.pitch);
  // The averaging filter in the loop adds half a sample of delay.
  const double delay = double(kSampleRate) / hz - 0.5;
  const size_t size = size_t(delay) + 4;
  std::vector<float> line(size, 0.0f);
  Noise noise(NoteSeed(note, 113));
  Filter pick(p_.brightness_hz, 0.6);
  for (size_t i = 0; i < size; ++i) line[i] = pick.Low(noise.Next());
  // The loop keeps any offset in the pluck for the whole note: take it out.
  double mean = 0.0;
  for (float s : line) mean += s;
  mean /= double(size);
  for (float& s : line) s = float(s - mean);
  // The string passes round the loop hz times a second, so this loss per trip brings it down to a
  // thousandth, or -60 dB, after p_.decay seconds.
  const double loss = std::pow(0.001, 1.0 / (hz * p_.decay));
  size_t write = size - 1;
  float previous = 0.0f;
  OnePole body(p_.body_hz);
  const double length = std::min(p_.decay, note.length + p_.mute);
  RenderVoice(out, note, length, [&](double t) {
    double read = double(write) - delay;
    if (read < 0.0) read += double(size);
    const size_t a = size_t(read);
    const double frac = read - double(a);
    // The delay is rarely a whole number, so reading between two neighbours keeps the string in
    // tune. The wrap on a + 1 matters when a is the last slot.
    const float current = float(line[a % size] * (1.0 - frac) + line[(a + 1) % size] * frac);
    line[write] = float(loss * 0.5 * (current + previous));
    previous = current;
    write = (write + 1) % size;
    double env = 1.0;
    if (t > note.length) env = 1.0 - Smoothstep((t - note.length) / p_.mute);
    // A note cut off by p_.decay may end before the mute has finished, so the last 10 ms always
    // fade to silence and the end does not click.
    env *= 1.0 - Smoothstep((t - (length - 0.01)) / 0.01);
    // This filter lies outside the loop, so it colours the sound without changing the tuning or
    // the decay.
    return float(body.Low(current) * env * p_.gain);
  });
}

void NoiseSweep::Play(Buffer& out, const Note& note) const {
  Noise noise(NoteSeed(note, 127));
  Filter band(p_.from_hz, p_.resonance);
  int countdown = 0;
  const double length = note.length;
  RenderVoice(out, note, length, [&](double t) {
    const double x = t / length;
    if (countdown-- <= 0) {
      countdown = kControlInterval;
      // The sweep moves evenly in octaves: from 500 to 8000 Hz it passes 2000 Hz halfway. Both
      // frequencies must be above zero.
      band.Set(p_.from_hz * std::pow(p_.to_hz / p_.from_hz, x), p_.resonance);
    }
    // The swell is the fraction of the note spent rising; at 0.7 the last 30% falls away. A swell
    // of 0 goes straight to the fall and never divides by it.
    const double env = x < p_.swell ? Smoothstep(x / p_.swell) : 1.0 - Smoothstep((x - p_.swell) / (1.0 - p_.swell));
    return float(band.Band(noise.Next()) * env * p_.gain);
  });
}

}  // namespace assets::sound
