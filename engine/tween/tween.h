#pragma once
// Tweens: a value driven from its current state to an end value over a duration, through a
// getter and a setter, bound to a target object. When the target dies the tween ends silently.
//
//   Tween t = DOScale(button->transform(), {1.05f, 1.05f, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete(fn);
//   if (t.IsActive()) t.Kill();            // stop where it is, no callback
//   Tweens::DelayedCall(0.35f, fn, true);  // counts unscaled time
//
// Everything advances once a frame, after Update (Tweens::Step), on the main thread;
// completion callbacks run in creation order and may start or kill tweens freely.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace zn {

enum class LoopType { Restart, Yoyo };
// Fast takes the shortest way to the end angles; FastBeyond360 turns by exactly the difference,
// so 0 -> -360 is one full clockwise turn.
enum class RotateMode { Fast, FastBeyond360 };

namespace tween_detail {

// The engine's side of a tween; the typed part reads the start value and writes values.
class Core {
 public:
  virtual ~Core() = default;
  virtual void Begin() {}
  virtual void Apply(float /*k*/) {}
  virtual void ApplyStart() {}
  virtual void ApplyEnd() {}

  Ref<Object> target;
  bool bound = true;  // false for delayed calls, which have no target
  float duration = 0;
  float delay_left = 0;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: forever
  LoopType loop_type = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  std::function<void()> on_complete;

  bool started = false;
  bool done = false;
  double elapsed = 0;
};

inline float Lerp(float a, float b, float k) { return a + (b - a) * k; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
inline Color Lerp(Color a, Color b, float k) {
  return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
}

template <class T>
class ValueCore : public Core {
 public:
  std::function<T()> get;
  std::function<void(T)> set;
  std::function<T(T start, T goal)> resolve_end;  // optional: the end from the start (rotation modes)
  T goal{};

  void Begin() override {
    start_ = get();
    end_ = resolve_end ? resolve_end(start_, goal) : goal;
  }
  void Apply(float k) override { set(Lerp(start_, end_, k)); }
  void ApplyStart() override { set(start_); }
  void ApplyEnd() override { set(end_); }

 private:
  T start_{}, end_{};
};

}  // namespace tween_detail

// A handle on a tween. Cheap to copy, safe to keep after the tween ended (it then reads as
// inactive and every call on it does nothing).
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;   // not yet completed nor killed
  bool IsPlaying() const;  // active and not paused (a delay counts as playing)
  // Stops the tween where it is; with complete, jumps to the end value and runs OnComplete.
  void Kill(bool complete = false);
  void Pause();
  void Play();

  Tween& SetEase(Ease ease);
  Tween& SetEase(std::string_view name) { return SetEase(EaseFromName(name)); }
  // loops: how many times to play (1 = once), -1 forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> fn);
  Tween& SetDelay(float seconds);
  Tween& SetUpdate(bool unscaled);
  Tween& SetSnapping(bool) { return *this; }  // values stay fractional

 private:
  friend class Tweens;
  explicit Tween(std::weak_ptr<tween_detail::Core> core) : core_(std::move(core)) {}
  std::shared_ptr<tween_detail::Core> Live() const;
  std::weak_ptr<tween_detail::Core> core_;
};

class Tweens {
 public:
  // Tweens the value behind getter/setter to `end`; the start value is read on the first update.
  // The getter and setter are only called while `target` is alive. T: float, Vec2, Vec3, Color.
  template <class T>
  static Tween To(Ref<Object> target, std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    auto core = std::make_shared<tween_detail::ValueCore<T>>();
    core->get = std::move(getter);
    core->set = std::move(setter);
    core->goal = end;
    return Add(std::move(core), std::move(target), duration);
  }
  // As To, with the end computed from the start value when the tween starts.
  template <class T>
  static Tween ToResolved(Ref<Object> target, std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T goal,
                          std::function<T(T, T)> resolve_end, float duration) {
    auto core = std::make_shared<tween_detail::ValueCore<T>>();
    core->get = std::move(getter);
    core->set = std::move(setter);
    core->goal = goal;
    core->resolve_end = std::move(resolve_end);
    return Add(std::move(core), std::move(target), duration);
  }

  // Calls fn after `delay` seconds of game time (or of unscaled time).
  static Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled = false);

  static void KillAll(bool complete = false);
  static int ActiveCount();

  // Advances every tween by the scaled and the unscaled frame time (the frame does this after Update).
  static void Step(float dt, float unscaled_dt);
  // Forgets every tween without callbacks (a new process).
  static void Reset();

 private:
  static Tween Add(std::shared_ptr<tween_detail::Core> core, Ref<Object> target, float duration);
};

// Transform shortcuts; the target is the transform's object.
Tween DOScale(Transform& transform, Vec3 end, float duration);
Tween DOLocalRotate(Transform& transform, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalMove(Transform& transform, Vec3 end, float duration);
Tween DOMove(Transform& transform, Vec3 end, float duration);

}  // namespace zn
