#pragma once
// Effects that run over a whole buffer: a room reverb, a ping-pong echo and the master
// stage. Over a looping buffer they run round the loop twice and keep the second pass, so
// the echoes of the last bars ring on into the first ones exactly as they would if the
// song really repeated.
#include <vector>

#include "synth/buffer.h"
#include "synth/primitives.h"

namespace assets::sound {

struct ReverbParams {
  double room = 0.75;     // 0 small … 1 large
  double damping = 0.4;   // 0 bright … 1 dull
  double width = 1.0;
  double pre_delay = 0.015;
  double low_cut_hz = 250.0;  // keeps the bass out of the room
};

// A Schroeder–Moorer room: parallel damped combs into series all-passes per side.
class Reverb {
 public:
  explicit Reverb(ReverbParams params);
  void Process(float in_left, float in_right, float& out_left, float& out_right);

 private:
  struct Comb {
    std::vector<float> line;
    size_t position = 0;
    float store = 0.0f;
    float Process(float x, float feedback, float damp);
  };
  struct Allpass {
    std::vector<float> line;
    size_t position = 0;
    float Process(float x);
  };
  ReverbParams p_;
  float feedback_, damp_, wet1_, wet2_;
  std::vector<float> pre_delay_;
  size_t pre_position_ = 0;
  OnePole low_cut_;
  std::vector<Comb> combs_[2];
  std::vector<Allpass> allpasses_[2];
};

struct DelayParams {
  double seconds = 0.375;
  double feedback = 0.35;
  double damping_hz = 3500.0;
};

// An echo that bounces between the left and the right side.
class PingPongDelay {
 public:
  explicit PingPongDelay(DelayParams params);
  void Process(float in_left, float in_right, float& out_left, float& out_right);

 private:
  DelayParams p_;
  std::vector<float> left_, right_;
  size_t position_ = 0;
  OnePole damp_left_, damp_right_;
};

// Runs a stereo effect over `in`, adding its output into `out` (looping twice round a loop).
template <class Effect>
void ApplyEffect(Effect& effect, const Buffer& in, Buffer& out, float gain) {
  const size_t frames = in.frames();
  const float* in_left = in.data(0);
  const float* in_right = in.data(in.channels() - 1);
  float* out_left = out.data(0);
  float* out_right = out.data(out.channels() - 1);
  const int passes = in.loops() ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const bool keep = pass == passes - 1;
    for (size_t i = 0; i < frames; ++i) {
      float l = 0.0f, r = 0.0f;
      effect.Process(in_left[i], in_right[i], l, r);
      if (!keep) continue;
      if (out.channels() == 1) {
        out_left[i] += 0.5f * (l + r) * gain;
      } else {
        out_left[i] += l * gain;
        out_right[i] += r * gain;
      }
    }
  }
}

// A look-ahead peak limiter: lowers the gain smoothly over `lookahead` seconds before any
// frame louder than `ceiling`, and lets it recover over about `release` seconds.
void LimitPeaks(Buffer& mix, float ceiling, double lookahead, double release);

// The master stage: removes DC and rumble, pushes the mix to `drive` times full scale into
// the limiter, rounds off what is left with a soft knee, and sets the final peak to `peak`.
void MasterFinish(Buffer& mix, float peak, float drive);

}  // namespace assets::sound
