#include "synth/effects.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace assets::sound {
namespace {

// Comb and all-pass lengths in samples at 44.1 kHz; the right side is spread a little
// longer so the two sides decorrelate.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;

float SoftKnee(float x, float knee) {
  const float magnitude = std::fabs(x);
  if (magnitude <= knee) return x;
  const float over = (magnitude - knee) / (1.0f - knee);
  return std::copysign(knee + (1.0f - knee) * std::tanh(over), x);
}

}  // namespace

float Reverb::Comb::Process(float x, float feedback, float damp) {
  const float y = line[position];
  store = y * (1.0f - damp) + store * damp;
  line[position] = x + store * feedback;
  if (++position == line.size()) position = 0;
  return y;
}

float Reverb::Allpass::Process(float x) {
  const float delayed = line[position];
  line[position] = x + delayed * 0.5f;
  if (++position == line.size()) position = 0;
  return delayed - x;
}

Reverb::Reverb(ReverbParams params)
    : p_(params),
      feedback_(float(0.7 + 0.28 * std::clamp(params.room, 0.0, 1.0))),
      damp_(float(0.4 * std::clamp(params.damping, 0.0, 1.0))),
      wet1_(float(0.5 * (1.0 + params.width))),
      wet2_(float(0.5 * (1.0 - params.width))),
      pre_delay_(std::max<size_t>(1, FramesFor(params.pre_delay)), 0.0f),
      low_cut_(params.low_cut_hz) {
  for (int side = 0; side < 2; ++side) {
    const int spread = side * kStereoSpread;
    for (int length : kCombLengths) combs_[side].push_back(Comb{std::vector<float>(size_t(length + spread), 0.0f)});
    for (int length : kAllpassLengths)
      allpasses_[side].push_back(Allpass{std::vector<float>(size_t(length + spread), 0.0f)});
  }
}

void Reverb::Process(float in_left, float in_right, float& out_left, float& out_right) {
  const float delayed = pre_delay_[pre_position_];
  pre_delay_[pre_position_] = low_cut_.High(0.5f * (in_left + in_right));
  if (++pre_position_ == pre_delay_.size()) pre_position_ = 0;
  const float input = delayed * kInputGain;
  float wet[2] = {0.0f, 0.0f};
  for (int side = 0; side < 2; ++side) {
    for (Comb& comb : combs_[side]) wet[side] += comb.Process(input, feedback_, damp_);
    for (Allpass& allpass : allpasses_[side]) wet[side] = allpass.Process(wet[side]);
  }
  out_left = wet[0] * wet1_ + wet[1] * wet2_;
  out_right = wet[1] * wet1_ + wet[0] * wet2_;
}

PingPongDelay::PingPongDelay(DelayParams params)
    : p_(params),
      left_(std::max<size_t>(1, FramesFor(params.seconds)), 0.0f),
      right_(left_.size(), 0.0f),
      damp_left_(params.damping_hz),
      damp_right_(params.damping_hz) {}

void PingPongDelay::Process(float in_left, float in_right, float& out_left, float& out_right) {
  const float echo_left = left_[position_];
  const float echo_right = right_[position_];
  const float feedback = float(p_.feedback);
  left_[position_] = damp_left_.Low(0.5f * (in_left + in_right) + echo_right * feedback);
  right_[position_] = damp_right_.Low(echo_left * feedback);
  if (++position_ == left_.size()) position_ = 0;
  out_left = echo_left;
  out_right = echo_right;
}

void LimitPeaks(Buffer& mix, float ceiling, double lookahead, double release) {
  const size_t n = mix.frames();
  if (n == 0) return;
  const size_t window = std::max<size_t>(1, FramesFor(lookahead));
  const bool loops = mix.loops();
  auto wrap = [&](size_t i) { return loops ? i % n : std::min(i, n - 1); };

  // The gain each frame needs to stay under the ceiling.
  std::vector<float> needed(n, 1.0f);
  for (int c = 0; c < mix.channels(); ++c) {
    const float* samples = mix.data(c);
    for (size_t i = 0; i < n; ++i) {
      const float magnitude = std::fabs(samples[i]);
      if (magnitude > ceiling) needed[i] = std::min(needed[i], ceiling / magnitude);
    }
  }
  // Look ahead: each frame takes the lowest gain of the window starting at it (a sliding
  // minimum), so the gain is already down when a peak arrives.
  std::vector<float> held(n);
  std::deque<size_t> candidates;  // indices into the doubled timeline, gains increasing
  for (size_t j = 0; j < n + window; ++j) {
    while (!candidates.empty() && needed[wrap(candidates.back())] >= needed[wrap(j)]) candidates.pop_back();
    candidates.push_back(j);
    if (j + 1 < window) continue;
    const size_t i = j + 1 - window;
    while (candidates.front() < i) candidates.pop_front();
    if (i < n) held[i] = needed[wrap(candidates.front())];
  }
  // Recover slowly after each peak; round a loop twice so the seam carries the state.
  const float recovery = float(1.0 - std::exp(-1.0 / (release * kSampleRate)));
  std::vector<float> gain(n);
  float g = 1.0f;
  for (int pass = 0; pass < (loops ? 2 : 1); ++pass) {
    for (size_t i = 0; i < n; ++i) {
      g = std::min(held[i], g + (1.0f - g) * recovery);
      gain[i] = g;
    }
  }
  // Smooth the steps with a moving average one window long, which ends each fall exactly at
  // the peak that needed it.
  auto gain_at = [&](long i) -> float {
    if (loops) return gain[size_t((i % long(n) + long(n)) % long(n))];
    return i < 0 ? 1.0f : gain[size_t(i)];
  };
  const long span = long(window);
  double sum = 0.0;
  for (long k = 1 - span; k <= 0; ++k) sum += gain_at(k);
  std::vector<float> smooth(n);
  smooth[0] = float(sum / double(span));
  for (long i = 1; i < long(n); ++i) {
    sum += gain_at(i) - gain_at(i - span);
    smooth[size_t(i)] = float(sum / double(span));
  }
  for (int c = 0; c < mix.channels(); ++c) {
    float* samples = mix.data(c);
    for (size_t i = 0; i < n; ++i) samples[i] *= smooth[i];
  }
}

void MasterFinish(Buffer& mix, float peak, float drive) {
  // A DC and rumble blocker, looped like the other effects so the seam stays continuous.
  struct LowCut {
    OnePole left{22.0}, right{22.0};
    void Process(float l, float r, float& out_l, float& out_r) {
      out_l = left.High(l);
      out_r = right.High(r);
    }
  } low_cut;
  Buffer cleaned(mix.frames(), mix.channels(), mix.loops());
  ApplyEffect(low_cut, mix, cleaned, 1.0f);
  const float loudest = cleaned.Peak();
  if (loudest <= 0.0f) {
    mix.Clear();
    return;
  }
  // Push the mix `drive` times over full scale into the limiter, then round off whatever
  // the limiter's smoothing let through with a soft knee.
  for (int c = 0; c < mix.channels(); ++c) {
    const float* from = cleaned.data(c);
    float* to = mix.data(c);
    for (size_t i = 0; i < mix.frames(); ++i) to[i] = from[i] * drive / loudest;
  }
  LimitPeaks(mix, 0.9f, 0.004, 0.12);
  constexpr float kKnee = 0.85f;
  for (int c = 0; c < mix.channels(); ++c) {
    float* samples = mix.data(c);
    for (size_t i = 0; i < mix.frames(); ++i) samples[i] = SoftKnee(samples[i], kKnee);
  }
  mix.Scale(peak / mix.Peak());
}

}  // namespace assets::sound
