// zandrimo-sound-check DIR: decodes the sounds and songs in DIR/Audio and reads the clips in
// DIR/Animation, prints their figures, and checks what the game relies on: lengths, levels
// without clipping, seamless loop points, the size budget, and the dance clips' rules.
// Ends with "N passed, N failed" and a non-zero status on any failure.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "synth/loudness.h"

namespace fs = std::filesystem;

namespace {

// Runs a table of rules over the audio files and a fixed list of names over the clip files,
// turning each requirement into a call to Expect, whose shared tally main prints and converts into
// the exit status. CheckSound decodes a whole file into memory, measures level and length, and
// goes on to loudness, bar and seam checks for tracks that loop. CheckClip parses a clip and folds
// what it finds in the tracks and keys into a few flags, reported once per clip. A failed check
// does not stop the run, but a file that cannot be decoded or parsed skips its remaining checks.
constexpr int kSampleRate = 44100;
constexpr double kPeakLimit = 0.891;    // -1 dBFS
constexpr double kSizeBudget = 3.0e6;   // bytes, every file written together
constexpr double kBarAt120 = 2.0;       // seconds

int passed = 0, failed = 0;

// Prints only failures, so `what` is worded as the requirement that should have held.
void Expect(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("  FAIL %s\n", what.c_str());
  }
}

// Converts an amplitude ratio, not a power, to decibels: 0.1 gives -20. Silence gets a finite -200
// because log10(0) is minus infinity.
double Db(double x) { return x > 0.0 ? 20.0 * std::log10(x) : -200.0; }

struct Audio {
  int channels = 0;
  long rate = 0;
  std::vector<std::vector<float>> samples;  // per channel
  // Channel 0 stands for all of them, as Decode appends the same number of frames to each channel.
  size_t frames() const { return samples.empty() ? 0 : samples[0].size(); }
  double seconds() const { return rate > 0 ? double(frames()) / double(rate) : 0.0; }
};

// Returns false if the file cannot be opened or any read reports an error; `audio` may then hold a
// partial result.
bool Decode(const fs::path& path, Audio& audio) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return false;
  const vorbis_info* info = ov_info(&file, -1);
  audio.channels = info->channels;
  audio.rate = info->rate;
  audio.samples.assign(size_t(info->channels), {});
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // 4096 is the most frames to return, and a call may give fewer. Zero means the end of the
    // stream; a negative value is an error, including a gap in the data, so a damaged file fails
    // instead of being measured with a piece missing.
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames < 0) {
      ov_clear(&file);
      return false;
    }
    if (frames == 0) break;
    // `pcm` points into the decoder's own buffers, which the next read may reuse, so the frames
    // are copied out now.
    for (int c = 0; c < audio.channels; ++c) audio.samples[size_t(c)].insert(audio.samples[size_t(c)].end(), pcm[c], pcm[c] + frames);
  }
  ov_clear(&file);
  return true;
}

double Peak(const Audio& audio) {
  double peak = 0.0;
  for (const auto& channel : audio.samples)
    for (float s : channel) peak = std::max(peak, double(std::fabs(s)));
  return peak;
}

// RMS over frames [first, first + count), wrapping round the end.
double Rms(const Audio& audio, long first, size_t count) {
  double sum = 0.0;
  const long n = long(audio.frames());
  for (const auto& channel : audio.samples)
    for (size_t i = 0; i < count; ++i) {
      // C++ keeps the sign of the dividend in %, hence the added n and second %. With n = 100000,
      // frame -2205 becomes 97795, near the end of the file.
      const float s = channel[size_t(((first + long(i)) % n + n) % n)];
      sum += double(s) * s;
    }
  return std::sqrt(sum / double(count * audio.samples.size()));
}

// Takes the vector by value because nth_element reorders it. For 60 values and a fraction of 0.5,
// k is 30, the upper of the two middle values; the min keeps a fraction of 1 inside the array.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  const size_t k = std::min(values.size() - 1, size_t(fraction * double(values.size())));
  std::nth_element(values.begin(), values.begin() + long(k), values.end());
  return values[k];
}

struct Seam {
  double jump = 0.0;       // sample step across the loop point, worst channel
  double usual_step = 0.0; // the 99.9th percentile of sample steps inside the file
  double click = 0.0;      // high-frequency energy in the 5 ms round the loop point
  double usual_click = 0.0;// the 99th percentile of that energy over the file
  double level = 0.0;      // RMS of the 100 ms round the loop point / the file's RMS
};

