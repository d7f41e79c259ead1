/*
 * Measures a mix in two ways that share no state: gated loudness and the peak between samples. For
 * loudness, each channel runs through two filters in series, its squared output is averaged over
 * overlapping blocks, and the channels' block powers are added before two gates choose which
 * blocks count. The peak search instead interpolates three points after each sample and keeps the
 * largest magnitude.
 */
#include "synth/loudness.h"

#include <algorithm>
#include <cmath>

namespace assets::sound {
namespace {

// One second-order section, direct form I.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Step(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must move first, or both delays would hold the newest sample.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The K-weighting's two stages (a high shelf for the head, a high pass), made for any rate from
// the standard's analogue prototype.
std::pair<Biquad, Biquad> KWeighting(double rate) {
  const double pi = 3.14159265358979323846;
  Biquad shelf{}, pass{};
  {
    const double gain_db = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
    const double a = std::pow(10.0, gain_db / 40), w = 2 * pi * f0 / rate, c = std::cos(w);
    const double alpha = std::sin(w) / (2 * q), s = 2 * std::sqrt(a) * alpha;
    // Every coefficient is divided by a0, so Step needs no division of its own.
    const double a0 = (a + 1) - (a - 1) * c + s;
    shelf.b0 = a * ((a + 1) + (a - 1) * c + s) / a0;
    shelf.b1 = -2 * a * ((a - 1) + (a + 1) * c) / a0;
    shelf.b2 = a * ((a + 1) + (a - 1) * c - s) / a0;
    shelf.a1 = 2 * ((a - 1) - (a + 1) * c) / a0;
    shelf.a2 = ((a + 1) - (a - 1) * c - s) / a0;
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double w = 2 * pi * f0 / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    pass.b0 = (1 + c) / 2 / a0;
    pass.b1 = -(1 + c) / a0;
    pass.b2 = (1 + c) / 2 / a0;
    pass.a1 = -2 * c / a0;
    pass.a2 = (1 - alpha) / a0;
  }
  return {shelf, pass};
}

}  // namespace

double IntegratedLufs(const std::vector<const float*>& channels, size_t frames, double rate, bool loops) {
  if (channels.empty() || frames == 0) return -120;
  // The mean square of each 400 ms block (75 % overlap), summed over the channels.
  const size_t block = size_t(0.4 * rate), hop = block / 4;
  if (frames < block) return -120;
  // A tail shorter than one hop is left out: at 48000 Hz, one second gives (48000 - 19200) / 4800
  // + 1 = 7 blocks.
  const size_t blocks = (frames - block) / hop + 1;
  std::vector<double> power(blocks, 0.0);
  for (const float* samples : channels) {
    // Filters carry history, so each channel gets a fresh pair.
    auto [shelf, pass] = KWeighting(rate);
    // The output is discarded; only the filter state left by the loop's end matters, as it leads
    // into the start.
    if (loops)
      for (size_t i = 0; i < frames; ++i) pass.Step(shelf.Step(samples[i]));
    std::vector<double> squared(frames);
    for (size_t i = 0; i < frames; ++i) {
      double y = pass.Step(shelf.Step(samples[i]));
      squared[i] = y * y;
    }
    // Prefix sums make each block's energy a single subtraction, despite the overlap.
    std::vector<double> running(frames + 1, 0.0);
    for (size_t i = 0; i < frames; ++i) running[i + 1] = running[i] + squared[i];
    for (size_t j = 0; j < blocks; ++j) power[j] += (running[j * hop + block] - running[j * hop]) / double(block);
  }
  // The floor keeps digital silence from reaching log10(0).
  auto lufs = [](double p) { return -0.691 + 10 * std::log10(std::max(p, 1e-20)); };
  // The absolute gate (-70 LUFS), then the relative one (10 LU under what passed it).
  auto mean_above = [&](double gate) {
    double sum = 0;
    size_t n = 0;
    for (double p : power)
      if (lufs(p) > gate) sum += p, ++n;
    return n ? sum / double(n) : 0.0;
  };
  const double ungated = mean_above(-70);
  if (ungated <= 0) return -120;
  // Averaging is done on power, not decibels. If the first pass gives -14, only blocks above -24
  // count here.
  return lufs(mean_above(lufs(ungated) - 10));
}

double TruePeak(const std::vector<const float*>& channels, size_t frames) {
  // 4× oversampling by a windowed sinc over 16 neighbours either side.
  constexpr int kTaps = 16, kFactor = 4;
  const double pi = 3.14159265358979323846;
  double kernel[kFactor][2 * kTaps];
  for (int phase = 0; phase < kFactor; ++phase)
    for (int k = -kTaps; k < kTaps; ++k) {
      // Distance from neighbour k to the point phase / 4 past the sample: phase 1, k = 0 gives
      // -0.25.
      double t = double(k) - double(phase) / kFactor;
      double sinc = t == 0 ? 1 : std::sin(pi * t) / (pi * t);
      double window = 0.5 + 0.5 * std::cos(pi * t / (kTaps + 1));
      kernel[phase][k + kTaps] = sinc * window;
    }
  double peak = 0;
  for (const float* s : channels)
    for (size_t i = 0; i < frames; ++i) {
      peak = std::max(peak, double(std::fabs(s[i])));
      // Phase 0 is the sample itself, already taken above.
      for (int phase = 1; phase < kFactor; ++phase) {
        double v = 0;
        for (int k = -kTaps; k < kTaps; ++k) {
          // Signed, since i + k goes below zero near the start; neighbours outside the buffer
          // count as silence.
          long at = long(i) + k;
          if (at >= 0 && at < long(frames)) v += s[at] * kernel[phase][k + kTaps];
        }
        peak = std::max(peak, std::fabs(v));
      }
    }
  return peak;
}

}  // namespace assets::sound
