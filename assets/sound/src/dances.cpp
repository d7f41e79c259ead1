#include "dances.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

namespace assets::sound {
namespace {

constexpr double kBeat = 0.5;  // seconds at 120 beats a minute

// Rotations are degrees counter-clockwise about each part's joint. Arms and legs hang down
// at rest (the arms a little outwards), so a positive angle swings a hand or foot towards
// +x: outwards for the right ("sag") side, inwards for the left ("sol") side. About 67°
// holds an arm level with the shoulder. The big head draws in front of the arms, so a
// raised arm stays out to the side (up to about 110°) where the hand can be seen.
using Values = std::vector<std::vector<double>>;

double Round(double x) { return std::round(x * 1000.0) / 1000.0; }

// Keys every `step` seconds through `values`, closing the loop with the first value again.
ClipTrack Cycle(std::string path, std::string property, std::string interp, double step, const Values& values) {
  ClipTrack track{std::move(path), std::move(property), std::move(interp), {}};
  for (size_t i = 0; i < values.size(); ++i) track.keys.push_back({Round(step * double(i)), values[i]});
  track.keys.push_back({Round(step * double(values.size())), values.front()});
  return track;
}

// Angles (one number per key) every `step` seconds.
ClipTrack Turn(std::string path, std::string interp, double step, const std::vector<double>& degrees) {
  Values values;
  for (double d : degrees) values.push_back({d});
  return Cycle(std::move(path), "rotation", std::move(interp), step, values);
}

// A robot's moves: each pose is held, then snaps to the next in `snap` seconds, arriving
// exactly on the next step.
ClipTrack Snap(std::string path, std::string property, double step, double snap, const Values& poses) {
  ClipTrack track{std::move(path), std::move(property), "linear", {}};
  for (size_t i = 0; i < poses.size(); ++i) {
    track.keys.push_back({Round(step * double(i)), poses[i]});
    track.keys.push_back({Round(step * double(i + 1) - snap), poses[i]});
  }
  track.keys.push_back({Round(step * double(poses.size())), poses.front()});
  return track;
}

ClipTrack SnapTurn(std::string path, double step, double snap, const std::vector<double>& degrees) {
  Values poses;
  for (double d : degrees) poses.push_back({d});
  return Snap(std::move(path), "rotation", step, snap, poses);
}

// Repeats each track's pattern until it spans the whole clip, so a short motif (a bob on
// every beat) can sit beside a long one (a wave across two bars).
Clip MakeClip(std::string name, double length, std::vector<ClipTrack> tracks) {
  for (ClipTrack& track : tracks) {
    const double period = track.keys.back().t;
    const int repeats = int(std::lround(length / period));
    if (period <= 0.0 || std::fabs(repeats * period - length) > 1e-9) {
      std::fprintf(stderr, "zandrimo-sound: %s/%s does not divide the clip\n", name.c_str(), track.path.c_str());
      std::abort();
    }
    const std::vector<Key> pattern(track.keys.begin(), track.keys.end() - 1);
    track.keys.clear();
    for (int r = 0; r < repeats; ++r)
      for (const Key& key : pattern) track.keys.push_back({Round(key.t + r * period), key.v});
    track.keys.push_back({Round(length), pattern.front().v});
  }
  return Clip{std::move(name), length, std::move(tracks)};
}

// A gentle breathing bounce for the home screen.
Clip Idle() {
  return MakeClip("Idle", 4.0,
              {Cycle("", "position", "smooth", 1.0, {{0, 0}, {0, -0.08}, {0, 0}, {0, -0.08}}),
               Cycle("", "scale", "smooth", 1.0, {{1, 1}, {1.015, 0.985}, {1, 1}, {1.015, 0.985}}),
               Turn("kafa", "smooth", 1.0, {0, 3, 0, -3}),
               Turn("sol-kol", "smooth", 1.0, {-4, 2, -4, 2}),
               Turn("sag-kol", "smooth", 1.0, {4, -2, 4, -2})});
}

// Waving: the right arm waves beside the head for four beats, then the left one.
Clip Wave() {
  const std::vector<double> right{100, 60, 100, 60, 100, 60, 100, 60, 40, 10, 5, 5, 5, 5, 10, 40};
  std::vector<double> left;
  for (size_t i = 0; i < right.size(); ++i) left.push_back(-right[(i + 8) % right.size()]);
  return MakeClip("Dance1", 4.0,
              {Turn("sag-kol", "smooth", kBeat / 2, right),
               Turn("sol-kol", "smooth", kBeat / 2, left),
               Turn("kafa", "smooth", kBeat, {-9, -4, -9, -4, 9, 4, 9, 4}),
               Turn("", "smooth", 2.0, {-3, 3}),
               Cycle("", "position", "smooth", kBeat / 2, {{0, -0.12}, {0, 0.03}}),
               Turn("govde", "smooth", kBeat, {-3, -1, -3, -1, 3, 1, 3, 1}),
               Turn("sol-bacak", "smooth", kBeat, {0, -6, 0, -6, 0, 0, 0, 0}),
               Turn("sag-bacak", "smooth", kBeat, {0, 0, 0, 0, 0, 6, 0, 6})});
}

// Swaying from side to side with both arms held out, swinging with the body.
Clip Sway() {
  return MakeClip("Dance2", 4.0,
              {Cycle("", "position", "smooth", kBeat,
                     {{-0.35, 0}, {0, -0.16}, {0.35, 0}, {0, -0.16}, {-0.35, 0}, {0, -0.16}, {0.35, 0}, {0, -0.16}}),
               Turn("", "smooth", 2 * kBeat, {6, -6, 6, -6}),
               Turn("sol-kol", "smooth", 2 * kBeat, {-80, -115, -80, -115}),
               Turn("sag-kol", "smooth", 2 * kBeat, {115, 80, 115, 80}),
               Turn("kafa", "smooth", 2 * kBeat, {-9, 9, -9, 9}),
               Turn("kalca", "smooth", 2 * kBeat, {-5, 5, -5, 5}),
               Turn("sol-bacak", "smooth", 2 * kBeat, {5, -5, 5, -5}),
               Turn("sag-bacak", "smooth", 2 * kBeat, {5, -5, 5, -5})});
}

// Jumping on every beat with flapping arms and kicking legs; while it is carried around it
// reads as a happy wriggle.
Clip Jump() {
  return MakeClip("Dance3", 2.0,
              {Cycle("", "position", "smooth", kBeat / 2,
                     {{0, -0.1}, {-0.1, 0.65}, {0, -0.1}, {0.1, 0.65}, {0, -0.1}, {-0.1, 0.65}, {0, -0.1}, {0.1, 0.65}}),
               Cycle("", "scale", "smooth", kBeat / 2, {{1.07, 0.93}, {0.96, 1.04}}),
               Turn("", "smooth", kBeat / 2, {0, 5, 0, -5}),
               Turn("sol-kol", "smooth", kBeat / 2, {-30, -100}),
               Turn("sag-kol", "smooth", kBeat / 2, {30, 100}),
               Turn("sol-bacak", "smooth", kBeat / 2, {0, -30, 0, -10}),
               Turn("sag-bacak", "smooth", kBeat / 2, {0, 10, 0, 30}),
               Turn("kafa", "smooth", kBeat / 2, {0, 10, 0, -10})});
}

// The twist: hips one way, shoulders and arms the other, bobbing on every beat.
Clip Twist() {
  return MakeClip("Dance4", 2.0,
              {Turn("kalca", "smooth", kBeat, {10, -10, 10, -10}),
               Turn("govde", "smooth", kBeat, {-5, 5, -5, 5}),
               Turn("", "smooth", kBeat, {4, -4, 4, -4}),
               Turn("sol-kol", "smooth", kBeat, {-55, 10, -55, 10}),
               Turn("sag-kol", "smooth", kBeat, {-10, 55, -10, 55}),
               Turn("sol-bacak", "smooth", kBeat, {-12, 12, -12, 12}),
               Turn("sag-bacak", "smooth", kBeat, {-12, 12, -12, 12}),
               Turn("kafa", "smooth", kBeat, {-8, 8, -8, 8}),
               Cycle("", "position", "smooth", kBeat / 2, {{0, -0.2}, {0, 0}}),
               Cycle("", "scale", "smooth", kBeat / 2, {{0.94, 1.0}, {1.0, 1.0}})});
}

// The robot: stiff poses that snap into place on every beat.
Clip Robot() {
  constexpr double kSnap = 0.12;
  return MakeClip("Dance5", 4.0,
              {SnapTurn("sol-kol", kBeat, kSnap, {-67, -67, 0, -67, -110, -25, -67, 0}),
               SnapTurn("sag-kol", kBeat, kSnap, {0, 67, 67, 67, 25, 110, 67, 0}),
               SnapTurn("kafa", kBeat, kSnap, {0, 15, 0, -15, 0, 15, 0, -15}),
               SnapTurn("govde", kBeat, kSnap, {0, 3, 0, -3, 0, 3, 0, -3}),
               SnapTurn("sol-bacak", kBeat, kSnap, {0, -10, 0, -10, 0, -10, 0, -10}),
               SnapTurn("sag-bacak", kBeat, kSnap, {10, 0, 10, 0, 10, 0, 10, 0}),
               Snap("", "position", kBeat, kSnap,
                    {{0, 0}, {0.15, 0.05}, {0.15, 0}, {0, 0.05}, {0, 0}, {-0.15, 0.05}, {-0.15, 0}, {0, 0.05}})});
}

// One track per block and one key per line, so a clip reads (and diffs) easily.
std::string ToJson(const Clip& clip) {
  std::string out = "{\"length\": " + nlohmann::json(clip.length).dump() + ",\n \"tracks\": [";
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const ClipTrack& track = clip.tracks[i];
    nlohmann::ordered_json head{{"path", track.path}, {"property", track.property}, {"interp", track.interp}};
    std::string fields = head.dump();
    fields.pop_back();  // reopen the object to append the keys
    out += std::string(i == 0 ? "\n  " : ",\n  ") + fields + ", \"keys\": [";
    for (size_t k = 0; k < track.keys.size(); ++k) {
      const nlohmann::ordered_json key{{"t", track.keys[k].t}, {"v", track.keys[k].v}};
      out += std::string(k == 0 ? "\n    " : ",\n    ") + key.dump();
    }
    out += "]}";
  }
  return out + "]}\n";
}

}  // namespace

std::vector<Clip> DanceClips() { return {Idle(), Wave(), Sway(), Jump(), Twist(), Robot()}; }

std::string WriteDances(const std::filesystem::path& dir) {
  for (const Clip& clip : DanceClips()) {
    const std::filesystem::path path = dir / (clip.name + ".json");
    std::ofstream out(path);
    out << ToJson(clip);
    if (!out) return "cannot write " + path.string();
  }
  return {};
}

}  // namespace assets::sound