// High-frequency energy (RMS of the second difference) of a window centred on `centre`.
double ClickEnergy(const std::vector<float>& x, long centre, long half) {
  const long n = long(x.size());
  double sum = 0.0;
  for (long i = centre - half; i < centre + half; ++i) {
    const auto at = [&](long j) { return double(x[size_t((j % n + n) % n)]); };
    // The second difference is zero on a straight ramp and large at a sudden corner. One step of
    // 0.5 between flat levels gives 0.5 and then -0.5, which over a 220-sample window comes to
    // about 0.048.
    const double d2 = at(i + 1) - 2.0 * at(i) + at(i - 1);
    sum += d2 * d2;
  }
  return std::sqrt(sum / double(2 * half));
}

// Compares the loop point with the file's own ordinary movement, so a bright, busy song is allowed
// a larger step than a soft one. Each figure but the level keeps its largest value over the
// channels.
Seam MeasureSeam(const Audio& audio) {
  Seam seam;
  const long n = long(audio.frames());
  // Integer division gives 110 samples, so each click window spans 220.
  const long half = kSampleRate / 400;  // 2.5 ms each side
  for (const auto& x : audio.samples) {
    // When the file loops, the last sample is followed directly by the first.
    seam.jump = std::max(seam.jump, double(std::fabs(x[0] - x[size_t(n - 1)])));
    std::vector<double> steps;
    steps.reserve(size_t(n));
    for (long i = 1; i < n; ++i) steps.push_back(std::fabs(x[size_t(i)] - x[size_t(i - 1)]));
    seam.usual_step = std::max(seam.usual_step, Percentile(steps, 0.999));
    std::vector<double> clicks;
    // Windows lie end to end and stay clear of both ends of the file, so the loop point does not
    // leak into the usual figure.
    for (long centre = half * 2; centre < n - half * 2; centre += half * 2) clicks.push_back(ClickEnergy(x, centre, half));
    seam.usual_click = std::max(seam.usual_click, Percentile(clicks, 0.99));
    // Centre 0 wraps round, covering the last 110 samples and the first 110.
    seam.click = std::max(seam.click, ClickEnergy(x, 0, half));
  }
  const size_t window = kSampleRate / 10;
  // Starts 2205 frames before the end and runs 2205 past the start. The floor of 1e-9 avoids
  // dividing by zero for a silent file.
  seam.level = Rms(audio, -long(window / 2), window) / std::max(1e-9, Rms(audio, 0, audio.frames()));
  return seam;
}

// High-frequency energy of the 0.9 s after the loop point over the median of the same after each
// bar line: above 1 the restart is marked (a crash, the end of a riser) and is heard every time.
double RestartMark(const Audio& audio, double bar_seconds) {
  const long n = long(audio.frames());
  // A window is centred `half` after its bar line, so it runs from the line to 0.9 s later.
  const long bar = long(bar_seconds * kSampleRate), half = long(0.45 * kSampleRate);
  std::vector<double> bars;
  double at_loop = 0.0;
  // Only complete bars count. The first bar, which is what plays after the loop point, is also
  // part of the median.
  for (long start = 0; start + bar <= n; start += bar) {
    double energy = 0.0;
    for (const auto& x : audio.samples) energy = std::max(energy, ClickEnergy(x, start + half, half));
    if (start == 0) at_loop = energy;
    bars.push_back(energy);
  }
  return bars.empty() ? 0.0 : at_loop / std::max(1e-9, Percentile(bars, 0.5));
}

struct SoundRule {
  std::string name;
  int channels;       // 0 = either
  double min_seconds, max_seconds;
  bool loops;
  double min_rms_db;  // loud enough
};

std::vector<SoundRule> SoundRules() {
  std::vector<SoundRule> rules;
  for (int i = 0; i < 10; ++i) rules.push_back({"Select" + std::to_string(i), 1, 0.15, 0.6, false, -30.0});
  rules.push_back({"Click", 1, 0.03, 0.3, false, -35.0});
  rules.push_back({"Coin", 1, 0.3, 2.0, false, -30.0});
  rules.push_back({"Unlock", 1, 0.5, 2.5, false, -30.0});
  rules.push_back({"Cheer", 1, 0.5, 2.0, false, -30.0});
  rules.push_back({"Whoosh", 1, 0.2, 1.0, false, -30.0});
  rules.push_back({"Surprise", 1, 0.5, 2.0, false, -30.0});
  for (int i = 0; i < 3; ++i) rules.push_back({"Dance" + std::to_string(i), 0, 45.0, 120.0, true, -22.0});
  rules.push_back({"Menu", 0, 30.0, 120.0, true, -26.0});
  return rules;
}

