// Tweens: eases, loops, callbacks, kills, dead targets, delayed calls and rotation modes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

using namespace zn;

namespace {

// An empty component that gives a tween a target which can be destroyed while its game object
// lives on.
struct Dummy : Component {};

// Tweens, clock and scenes are process-wide state, so the fixture clears them on both sides of a
// test. Most tests call Tweens::Step directly with chosen seconds. Frame() is for those that also
// need the clock or the freeing of destroyed objects.
class TweenTest : public testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ClearRegistry();
    Tweens::Reset();
    Time::Reset();
    SceneManager::Register("T", [] {});
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    obj = GameObject::Create("obj");
  }
  void TearDown() override {
    // Tweens made by Value() hold lambdas that point into this fixture, so they are dropped while
    // it still exists.
    Tweens::Reset();
    Time::Reset();
    SceneManager::ClearRegistry();
  }
  // A float tween on `obj` from 0 to 1 (the value lives in the fixture).
  Tween Value(float duration) {
    // The start is whatever `value` holds at the first update, so a test that reuses it sets it
    // back to 0 first.
    return Tweens::To<float>(obj, [this] { return value; }, [this](float v) { value = v; }, 1.f, duration);
  }
  // Update, then the tweens, as in the engine's frame.
  static void Frame() {
    Time::Advance(Time::kFixedStep);
    SceneManager::RunStartAndUpdate();
    // Both clocks are passed in, and each tween follows the one chosen by SetUpdate or by the last
    // argument of DelayedCall. EndOfFrame comes after this, so an object destroyed during a frame
    // is freed only once that frame's tweens have stepped.
    Tweens::Step(Time::deltaTime, Time::unscaledDeltaTime);
    SceneManager::EndOfFrame();
  }

  GameObject* obj = nullptr;
  float value = 0;
};

TEST(Ease, EndpointsAndNamesRoundTripForEveryCurve) {
  // Walks the enum by number up to InOutBounce, so a curve added after that one would not be
  // checked. The ends are compared exactly, not within a tolerance.
  for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
    Ease e = Ease(i);
    EXPECT_EQ(Evaluate(e, 0), 0) << EaseName(e);
    EXPECT_EQ(Evaluate(e, 1), 1) << EaseName(e);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  Ease out = Ease::Linear;
  // An unknown name returns false and leaves the output argument as it was.
  EXPECT_FALSE(TryEaseFromName("OutWobble", out));
  EXPECT_EQ(out, Ease::Linear);
}

TEST_F(TweenTest, ValuesAtGivenTimesForTheEasesInUse) {
  // With u = t - 1, OutBack is 1 + c3·u³ + c1·u². At t = 0.5, u³ is -0.125 and u² is 0.25; at t =
  // 0.2 they are -0.512 and 0.64, which are the factors in the table below.
  const float c1 = kBackOvershoot, c3 = c1 + 1;
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::Linear, 0.75f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutBack, 0.5f, 1 - c3 * 0.125f + c1 * 0.25f},  // overshoots past the end
      {Ease::OutBack, 0.2f, 1 - c3 * 0.512f + c1 * 0.64f},
      {Ease::InOutSine, 0.25f, (1 - std::cos(3.14159265f / 4)) / 2},
      {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    Tweens::Reset();
    value = 0;
    Value(2).SetEase(c.ease);
    // The tween lasts 2 s, so stepping 2·t puts it at fraction t and also checks that time is
    // divided by the duration. For OutQuad at 0.25 the step is 0.5 s and the value 1 - 0.75² =
    // 0.4375.
    Tweens::Step(2 * c.t, 0);
    EXPECT_NEAR(value, c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.5f), 1.f);

  // No ease set: OutQuad.
  Tweens::Reset();
  value = 0;
  Value(1);
  Tweens::Step(0.5f, 0);
  EXPECT_NEAR(value, 0.75f, 1e-6f);
}

