/*
 * Runs tweens from one registry that owns them, while Tween handles hold only weak references.
 * Step walks the list in creation order: a tween uses up its delay, reads its start value once,
 * then writes eased values until its loops are played. Ending a tween only flags it as done; Sweep
 * erases flagged entries later, so callbacks can kill or add tweens during the walk. The state is
 * one unlocked static registry, so calls must stay on one thread.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/time.h"

namespace zn {
namespace {

using tween_detail::Core;

struct Registry {
  std::vector<std::shared_ptr<Core>> tweens;  // creation order
  bool has_done = false;                      // something to sweep
  bool stepping = false;                      // no sweeping while Step walks the list
};

Registry& R() {
  static Registry r;
  return r;
}

bool TargetAlive(const Core& c) { return !c.bound || bool(c.target); }

// A yoyo that played an even number of times is back at its start.
bool EndsAtStart(const Core& c) { return c.loop_type == LoopType::Yoyo && c.loops > 0 && c.loops % 2 == 0; }

void MarkDone(Core& c) {
  c.done = true;
  R().has_done = true;
}

// Shared ending for natural completion and for Kill or KillAll with complete. A dead target ends
// the tween without writing a value or running the callback.
void Finish(const std::shared_ptr<Core>& c, bool run_callback) {
  if (c->done) return;
  if (!TargetAlive(*c)) {
    MarkDone(*c);
    return;
  }
  // A tween completed during its delay has not read its start yet, and Begin is also what computes
  // the end value.
  if (!c->started) {
    c->started = true;
    c->Begin();
  }
  // Flagged before the setter and callback run, so a Kill from inside them finds the tween done
  // and the callback cannot run twice.
  MarkDone(*c);
  if (EndsAtStart(*c))
    c->ApplyStart();
  else
    c->ApplyEnd();
  if (run_callback && c->on_complete) {
    auto fn = c->on_complete;  // the callback may drop the last reference to the tween
    fn();
  }
}

void Advance(const std::shared_ptr<Core>& c, double dt) {
  if (c->done || c->paused) return;
  if (c->delay_left > 0) {
    c->delay_left -= float(dt);
    if (c->delay_left > 0) return;
    // Time left over from the delay goes into the tween: a delay of 0.1 with dt 0.25 leaves 0.15
    // to play this frame.
    dt = -c->delay_left;
    c->delay_left = 0;
  }
  if (!TargetAlive(*c)) {
    MarkDone(*c);  // the target died: end without a callback
    return;
  }
  if (!c->started) {
    c->started = true;
    c->Begin();
  }
  c->elapsed += dt;
  double d = c->duration;
  // A zero duration finishes at once even when looping forever, which also keeps the divisions
  // below away from zero.
  if (d <= 0 || (c->loops > 0 && c->elapsed >= d * c->loops)) {
    Finish(c, true);
    return;
  }
  // Wrapping by two cycles rather than one keeps the yoyo direction: with d = 0.5, 1.3 becomes 0.3
  // and the cycle goes from 2 to 0, both forward.
  if (c->loops < 0 && c->elapsed >= 2 * d) c->elapsed = std::fmod(c->elapsed, 2 * d);  // keeps precision
  double cycles = std::floor(c->elapsed / d);
  float t = float((c->elapsed - cycles * d) / d);
  bool backward = c->loop_type == LoopType::Yoyo && std::fmod(cycles, 2.0) == 1.0;
  // With d = 0.5 and elapsed 0.8, cycle 1 is at t = 0.6, so a yoyo evaluates 0.4 and retraces the
  // same curve backwards.
  c->Apply(Evaluate(c->ease, backward ? 1 - t : t));
}

void Sweep() {
  auto& r = R();
  if (!r.has_done || r.stepping) return;
  r.tweens.erase(std::remove_if(r.tweens.begin(), r.tweens.end(), [](const auto& c) { return c->done; }),
                 r.tweens.end());
  r.has_done = false;
}

// Brings an angle into (-180, 180]: 270 becomes -90 and -180 becomes 180.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

// ---------------------------------------------------------------- Tween handle

std::shared_ptr<Core> Tween::Live() const {
  auto c = core_.lock();
  // A finished core can stay in the registry until the next sweep, so a successful lock alone
  // doesn't mean active.
  return c && !c->done ? c : nullptr;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  auto c = Live();
  return c && !c->paused;
}

void Tween::Kill(bool complete) {
  auto c = Live();
  if (!c) return;
  if (complete)
    Finish(c, true);
  else
    MarkDone(*c);
}

void Tween::Pause() {
  if (auto c = Live()) c->paused = true;
}

void Tween::Play() {
  if (auto c = Live()) c->paused = false;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto c = Live()) c->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = Live()) {
    // Zero loops count as one, and any negative number means forever.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loop_type = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto c = Live()) c->on_complete = std::move(fn);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto c = Live(); c && !c->started) c->delay_left = std::max(seconds, 0.f);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (auto c = Live()) c->unscaled = unscaled;
  return *this;
}

// ---------------------------------------------------------------- Tweens

Tween Tweens::Add(std::shared_ptr<Core> core, Ref<Object> target, float duration) {
  core->target = std::move(target);
  core->duration = std::max(duration, 0.f);
  R().tweens.push_back(core);
  return Tween(core);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
  auto core = std::make_shared<Core>();
  core->bound = false;
  // The wait is stored as the duration of a core with empty Apply methods, so completion fires the
  // callback. A zero delay still waits for the next Step.
  core->duration = std::max(delay, 0.f);
  core->unscaled = unscaled;
  core->on_complete = std::move(fn);
  R().tweens.push_back(core);
  return Tween(core);
}

void Tweens::Step(float dt, float unscaled_dt) {
  auto& list = R().tweens;
  // Tweens started by callbacks during this step begin on the next one.
  if (R().stepping) return;
  R().stepping = true;
  size_t n = list.size();
  // The second bound covers a callback that calls Reset and empties the list mid-walk.
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    // A copy, since a callback may reallocate the list or clear it while this tween is still
    // running.
    std::shared_ptr<Core> c = list[i];
    Advance(c, c->unscaled ? unscaled_dt : dt);
  }
  R().stepping = false;
  Sweep();
}

void Tweens::KillAll(bool complete) {
  auto all = R().tweens;  // completion callbacks may add tweens; those survive
  for (auto& c : all) {
    if (complete)
      Finish(c, true);
    else
      MarkDone(*c);
  }
  Sweep();
}

int Tweens::ActiveCount() {
  int n = 0;
  for (const auto& c : R().tweens)
    if (!c->done) ++n;
  return n;
}

void Tweens::Reset() {
  for (auto& c : R().tweens) c->done = true;  // handles held elsewhere read inactive
  R().tweens.clear();
  R().has_done = false;
}

// ---------------------------------------------------------------- Transform shortcuts

Tween DOScale(Transform& tr, Vec3 end, float duration) {
  // The lambdas hold a raw pointer; the liveness check on the game object, made before they are
  // called, guards it.
  Transform* t = &tr;
  return Tweens::To<Vec3>(
      t->gameObject(), [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration);
}

Tween DOLocalRotate(Transform& tr, Vec3 euler, float duration, RotateMode mode) {
  Transform* t = &tr;
  std::function<Vec3(Vec3, Vec3)> resolve;
  if (mode == RotateMode::Fast)
    resolve = [](Vec3 from, Vec3 to) {
      // The end is start plus wrapped difference and may pass 360: from 350 to 10 the difference
      // -340 wraps to 20, so the tween ends at 370.
      return Vec3{from.x + WrapDegrees(to.x - from.x), from.y + WrapDegrees(to.y - from.y),
                  from.z + WrapDegrees(to.z - from.z)};
    };
  return Tweens::ToResolved<Vec3>(
      t->gameObject(), [t] { return t->localEulerAngles(); }, [t](Vec3 v) { t->SetLocalEulerAngles(v); }, euler,
      std::move(resolve), duration);
}

Tween DOLocalMove(Transform& tr, Vec3 end, float duration) {
  Transform* t = &tr;
  return Tweens::To<Vec3>(
      t->gameObject(), [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
      duration);
}

Tween DOMove(Transform& tr, Vec3 end, float duration) {
  Transform* t = &tr;
  return Tweens::To<Vec3>(
      t->gameObject(), [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration);
}

}  // namespace zn