void CheckSound(const fs::path& dir, const SoundRule& rule) {
  const fs::path path = dir / "Audio" / (rule.name + ".ogg");
  Audio audio;
  if (!Decode(path, audio)) {
    Expect(false, path.string() + " decodes");
    return;
  }
  const double peak = Peak(audio);
  const double rms = Rms(audio, 0, audio.frames());
  std::printf("%-8s %d ch %5ld Hz %7.3f s  peak %6.2f dBFS  rms %6.2f dBFS", rule.name.c_str(), audio.channels,
              audio.rate, audio.seconds(), Db(peak), Db(rms));
  Seam seam;
  if (rule.loops) {
    seam = MeasureSeam(audio);
    std::printf("  seam step %.4f (usual %.4f)  click %.4f (usual %.4f)  level %.2f", seam.jump, seam.usual_step,
                seam.click, seam.usual_click, seam.level);
  }
  std::printf("\n");
  Expect(audio.rate == kSampleRate, rule.name + " is 44.1 kHz");
  Expect(rule.channels == 0 || audio.channels == rule.channels, rule.name + " has the right channel count");
  Expect(audio.seconds() >= rule.min_seconds && audio.seconds() <= rule.max_seconds,
         rule.name + " length within its range");
  Expect(peak < kPeakLimit, rule.name + " peak below -1 dBFS");
  Expect(Db(rms) >= rule.min_rms_db, rule.name + " loud enough");
  // The checks below concern looping music, so short effects end here.
  if (!rule.loops) return;
  // Every song at one loudness, so none is louder than another in the game, and under the
  // true-peak ceiling.
  std::vector<const float*> channels;
  // These pointers borrow from `audio.samples`, which must not change while they are in use.
  for (const auto& c : audio.samples) channels.push_back(c.data());
  const double lufs = assets::sound::IntegratedLufs(channels, audio.frames(), double(audio.rate), true);
  const double true_peak = Db(assets::sound::TruePeak(channels, audio.frames()));
  std::printf("         loudness %.1f LUFS, true peak %.1f dBTP\n", lufs, true_peak);
  Expect(std::fabs(lufs - assets::sound::kSongLufs) <= 0.5, rule.name + " at the songs' loudness");
  Expect(true_peak <= assets::sound::kSongTruePeakDb, rule.name + " true peak under the ceiling");
  // Menu is exempt from the bar and restart checks but still has to pass the seam checks below.
  if (rule.name != "Menu") {
    const double bars = audio.seconds() / kBarAt120;
    // Turns the distance from the nearest whole bar into samples and allows less than one. 64 s is
    // 32 bars and passes; 64.5 s is 32.25 bars, 22050 samples off, and fails.
    Expect(std::fabs(bars - std::round(bars)) * kBarAt120 * kSampleRate < 1.0, rule.name + " is whole bars at 120 BPM");
    const double mark = RestartMark(audio, kBarAt120);
    std::printf("         restart mark %.2f × the median bar\n", mark);
    Expect(mark <= 1.15, rule.name + " restarts on a plain bar line, not on a crash");
  }
  Expect(seam.jump <= seam.usual_step, rule.name + " has no step at the loop point");
  Expect(seam.click <= seam.usual_click * 1.5, rule.name + " has no click at the loop point");
  Expect(seam.level > 0.15, rule.name + " does not fall silent at the loop point");
}

// ---- dance clips --------------------------------------------------------------------------

struct Limit {
  double low, high;
};

