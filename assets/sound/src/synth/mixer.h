#pragma once
// A mixing desk: each part plays into its own channel strip, which sets its level, its
// sends to the shared reverb and echo, and an optional gain over time (side-chain pumping,
// fades). Finish() returns the mastered mix.
#include <functional>
#include <utility>
#include <vector>

#include "synth/buffer.h"
#include "synth/effects.h"
#include "synth/voice.h"

namespace assets::sound {

struct Channel {
  Channel(float gain = 1.0f, float reverb = 0.0f, float delay = 0.0f,
          std::function<float(double seconds)> gain_over_time = {})
      : gain(gain), reverb(reverb), delay(delay), gain_over_time(std::move(gain_over_time)) {}
  float gain;
  float reverb;  // send to the shared room
  float delay;   // send to the shared echo
  std::function<float(double seconds)> gain_over_time;  // empty = constant
};

struct MasterParams {
  ReverbParams reverb{};
  float reverb_return = 1.0f;
  DelayParams delay{};
  float delay_return = 1.0f;
  float peak = 0.8f;   // final peak, linear
  float drive = 1.4f;  // how hard the mix is pushed into the soft knee
};

class Mixer {
 public:
  Mixer(double seconds, int channels, bool loops);

  // `name` labels the part in the levels report.
  void Add(const char* name, const Instrument& instrument, const std::vector<Note>& notes, const Channel& channel);
  // `title` heads the levels report.
  Buffer Finish(const char* title, const MasterParams& params);

  // While on, Finish() prints each part's level relative to the finished mix, for balancing.
  static void SetLevelsReport(bool on);

 private:
  struct PartLevel {
    const char* name;
    double rms;
    double presence;
  };
  Buffer master_, reverb_send_, delay_send_, part_;
  std::vector<PartLevel> levels_;
};

// Side-chain pumping: a gain that dips by `depth` on every beat and recovers over `recovery`
// seconds, as if a compressor listened to a four-on-the-floor kick.
std::function<float(double)> PumpOnBeats(double beat_seconds, float depth, double recovery);

}  // namespace assets::sound
