#include "synth/mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "synth/loudness.h"

namespace assets::sound {

Mixer::Mixer(double seconds, int channels, bool loops)
    : master_(FramesFor(seconds), channels, loops),
      reverb_send_(FramesFor(seconds), channels, loops),
      delay_send_(FramesFor(seconds), channels, loops),
      part_(FramesFor(seconds), channels, loops) {}

namespace {

std::atomic<bool> levels_report{false};

// RMS above 300 Hz: closer to how loud a part seems than its plain RMS, which the kick
// and bass dominate.
double PresenceRms(const Buffer& buffer) {
  double sum = 0.0;
  for (int c = 0; c < buffer.channels(); ++c) {
    // A fresh filter per channel keeps the end of one side from ringing into the start of the
    // next.
    Filter high(300.0, 0.7);
    const float* samples = buffer.data(c);
    for (size_t i = 0; i < buffer.frames(); ++i) {
      const double x = high.High(samples[i]);
      sum += x * x;
    }
  }
  return std::sqrt(sum / double(buffer.frames() * size_t(buffer.channels())));
}

// The floor makes silence read -180 dB instead of minus infinity.
double Db(double ratio) { return 20.0 * std::log10(std::max(1e-9, ratio)); }

}  // namespace

void Mixer::SetLevelsReport(bool on) { levels_report = on; }

void Mixer::Add(const char* name, const Instrument& instrument, const std::vector<Note>& notes,
                const Channel& channel) {
  part_.Clear();
  for (const Note& note : notes) instrument.Play(part_, note);
  if (channel.gain_over_time) {
    for (int c = 0; c < part_.channels(); ++c) {
      float* samples = part_.data(c);
      // Time runs from the start of the buffer, not of a note, and restarts for each channel, so
      // the function must depend on t alone.
      for (size_t i = 0; i < part_.frames(); ++i) samples[i] *= channel.gain_over_time(double(i) / kSampleRate);
    }
  }
  // Only the name's pointer is kept, so the text must live until Finish.
  if (levels_report) levels_.push_back({name, part_.Rms() * channel.gain, PresenceRms(part_) * channel.gain});
  master_.Mix(part_, channel.gain);
  // Sends scale with the channel gain, so changing a part's level keeps its balance of dry and
  // wet.
  if (channel.reverb > 0.0f) reverb_send_.Mix(part_, channel.gain * channel.reverb);
  if (channel.delay > 0.0f) delay_send_.Mix(part_, channel.gain * channel.delay);
}

namespace {

// Every song at one loudness, its true peak under the ceiling with room for the encoder's
// overshoot: the menu loop and the dances sound equally loud and none clips.
void ToSongLoudness(Buffer& song) {
  auto channels = [&] {
    std::vector<const float*> c;
    for (int i = 0; i < song.channels(); ++i) c.push_back(song.data(i));
    return c;
  };
  const double lufs = IntegratedLufs(channels(), song.frames(), kSampleRate, song.loops());
  if (lufs <= -70) return;
  song.Scale(float(std::pow(10.0, (kSongLufs - lufs) / 20)));
  const double ceiling = std::pow(10.0, (kSongTruePeakDb - 0.5) / 20);
  for (int pass = 0; pass < 3 && TruePeak(channels(), song.frames()) > ceiling; ++pass)
    LimitPeaks(song, float(ceiling * 0.97), 0.004, 0.12);
}

}  // namespace

Buffer Mixer::Finish(const char* title, const MasterParams& params) {
  Reverb reverb(params.reverb);
  PingPongDelay delay(params.delay);
  // The echoes go through the room too, so they sit in the same space as the dry parts.
  Buffer echoes(master_.frames(), master_.channels(), master_.loops());
  ApplyEffect(delay, delay_send_, echoes, 1.0f);
  master_.Mix(echoes, params.delay_return);
  reverb_send_.Mix(echoes, 0.3f * params.delay_return);
  ApplyEffect(reverb, reverb_send_, master_, params.reverb_return);
  if (!levels_report) {
    MasterFinish(master_, params.peak, params.drive);
    ToSongLoudness(master_);
    return std::move(master_);
  }
  // Each part against the whole mix before mastering, in dB.
  const double mix_rms = master_.Rms();
  const double mix_presence = PresenceRms(master_);
  const double crest = Db(master_.Peak() / mix_rms);
  MasterFinish(master_, params.peak, params.drive);
  ToSongLoudness(master_);
  char line[160];
  std::snprintf(line, sizeof line, "%s: crest %.1f dB before mastering, %.1f dB after\n", title, crest,
                Db(master_.Peak() / master_.Rms()));
  std::string report = line;
  for (const PartLevel& level : levels_) {
    std::snprintf(line, sizeof line, "  %-12s rms %6.1f dB  above 300 Hz %6.1f dB\n", level.name,
                  Db(level.rms / mix_rms), Db(level.presence / mix_presence));
    report += line;
  }
  std::fputs(report.c_str(), stdout);
  return std::move(master_);
}

std::function<float(double)> PumpOnBeats(double beat_seconds, float depth, double recovery) {
  return [=](double t) {
    // A quick dip (a few milliseconds, so sustained notes do not click), then the recovery.
    constexpr double kAttack = 0.006;
    const double since_beat = std::fmod(t, beat_seconds);
    // With depth 0.6 and recovery 0.2, the gain is 0.4 at 6 ms after the beat, 0.7 at 106 ms and
    // 1.0 from 206 ms. The recovery must end before the next beat, or the gain jumps there.
    const double dip = since_beat < kAttack ? Smoothstep(since_beat / kAttack)
                                            : 1.0 - Smoothstep((since_beat - kAttack) / recovery);
    return float(1.0 - depth * dip);
  };
}

}  // namespace assets::sound