TEST_F(TweenTest, TheStartValueIsReadOnTheFirstUpdateAndTheEndIsExact) {
  obj->transform().SetLocalScale({0, 0, 0});
  Tween t = DOScale(obj->transform(), {1.05f, 1.05f, 1}, 0.5f).SetEase(Ease::OutBack);
  obj->transform().SetLocalScale({1, 1, 1});  // moved after creation, before the first update
  Tweens::Step(0.25f, 0);
  // The way runs from 1 to 1.05, so the ease scales only the 0.05 between them. A start read at
  // creation would be 0 and give 1.05 times the ease instead.
  float mid = 1 + 0.05f * Evaluate(Ease::OutBack, 0.5f);
  EXPECT_NEAR(obj->transform().localScale().x, mid, 1e-5f);
  // 0.25 + 0.3 s passes the 0.5 s duration: the surplus is dropped, the scale equals the target
  // exactly and the handle goes dead.
  Tweens::Step(0.3f, 0);
  EXPECT_EQ(obj->transform().localScale(), (Vec3{1.05f, 1.05f, 1}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
  struct Case {
    int loops;
    LoopType type;
    float at, expected;  // linear, 1 s per loop
    bool active_after;
    float final_value;
  } cases[] = {
      {2, LoopType::Restart, 1.25f, 0.25f, true, 1},
      {2, LoopType::Yoyo, 1.25f, 0.75f, true, 0},   // an even count ends at the start
      {3, LoopType::Yoyo, 2.25f, 0.25f, true, 1},
      {-1, LoopType::Restart, 1000.25f, 0.25f, true, -1},
      {-1, LoopType::Yoyo, 1001.25f, 0.75f, true, -1},
  };
  // On a Yoyo tween the odd passes, counted from 0, run backwards: 1.25 s is a quarter into pass
  // 1, so 0.75, and 2.25 s a quarter into pass 2, so 0.25. The final value of -1 in the endless
  // rows is never compared.
  for (const Case& c : cases) {
    Tweens::Reset();
    value = 0;
    int completions = 0;
    Tween t = Value(1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    float done = 0;
    // Quarters are exact in binary, so the sum reaches `at` without drift even after a thousand
    // loops.
    while (done + 0.25f <= c.at) {
      Tweens::Step(0.25f, 0);
      done += 0.25f;
    }
    EXPECT_NEAR(value, c.expected, 1e-4f) << c.loops << " loops, at " << c.at;
    EXPECT_EQ(t.IsActive(), c.active_after);
    // Ten more seconds outlast the longest finite case, 3 s, so a second completion would show up
    // in the count.
    for (int i = 0; i < 40; ++i) Tweens::Step(0.25f, 0);
    if (c.loops < 0) {
      EXPECT_TRUE(t.IsPlaying());
      EXPECT_EQ(completions, 0);
    } else {
      EXPECT_FALSE(t.IsActive());
      EXPECT_EQ(value, c.final_value);
      EXPECT_EQ(completions, 1);
    }
  }
}

TEST_F(TweenTest, CallbacksRunInCreationOrderAndMayStartOrKillTweens) {
  std::vector<std::string> calls;
  // The callbacks capture these handles by reference, which is how b can kill c although c is
  // assigned after b was made.
  Tween a, b, c, d;
  a = Value(0.5f).OnComplete([&] {
    calls.push_back("a");
    a.Kill();  // itself, already complete: harmless
    d = Tweens::DelayedCall(0.1f, [&] { calls.push_back("d"); });
  });
  b = Tweens::DelayedCall(0.5f, [&] {
    calls.push_back("b");
    c.Kill();  // completes later in this same step: must not call back
  });
  c = Tweens::DelayedCall(0.5f, [&] { calls.push_back("c"); });
  // All three are due at 0.5 s, so one step finishes them together and only creation order decides
  // who runs first. The 0.1 s left over is not given to d.
  Tweens::Step(0.6f, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(d.IsActive());  // started by a callback: runs from the next step
  Tweens::Step(0.1f, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PulseChainKilledWithoutCompletingStopsForGood) {
  // grow, shrink, grow ... each step started by the previous one's completion
  Tween current;
  int steps = 0;
  std::function<void(float)> pulse = [&](float to) {
    ++steps;
    // `to` is captured by value because the completion runs after this call has returned; `pulse`
    // and `current` are references and must outlive the chain.
    current = DOScale(obj->transform(), {to, to, 1}, 0.5f)
                  .SetEase(Ease::OutBack)
                  .OnComplete([&, to] { pulse(to == 1 ? 1.05f : 1.f); });
  };
  pulse(1);
  for (int i = 0; i < 91; ++i) Frame();  // 1.5 s
  EXPECT_GE(steps, 3);
  ASSERT_TRUE(current.IsPlaying());
  Vec3 held = obj->transform().localScale();
  // A kill that completed the tween would run the callback and start the next pulse, so the chain
  // would never end. The plain kill leaves the scale where it was.
  current.Kill();
  EXPECT_FALSE(current.IsActive());
  int steps_at_kill = steps;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(steps, steps_at_kill);
  EXPECT_EQ(obj->transform().localScale(), held);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAndKillAll) {
  int calls = 0;
  // Kill(true) lands on the end and calls back; a dead handle ignores everything.
  Tween t = Value(1).OnComplete([&] { ++calls; });
  Tweens::Step(0.1f, 0);
  t.Kill(true);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(calls, 1);
  t.Kill(true);
  // Adding 100 makes a callback wrongly accepted by the dead handle stand out from an ordinary
  // extra call.
  t.SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { calls += 100; });
  EXPECT_EQ(calls, 1);

  // KillAll without completing: values stay, nothing is called.
  value = 0;
  Value(1).OnComplete([&] { ++calls; });
  Tweens::DelayedCall(0.75f, [&] { ++calls; });
  // Half a second is short of both ends, 1 s and 0.75 s, so both are still pending when KillAll
  // runs. The later step of 1 s would have finished them.
  Tweens::Step(0.5f, 0);
  float held = value;
  Tweens::KillAll();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Tweens::Step(1, 0);
  EXPECT_EQ(value, held);
  EXPECT_EQ(calls, 1);

  // KillAll(true): every tween completes once; one started by a callback survives.
  Value(1).OnComplete([&] {
    ++calls;
    Tweens::DelayedCall(1, [&] { ++calls; });
  });
  // The count goes from 1 to 2. Completing the newly started call as well would make it 3.
  Tweens::KillAll(true);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, ATargetDestroyedMidTweenEndsSilently) {
  auto* comp = obj->AddComponent<Dummy>();
  auto* other = GameObject::Create("other");
  int calls = 0;
  Tween on_obj = DOLocalMove(obj->transform(), {5, 0, 0}, 1).OnComplete([&] { ++calls; });
  Tween on_comp = Tweens::To<float>(comp, [] { return 0.f; }, [&](float) {}, 1.f, 1).OnComplete([&] { ++calls; });
  Tween on_other = DOLocalMove(other->transform(), {5, 0, 0}, 1).OnComplete([&] { ++calls; });
  Frame();
  // Destroy only marks the target. The next frame frees it after its tween step, so a further
  // frame is needed for the tweens to be stepped with their targets gone.
  Destroy(comp);
  Destroy(other);
  Frame();  // freed at the end of this frame
  Frame();
  EXPECT_TRUE(on_obj.IsActive());
  EXPECT_FALSE(on_comp.IsActive());
  EXPECT_FALSE(on_other.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  on_other.Kill(true);  // nothing left to complete
  EXPECT_EQ(calls, 0);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, UnscaledDelayedCallsAndTweensRunWhileTheClockIsPaused) {
  Time::timeScale = 0;
  int unscaled_calls = 0, scaled_calls = 0;
  Tweens::DelayedCall(0.35f, [&] { ++unscaled_calls; }, true);
  Tweens::DelayedCall(0.35f, [&] { ++scaled_calls; });
  Value(1).SetEase(Ease::Linear).SetUpdate(true);
  Frame();
  EXPECT_NEAR(value, Time::kFixedStep, 1e-6f);
  // Twenty frames at 60 a second are 0.333 s, short of 0.35. The 21st lands right on the delay,
  // where rounding decides, so two frames are run before the call is expected.
  for (int i = 1; i < 20; ++i) Frame();
  EXPECT_EQ(unscaled_calls, 0);
  Frame();
  Frame();
  EXPECT_EQ(unscaled_calls, 1);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(unscaled_calls, 1);
  EXPECT_EQ(scaled_calls, 0);
  EXPECT_EQ(value, 1);

  // A delay counts before the tween reads its start value.
  Time::timeScale = 1;
  value = 0;
  Tween t = Value(1).SetEase(Ease::Linear).SetDelay(0.5f);
  Tweens::Step(0.25f, 0.25f);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(t.IsPlaying());
  // 0.25 + 0.5 s is 0.75 s in all. Half a second goes to the delay and the remaining 0.25 s moves
  // the tween within the same step.
  Tweens::Step(0.5f, 0.5f);
  EXPECT_NEAR(value, 0.25f, 1e-6f);
}

TEST_F(TweenTest, RotationModes) {
  struct Case {
    RotateMode mode;
    float from, to, at_quarter, at_half, end;
  } cases[] = {
      {RotateMode::FastBeyond360, 0, -360, -90, -180, -360},  // one full clockwise turn
      {RotateMode::FastBeyond360, 0, 720, 180, 360, 720},
      {RotateMode::Fast, 0, -360, 0, 0, 0},                   // the shortest way is no turn
      {RotateMode::Fast, 350, 10, 355, 360, 370},
      {RotateMode::Fast, 10, 270, -15, -40, -90},
  };
  // Fast takes the turn of at most 180 degrees: 350 to 10 is +20 and ends at 370, and 10 to 270 is
  // -100 and ends at -90. The angles are read back unwrapped, so the end can lie outside 0 to 360.
  for (const Case& c : cases) {
    Tweens::Reset();
    obj->transform().SetLocalEulerAngles({0, 0, c.from});
    DOLocalRotate(obj->transform(), {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
    Tweens::Step(0.25f, 0);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, c.at_quarter, 1e-3f) << c.from << " -> " << c.to;
    Tweens::Step(0.25f, 0);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, c.at_half, 1e-3f) << c.from << " -> " << c.to;
    Tweens::Step(0.5f, 0);
    EXPECT_EQ(obj->transform().localEulerAngles().z, c.end) << c.from << " -> " << c.to;
  }

  // The turning element: forever, restarting from the start angle.
  Tweens::Reset();
  obj->transform().SetLocalEulerAngles({0, 0, 0});
  DOLocalRotate(obj->transform(), {0, 0, -360}, 9, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
  Tweens::Step(9, 0);
  // A quarter of the second 9 s turn gives -90. If the loops added up instead of restarting, it
  // would be -450.
  Tweens::Step(2.25f, 0);
  EXPECT_NEAR(obj->transform().localEulerAngles().z, -90, 1e-3f);
}

TEST_F(TweenTest, MoveTweensWorldAndLocalPositions) {
  auto* child = GameObject::Create("child", &obj->transform());
  obj->transform().SetLocalPosition({10, 0, 0});
  obj->transform().SetLocalScale({2, 2, 1});
  DOMove(child->transform(), {14, 4, 0}, 1).SetEase(Ease::Linear);
  // Moves the parent to where it already is, so both tweens run together while the parent stays
  // put. The child's local place is then (14 - 10) / 2 = 2 and 4 / 2 = 2.
  DOLocalMove(obj->transform(), {10, 0, 0}, 1);
  Tweens::Step(1, 0);
  EXPECT_EQ(child->transform().localPosition(), (Vec3{2, 2, 0}));
  EXPECT_EQ(child->transform().position(), (Vec3{14, 4, 0}));
}

}  // namespace
