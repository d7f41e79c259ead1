/*
 * Parses JSON clips into keyframe tracks and poses object hierarchies from them on every Step.
 * LoadController reads a clip through FromJson and caches it by path; SetController hands it to an
 * Animator and notes the clock as its start. Step then advances the clock, and each active
 * Animator wraps its elapsed time into the clip and samples it onto its transform and children.
 * Clock, animator list and cache sit in one process-wide state without locking, so the calls
 * belong on one thread.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"

namespace zn {
namespace {

struct AnimState {
  // A double, so small frame steps are not rounded away as the clock grows.
  double clock = 0;
  std::vector<Ref<Animator>> animators;  // registration order
  // std::less<> lets a string_view be looked up without building a std::string.
  std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> cache;
};

AnimState& S() {
  static AnimState s;
  return s;
}

// width is how many numbers of a key's "v" the property uses; an unknown name leaves both outputs
// untouched.
bool ParseProperty(const std::string& s, AnimatorController::Property& out, size_t& width) {
  using P = AnimatorController::Property;
  if (s == "position") {
    out = P::Position;
    width = 2;
  } else if (s == "rotation") {
    out = P::Rotation;
    width = 1;
  } else if (s == "scale") {
    out = P::Scale;
    width = 2;
  } else {
    return false;
  }
  return true;
}

// Reads one track; returns an empty string when fine, else what is wrong.
std::string ParseTrack(const nlohmann::json& j, float length, AnimatorController::Track& track) {
  if (!j.is_object()) return "a track is not an object";
  if (!j.contains("path") || !j["path"].is_string()) return "a track has no path";
  track.path = j["path"].get<std::string>();
  size_t width = 0;
  if (!j.contains("property") || !j["property"].is_string() ||
      !ParseProperty(j["property"].get<std::string>(), track.property, width))
    return "track '" + track.path + "' has an unknown property";
  std::string interp = j.value("interp", std::string("linear"));
  if (interp != "linear" && interp != "smooth") return "track '" + track.path + "' has an unknown interp";
  track.smooth = interp == "smooth";
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    return "track '" + track.path + "' has no keys";
  for (const auto& k : j["keys"]) {
    // Surplus numbers are accepted and ignored: a rotation key [30, 7] reads 30 and v[1] stays 0.
    if (!k.is_object() || !k.contains("t") || !k["t"].is_number() || !k.contains("v") || !k["v"].is_array() ||
        k["v"].size() < width)
      return "track '" + track.path + "' has a malformed key";
    AnimatorController::Key key;
    key.t = k["t"].get<float>();
    for (size_t i = 0; i < width; ++i) {
      if (!k["v"][i].is_number()) return "track '" + track.path + "' has a malformed key";
      key.v[i] = k["v"][i].get<float>();
    }
    // Evaluate's binary search needs this order. Equal times are allowed and make a jump, the
    // later key winning at that instant.
    if (!track.keys.empty() && key.t < track.keys.back().t) return "track '" + track.path + "' keys are not sorted";
    if (key.t < 0 || key.t > length + 1e-4f) return "track '" + track.path + "' has a key outside the clip";
    track.keys.push_back(key);
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------- AnimatorController

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, const std::string& name) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AnimatorController> {
    Log::Error("Animation '" + name + "': " + why);
    return nullptr;
  };
  if (!doc.is_object()) return fail("not a clip");
  // PlayPosition takes fmod by the length, which would give NaN for zero.
  if (!doc.contains("length") || !doc["length"].is_number() || doc["length"].get<float>() <= 0)
    return fail("no positive length");
  if (!doc.contains("tracks") || !doc["tracks"].is_array()) return fail("no tracks");
  auto c = std::make_shared<AnimatorController>();
  c->name_ = name;
  c->length_ = doc["length"].get<float>();
  for (const auto& j : doc["tracks"]) {
    Track track;
    // One bad track rejects the whole clip.
    if (std::string why = ParseTrack(j, c->length_, track); !why.empty()) return fail(why);
    c->tracks_.push_back(std::move(track));
  }
  return c;
}

// Needs at least one key, in time order, and holds the end values outside the keys. With keys 0 at
// t=0 and 10 at t=2, t=0.5 gives s=0.25: 2.5 linear, 1.5625 smooth.
Vec2 AnimatorController::Evaluate(const Track& track, float t) {
  const auto& keys = track.keys;
  if (t <= keys.front().t) return {keys.front().v[0], keys.front().v[1]};
  if (t >= keys.back().t) return {keys.back().v[0], keys.back().v[1]};
  // The early returns leave t strictly between the end keys, so next is neither begin nor end and
  // next - 1 exists.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.t; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.t - a.t;
  float s = span > 0 ? (t - a.t) / span : 1;
  if (track.smooth) s = s * s * (3 - 2 * s);
  return {a.v[0] + (b.v[0] - a.v[0]) * s, a.v[1] + (b.v[1] - a.v[1]) * s};
}

// Tracks apply in file order, so a later one overrides an earlier one on the same node and
// property. Components a clip does not drive, such as z, are kept.
void AnimatorController::Sample(float t, Transform& root, Vec3 root_base) const {
  for (const Track& track : tracks_) {
    // Looked up every time: a child moved elsewhere simply stops being animated.
    Transform* node = track.path.empty() ? &root : root.Find(track.path);
    if (!node) continue;
    Vec2 v = Evaluate(track, t);
    switch (track.property) {
      case Property::Position: {
        Vec3 p = node->localPosition();
        // Adding to the fixed base instead of p keeps offsets from piling up each frame: base (3,
        // 1) with v (0, 0.5) always gives (3, 1.5).
        if (node == &root && track.path.empty())
          node->SetLocalPosition({root_base.x + v.x, root_base.y + v.y, p.z});
        else
          node->SetLocalPosition({v.x, v.y, p.z});
        break;
      }
      case Property::Rotation: {
        Vec3 e = node->localEulerAngles();
        node->SetLocalEulerAngles({e.x, e.y, v.x});
        break;
      }
      case Property::Scale: {
        Vec3 s = node->localScale();
        node->SetLocalScale({v.x, v.y, s.z});
        break;
      }
    }
  }
}

// Callers with the same path share one controller. Failures are not cached, so the next call tries
// the file again.
std::shared_ptr<AnimatorController> LoadController(std::string_view path) {
  auto& cache = S().cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  nlohmann::json doc = Resources::LoadJson(path);  // logs a missing or unreadable file
  if (doc.is_discarded()) return nullptr;
  auto c = AnimatorController::FromJson(doc, std::string(path));
  if (c) cache.emplace(std::string(path), c);
  return c;
}

// ---------------------------------------------------------------- Animator

void Animator::Register() {
  // Awake and SetController both come here; a second entry would pose the animator twice per Step.
  if (registered_) return;
  registered_ = true;
  Animators::Add(this);
}

void Animator::Awake() { Register(); }

void Animator::OnDestroy() { controller_.reset(); }

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  start_clock_ = Animators::Clock();
  // Captured once only: recapturing mid-clip would take the offset pose as the new base, and the
  // object would drift with each assignment.
  if (controller_ && !has_base_ && gameObject()) {
    base_ = transform().localPosition();
    has_base_ = true;
  }
  Register();
}

// Clock 7.5, start 3 and length 2 give 0.5. A clock behind the start gives a negative remainder,
// wrapped up by one length: -0.5 becomes 1.5.
float Animator::PlayPosition() const {
  if (!controller_) return 0;
  double pos = std::fmod(Animators::Clock() - start_clock_, double(controller_->length()));
  return float(pos < 0 ? pos + controller_->length() : pos);
}

void Animator::Evaluate() {
  if (!controller_ || !gameObject()) return;
  controller_->Sample(PlayPosition(), transform(), base_);
}

// ---------------------------------------------------------------- Animators

double Animators::Clock() { return S().clock; }

void Animators::Add(Animator* animator) { S().animators.emplace_back(animator); }

void Animators::Step(float dt) {
  auto& s = S();
  s.clock += dt;
  bool expired = false;
  // An index stays valid if Add grows the vector meanwhile; dead entries are erased after the loop
  // so none is skipped.
  for (size_t i = 0; i < s.animators.size(); ++i) {
    Animator* a = s.animators[i].get();
    if (!a) {
      expired = true;
      continue;
    }
    // A disabled animator keeps its pose while the clock runs on, so it resumes in step with the
    // others, not where it stopped.
    if (a->isActiveAndEnabled()) a->Evaluate();
  }
  if (expired)
    s.animators.erase(std::remove_if(s.animators.begin(), s.animators.end(), [](const auto& r) { return !r; }),
                      s.animators.end());
}

void Animators::Reset() {
  auto& s = S();
  s.clock = 0;
  // Animators still holding a controller keep it alive after the cache is cleared.
  s.animators.clear();
  s.cache.clear();
}

// Dead entries linger until the next Step, so the list's size could be too high.
size_t Animators::Count() {
  size_t n = 0;
  for (const auto& r : S().animators)
    if (r) ++n;
  return n;
}

}  // namespace zn
