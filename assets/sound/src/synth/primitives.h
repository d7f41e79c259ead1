#pragma once
// The building blocks every voice is made of: a noise source, oscillators, envelopes and
// filters. All of them work one sample at a time at kSampleRate.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "synth/buffer.h"

namespace assets::sound {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double SemitonesToRatio(double semitones) { return std::pow(2.0, semitones / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double Smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

// A small deterministic generator: every build writes exactly the same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // White noise in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
  double Uniform(double low, double high) { return low + (high - low) * (0.5 + 0.5 * Next()); }

 private:
  uint32_t state_;
};

enum class Wave { kSine, kTriangle, kSaw, kSquare, kPulse };

// A band-limited oscillator (the saw and pulse edges are smoothed with polyBLEP, so high
// notes do not alias into whistles).
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double hz = 440.0, double phase = 0.0, double width = 0.5)
      : wave_(wave), phase_(phase - std::floor(phase)), width_(width) {
    SetFrequency(hz);
  }
  void SetFrequency(double hz) { increment_ = std::clamp(hz / kSampleRate, 0.0, 0.45); }
  void SetWidth(double width) { width_ = std::clamp(width, 0.05, 0.95); }
  double phase() const { return phase_; }

  float Next() {
    const double t = phase_;
    const double dt = increment_;
    double value = 0.0;
    switch (wave_) {
      case Wave::kSine: value = std::sin(kTwoPi * t); break;
      case Wave::kTriangle: value = 1.0 - 4.0 * std::fabs(t - 0.5); break;
      case Wave::kSaw: value = 2.0 * t - 1.0 - Blep(t, dt); break;
      case Wave::kSquare:
      case Wave::kPulse: {
        const double width = wave_ == Wave::kSquare ? 0.5 : width_;
        double falling = t + 1.0 - width;
        falling -= std::floor(falling);
        value = (t < width ? 1.0 : -1.0) + Blep(t, dt) - Blep(falling, dt);
        break;
      }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return float(value);
  }

 private:
  static double Blep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }

  Wave wave_;
  double phase_;
  double increment_ = 0.0;
  double width_;
};

// Attack, decay to a sustain level while the key is held, then release. It is a pure
// function of time, so a voice can ask for any moment of its note.
struct Adsr {
  double attack = 0.005;
  double decay = 0.2;
  double sustain = 0.7;
  double release = 0.1;

  double Held(double t) const {
    if (t < attack) return attack > 0.0 ? t / attack : 1.0;
    const double x = decay > 0.0 ? (t - attack) / decay : 10.0;
    return sustain + (1.0 - sustain) * std::exp(-3.0 * x);
  }
  double Level(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return Held(t);
    if (release <= 0.0) return 0.0;
    const double x = (t - gate) / release;
    if (x >= 1.0) return 0.0;
    constexpr double kFloor = 0.018315638888734;  // e^-4
    return Held(gate) * (std::exp(-4.0 * x) - kFloor) / (1.0 - kFloor);
  }
  double Length(double gate) const { return gate + release; }
};

// A percussive envelope: a short attack, then a fall of 60 dB over `decay` seconds that
// reaches exactly zero at the end.
inline double Strike(double t, double decay, double attack = 0.001) {
  if (t < 0.0 || t >= decay) return 0.0;
  if (t < attack) return t / attack;
  const double x = t / decay;
  return std::exp(-6.9 * x) * (1.0 - x * x * x * x);
}

// A state-variable filter (trapezoidal, so it stays stable while its cutoff moves).
class Filter {
 public:
  struct Out {
    float low, band, high;
  };
  explicit Filter(double cutoff_hz = 1000.0, double resonance = 0.7) { Set(cutoff_hz, resonance); }
  void Set(double cutoff_hz, double resonance) {
    const double hz = std::clamp(cutoff_hz, 10.0, kSampleRate * 0.45);
    const double g = std::tan(kPi * hz / kSampleRate);
    k_ = 1.0 / std::max(resonance, 0.3);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  Out Process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {float(v2), float(v1), float(x - k_ * v1 - v2)};
  }
  float Low(float x) { return Process(x).low; }
  float Band(float x) { return Process(x).band; }
  float High(float x) { return Process(x).high; }

 private:
  double k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

// A one-pole smoother: a gentle low-pass for damping echoes and blocking DC.
class OnePole {
 public:
  explicit OnePole(double cutoff_hz = 1000.0) { Set(cutoff_hz); }
  void Set(double cutoff_hz) { coefficient_ = 1.0 - std::exp(-kTwoPi * cutoff_hz / kSampleRate); }
  float Low(float x) {
    state_ += coefficient_ * (x - state_);
    return float(state_);
  }
  float High(float x) { return x - Low(x); }

 private:
  double coefficient_ = 0.1;
  double state_ = 0.0;
};

inline float SoftClip(float x) { return std::tanh(x); }

}  // namespace assets::sound
