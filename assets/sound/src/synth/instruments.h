#pragma once
// The instruments: a drum kit, and four tone engines that every song and effect configures
// (a subtractive synth, a two-operator FM synth, struck mallets and a plucked string), plus a
// swept noise for risers and whooshes.
#include <utility>
#include <vector>

#include "synth/voice.h"

namespace assets::sound {

// ---- drums ----------------------------------------------------------------------------

struct KickParams {
  double high_hz = 150.0;  // pitch at the hit
  double low_hz = 48.0;    // pitch it falls to
  double sweep = 0.045;    // seconds the fall takes
  double decay = 0.42;
  double click = 0.25;
  double drive = 1.6;
};
class Kick : public Instrument {
 public:
  explicit Kick(KickParams params = {}) : p_(params) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  KickParams p_;
};

struct SnareParams {
  double tone_hz = 190.0;
  double tone_decay = 0.12;
  double noise_decay = 0.2;
  double noise_hz = 4200.0;  // centre of the rattle
  double tone_level = 0.55;
  double noise_level = 0.8;
};
class Snare : public Instrument {
 public:
  explicit Snare(SnareParams params = {}) : p_(params) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  SnareParams p_;
};

class Clap : public Instrument {
 public:
  explicit Clap(double decay = 0.22, double hz = 1300.0) : decay_(decay), hz_(hz) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  double decay_, hz_;
};

// Closed hats use a short decay, open hats a long one.
class HiHat : public Instrument {
 public:
  explicit HiHat(double decay = 0.05, double brightness_hz = 7500.0) : decay_(decay), hz_(brightness_hz) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  double decay_, hz_;
};

class Shaker : public Instrument {
 public:
  explicit Shaker(double decay = 0.09, double hz = 6000.0) : decay_(decay), hz_(hz) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  double decay_, hz_;
};

// A wooden click (rim shot, clave, woodblock): a high damped tone.
class Click : public Instrument {
 public:
  explicit Click(double hz = 2400.0, double decay = 0.045) : hz_(hz), decay_(decay) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  double hz_, decay_;
};

// A tuned drum (tom, conga, bongo): plays the note's pitch with a falling bend.
class Tom : public Instrument {
 public:
  explicit Tom(double decay = 0.35, double bend_semitones = 5.0, double slap = 0.2)
      : decay_(decay), bend_(bend_semitones), slap_(slap) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  double decay_, bend_, slap_;
};

class Cymbal : public Instrument {
 public:
  explicit Cymbal(double decay = 1.6) : decay_(decay) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  double decay_;
};

// ---- tone engines -----------------------------------------------------------------------

struct Layer {
  Wave wave = Wave::kSaw;
  double semitones = 0.0;
  double cents = 0.0;
  float level = 1.0f;
  double width = 0.5;  // pulse width
};

struct SynthParams {
  std::vector<Layer> layers{Layer{}};
  Adsr amp{};
  Adsr filter_env{0.002, 0.3, 0.0, 0.2};
  double cutoff_hz = 2000.0;
  double env_octaves = 0.0;  // how far the filter envelope opens the cutoff
  double key_track = 0.5;    // fraction by which the cutoff follows the pitch
  double resonance = 0.8;
  double vibrato_semitones = 0.0;
  double vibrato_hz = 5.5;
  double vibrato_delay = 0.25;
  double pitch_drop = 0.0;   // semitones above the pitch at the attack, falling away
  double pitch_drop_time = 0.02;
  double glide = 0.06;       // seconds a note's slide takes
  double noise_level = 0.0;
  double drive = 0.0;        // 0 clean; more saturates
  double gain = 0.3;
};
class Synth : public Instrument {
 public:
  explicit Synth(SynthParams params) : p_(std::move(params)) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  SynthParams p_;
};

struct FmParams {
  double ratio = 1.0;         // modulator frequency / carrier frequency
  double index = 2.0;         // modulation depth at the attack
  double index_sustain = 0.2; // fraction of the depth that stays
  double index_decay = 0.4;   // seconds
  Adsr amp{0.002, 1.2, 0.0, 0.25};
  double tine_ratio = 0.0;    // a second, bright partial for electric-piano bark (0 = none)
  double tine_level = 0.0;
  double tine_decay = 0.08;
  double detune_cents = 0.0;  // a second carrier, detuned, for width
  double gain = 0.3;
};
class FmSynth : public Instrument {
 public:
  explicit FmSynth(FmParams params) : p_(params) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  FmParams p_;
};

struct Partial {
  double ratio;
  double level;
  double decay;  // seconds to fall 60 dB
};
struct MalletParams {
  std::vector<Partial> partials;
  double click_level = 0.1;
  double click_hz = 3000.0;
  double strike_bend = 0.0;  // semitones sharp at the strike
  double high_damping = 0.5; // higher notes ring shorter by this much per octave above middle C
  double release = 0.0;      // 0: ring out; otherwise damped this many seconds after the gate
  double gain = 0.3;
};
class Mallet : public Instrument {
 public:
  explicit Mallet(MalletParams params) : p_(std::move(params)) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  MalletParams p_;
};

struct StringParams {
  double decay = 1.6;        // seconds to fall 60 dB
  double brightness_hz = 3500.0;
  double mute = 0.08;        // release after the gate
  double body_hz = 4000.0;   // tone of the body
  double gain = 0.4;
};
class PluckedString : public Instrument {
 public:
  explicit PluckedString(StringParams params = {}) : p_(params) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  StringParams p_;
};

struct SweepParams {
  double from_hz = 400.0;
  double to_hz = 8000.0;
  double resonance = 2.0;
  double swell = 0.9;  // fraction of the note spent rising (1 - swell falling away)
  double gain = 0.3;
};
// Noise through a moving band-pass: a riser before a drop, or a whoosh.
class NoiseSweep : public Instrument {
 public:
  explicit NoiseSweep(SweepParams params = {}) : p_(params) {}
  void Play(Buffer& out, const Note& note) const override;

 private:
  SweepParams p_;
};

}  // namespace assets::sound
