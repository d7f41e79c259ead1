/*
 * Does the whole-buffer work on audio held as one float vector per channel: clearing, rotating,
 * mixing, scaling and measuring. The operations change samples in place and keep the frame and
 * channel counts fixed by the constructor.
 */
#include "synth/buffer.h"

#include <algorithm>
#include <cmath>

namespace assets::sound {

Buffer::Buffer(size_t frames, int channels, bool loops)
    : frames_(frames), channels_(channels), loops_(loops),
      samples_(size_t(channels), std::vector<float>(frames, 0.0f)) {}

void Buffer::Clear() {
  for (auto& channel : samples_) std::fill(channel.begin(), channel.end(), 0.0f);
}

void Buffer::StartAt(size_t frame) {
  // The empty check also protects the modulo below from dividing by zero.
  if (!loops_ || frames_ == 0) return;
  frame %= frames_;
  for (auto& channel : samples_) std::rotate(channel.begin(), channel.begin() + std::ptrdiff_t(frame), channel.end());
}

void Buffer::Mix(const Buffer& source, float gain) {
  const size_t frames = std::min(frames_, source.frames_);
  for (int c = 0; c < channels_; ++c) {
    // Clamping the index repeats a mono source on both sides; a stereo source mixed into mono
    // gives only its left channel.
    const float* from = source.data(std::min(c, source.channels_ - 1));
    float* to = data(c);
    for (size_t i = 0; i < frames; ++i) to[i] += from[i] * gain;
  }
}

void Buffer::Scale(float gain) {
  for (auto& channel : samples_)
    for (float& s : channel) s *= gain;
}

float Buffer::Peak() const {
  float peak = 0.0f;
  for (const auto& channel : samples_)
    for (float s : channel) peak = std::max(peak, std::fabs(s));
  return peak;
}

double Buffer::Rms() const {
  double sum = 0.0;
  for (const auto& channel : samples_)
    for (float s : channel) sum += double(s) * s;
  const double count = double(frames_) * channels_;
  return count > 0 ? std::sqrt(sum / count) : 0.0;
}

}  // namespace assets::sound
