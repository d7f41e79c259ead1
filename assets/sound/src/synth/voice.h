#pragma once
// A note and the instruments that play notes into a buffer.
#include <cmath>
#include <cstdint>

#include "synth/buffer.h"
#include "synth/primitives.h"

namespace assets::sound {

struct Note {
  double start = 0.0;    // seconds
  double length = 0.25;  // seconds the key is held
  double pitch = 60.0;   // MIDI note number (fractions bend)
  float velocity = 0.8f;
  float pan = 0.0f;      // -1 left … 1 right
  double slide = 0.0;    // semitones the note starts away from its pitch, gliding in
};

class Instrument {
 public:
  virtual ~Instrument() = default;
  virtual void Play(Buffer& out, const Note& note) const = 0;
};

struct PanGains {
  float left, right;
};
inline PanGains EqualPowerPan(float pan) {
  const double angle = (std::clamp(double(pan), -1.0, 1.0) + 1.0) * kPi / 4.0;
  return {float(std::cos(angle)), float(std::sin(angle))};
}

// Runs `sample(t)` for every sample of a voice that sounds `seconds` long from the note's
// start, and adds it, scaled by velocity and panned, into `out`.
template <class SampleFn>
void RenderVoice(Buffer& out, const Note& note, double seconds, SampleFn&& sample) {
  const int64_t first = std::llround(note.start * kSampleRate);
  const int64_t count = int64_t(std::ceil(seconds * kSampleRate));
  const PanGains pan = out.channels() == 1 ? PanGains{1.0f, 0.0f} : EqualPowerPan(note.pan);
  const float left = pan.left * note.velocity;
  const float right = pan.right * note.velocity;
  constexpr double kDt = 1.0 / kSampleRate;
  for (int64_t i = 0; i < count; ++i) {
    const float s = sample(double(i) * kDt);
    out.Add(first + i, s * left, s * right);
  }
}

// A seed for a note's noise, so that two hits of one drum are not bit-identical but every
// build is.
inline uint32_t NoteSeed(const Note& note, uint32_t salt) {
  return uint32_t(std::llround(note.start * 1000.0)) * 2654435761u ^ uint32_t(note.pitch * 97.0) ^ salt;
}

}  // namespace assets::sound