void CheckClip(const fs::path& dir, const std::string& name) {
  const fs::path path = dir / "Animation" / (name + ".json");
  std::ifstream in(path);
  // With exceptions turned off, bad input comes back as a discarded value, which the next test
  // catches.
  const nlohmann::json clip = nlohmann::json::parse(in, nullptr, false);
  if (clip.is_discarded() || !clip.is_object()) {
    Expect(false, path.string() + " parses");
    return;
  }
  // Allowed angles in degrees, both ends included, for each part a track may name; the empty path
  // is the root. A part that dances.cpp starts to animate needs an entry here.
  static const std::map<std::string, Limit> kRotation{
      {"kafa", {-20, 20}},     {"govde", {-12, 12}},      {"kalca", {-12, 12}},     {"sol-kol", {-150, 150}},
      {"sag-kol", {-150, 150}}, {"sol-bacak", {-35, 35}}, {"sag-bacak", {-35, 35}}, {"", {-15, 15}}};
  const double length = clip.value("length", 0.0);
  // A beat is 0.5 s, so a 4 s clip has 8 beats, while 2.25 s gives 4.5 and fails.
  const double beats = length / 0.5;
  Expect(length >= 2.0 && length <= 4.0 && std::fabs(beats - std::round(beats)) < 1e-9,
         name + " lasts 2 to 4 s in whole beats");
  // value() returns a copy, and binding it to a const reference keeps that copy alive to the end
  // of the function.
  const auto& tracks = clip.value("tracks", nlohmann::json::array());
  Expect(!tracks.empty(), name + " has tracks");
  std::set<std::string> seen;
  bool sorted = true, closed = true, known = true, in_range = true, shaped = true;
  for (const auto& track : tracks) {
    const std::string part = track.value("path", "?");
    const std::string property = track.value("property", "?");
    const std::string interp = track.value("interp", "?");
    const auto& keys = track.value("keys", nlohmann::json::array());
    // Position may be animated on the root alone; the other parts can only turn or scale.
    known = known && kRotation.count(part) && (interp == "linear" || interp == "smooth") &&
            (property == "rotation" || property == "scale" || (property == "position" && part.empty()));
    // insert reports false for a pair already seen, so a second track for the same part and
    // property fails.
    Expect(seen.insert(part + "." + property).second, name + " animates " + part + "." + property + " once");
    const size_t width = property == "rotation" ? 1 : 2;
    if (keys.empty()) {
      shaped = false;
      continue;
    }
    // Starting at -1 lets a first key at 0 pass, while a key without a time also reads as -1 and
    // breaks the order.
    double last_t = -1.0;
    for (const auto& key : keys) {
      const double t = key.value("t", -1.0);
      const auto& v = key.value("v", nlohmann::json::array());
      shaped = shaped && v.size() == width;
      sorted = sorted && t > last_t;
      last_t = t;
      // Must come before the limits below, which index v[0] and v[1].
      if (v.size() != width) continue;
      if (property == "rotation") {
        // The count guards at(), which throws for an unknown part. Such a clip fails through
        // `known` in any case.
        const Limit limit = kRotation.count(part) ? kRotation.at(part) : Limit{0, 0};
        in_range = in_range && v[0].get<double>() >= limit.low && v[0].get<double>() <= limit.high;
      } else if (property == "scale") {
        in_range = in_range && v[0].get<double>() > 0.8 && v[0].get<double>() < 1.2 && v[1].get<double>() > 0.8 &&
                   v[1].get<double>() < 1.2;
      } else {
        // The root's offset is limited by its distance from rest, not per axis: (0.1, 0.65) is
        // about 0.66 away.
        in_range = in_range && std::hypot(v[0].get<double>(), v[1].get<double>()) <= 1.0;
      }
    }
    // Times may differ from the clip length by rounding error, but the first and last values must
    // be equal, or the pose would jump on each repeat.
    closed = closed && keys.front().value("t", -1.0) == 0.0 && std::fabs(keys.back().value("t", -1.0) - length) < 1e-9 &&
             keys.front()["v"] == keys.back()["v"];
  }
  Expect(known, name + " animates only the body's layers and the root, with known properties");
  Expect(shaped, name + " keys have the right number of values");
  Expect(sorted, name + " keys are in time order");
  Expect(closed, name + " loops: keys from 0 to the length, ending where they start");
  Expect(in_range, name + " keeps rotations, scales and offsets within the body's limits");
  std::printf("%-8s %.1f s, %zu tracks\n", name.c_str(), length, tracks.size());
}

// Counts every regular file directly inside the two folders, whether or not a rule names it. A
// folder that cannot be opened adds nothing, because the error code replaces the exception.
double TotalBytes(const fs::path& dir) {
  double bytes = 0.0;
  for (const char* sub : {"Audio", "Animation"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / sub, ec))
      if (entry.is_regular_file()) bytes += double(entry.file_size());
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zandrimo-sound-check RESOURCES_DIR\n");
    // Status 2 marks wrong usage, distinct from 1 for failed checks.
    return 2;
  }
  const fs::path dir = argv[1];
  for (const SoundRule& rule : SoundRules()) CheckSound(dir, rule);
  for (const char* clip : {"Idle", "Dance1", "Dance2", "Dance3", "Dance4", "Dance5"}) CheckClip(dir, clip);
  const double bytes = TotalBytes(dir);
  std::printf("total    %.0f bytes (%.2f MB)\n", bytes, bytes / 1e6);
  // Must precede the summary so that its result is included in the tally.
  Expect(bytes <= kSizeBudget, "everything together fits in 3 MB");
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
