#pragma once
// Keyframed dances. A controller is one looping clip (Animation/DanceN.json):
//   {"length": 2.0, "tracks": [{"path": "kafa", "property": "rotation", "interp": "smooth",
//                               "keys": [{"t": 0.0, "v": [0]}, ...]}, ...]}
// path: a child's name ("" is the animated object itself); property: "position" (local x, y),
// "rotation" (degrees about z) or "scale" (x, y); interp: "linear" or "smooth" (smoothstep).
// Children get absolute values; the root's position is an offset from where the scene put it.
//
// Every Animator reads one shared clock, so characters given a controller in the same frame
// stay exactly in step whatever order they update in.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace zn {

class AnimatorController {
 public:
  enum class Property { Position, Rotation, Scale };
  struct Key {
    float t = 0;
    float v[2] = {0, 0};
  };
  struct Track {
    std::string path;
    Property property = Property::Position;
    bool smooth = false;
    std::vector<Key> keys;
  };

  // Parses a clip; on a malformed document logs an error naming `name` and returns nullptr.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& name);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const std::vector<Track>& tracks() const { return tracks_; }

  // Poses `root` at clip time t (seconds, already wrapped into [0, length]); the root position
  // is `root_base` plus the clip's offset.
  void Sample(float t, Transform& root, Vec3 root_base) const;
  // A track's value at time t (x, and y where the property has one).
  static Vec2 Evaluate(const Track& track, float t);

 private:
  std::string name_;
  float length_ = 0;
  std::vector<Track> tracks_;
};

// Loads (and caches) a controller by resource path; a missing or bad file gives nullptr and an
// error line.
std::shared_ptr<AnimatorController> LoadController(std::string_view path);

class Animator : public Component {
 public:
  // Assigning (even the same controller again) restarts it from its beginning.
  void SetController(std::shared_ptr<AnimatorController> controller);
  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  // Seconds into the clip at the shared clock's present time.
  float PlayPosition() const;
  // The root position the clip's offsets are added to (captured at the first assignment).
  Vec3 basePosition() const { return base_; }

  void Awake() override;
  void OnDestroy() override;

  // Poses the object at the shared clock (the animators step calls this).
  void Evaluate();

 private:
  void Register();
  std::shared_ptr<AnimatorController> controller_;
  double start_clock_ = 0;
  Vec3 base_{};
  bool has_base_ = false;
  bool registered_ = false;
};

class Animators {
 public:
  // The shared animation clock: seconds of scaled time since the last Reset.
  static double Clock();
  // Advances the clock by dt and poses every active animator (the frame does this after the tweens).
  static void Step(float dt);
  // Forgets the clock, the animators and the controller cache (a new process).
  static void Reset();
  static size_t Count();  // animators alive

 private:
  friend class Animator;
  static void Add(Animator* animator);
};

}  // namespace zn
