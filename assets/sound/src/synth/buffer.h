#pragma once
// Frames of audio in one or two channels.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets::sound {

inline constexpr int kSampleRate = 44100;

// A looping buffer wraps writes past its end round to its start, so the tails of notes and
// echoes at the end of a song sound again at its start and the loop point is seamless. A
// one-shot buffer (a sound effect) drops them instead.
class Buffer {
 public:
  Buffer(size_t frames, int channels, bool loops);

  size_t frames() const { return frames_; }
  int channels() const { return channels_; }
  bool loops() const { return loops_; }
  double seconds() const { return double(frames_) / kSampleRate; }

  float* data(int channel) { return samples_[channel].data(); }
  const float* data(int channel) const { return samples_[channel].data(); }

  // Adds one frame at a position that may lie outside [0, frames()). A mono buffer
  // takes the sum of both sides.
  void Add(int64_t frame, float left, float right) {
    if (loops_) {
      frame %= int64_t(frames_);
      if (frame < 0) frame += int64_t(frames_);
    } else if (frame < 0 || frame >= int64_t(frames_)) {
      return;
    }
    if (channels_ == 1) {
      samples_[0][size_t(frame)] += left + right;
    } else {
      samples_[0][size_t(frame)] += left;
      samples_[1][size_t(frame)] += right;
    }
  }

  void Clear();
  // The same loop, started from `frame` instead of 0 (a looping buffer only), so that the point
  // where a player restarts the file falls in an unremarkable place.
  void StartAt(size_t frame);
  // Adds source * gain; a mono source goes to both sides of a stereo buffer.
  void Mix(const Buffer& source, float gain);
  void Scale(float gain);
  float Peak() const;
  double Rms() const;

 private:
  size_t frames_;
  int channels_;
  bool loops_;
  std::vector<std::vector<float>> samples_;
};

inline size_t FramesFor(double seconds) { return size_t(seconds * kSampleRate + 0.5); }

}  // namespace assets::sound
