// One frame's update of a busy scene: 300 active components (Start/Update phase) and 20 running
// tweens (Tweens phase).
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace {

using namespace zn;

// Typical per-frame component work: a timer that fires now and then, and a follower.
struct Ticker : Component {
  float timer = 0.5f;
  int ticks = 0;
  void Update() override {
    timer -= Time::deltaTime;
    if (timer <= 0) {
      timer = 0.5f;
      ++ticks;
    }
  }
};

// Goes back and forth between the target and its opposite, so its position keeps changing. From
// (3, 2, 0) to (-3, -2, 0) is about 7.21 units, some 145 updates at 0.05 each.
struct Follower : Component {
  Vec3 target{3, 2, 0};
  void Update() override {
    Vec3 p = transform().localPosition();
    Vec3 next = MoveTowards(p, target, 0.05f);
    if (next == target) target = target * -1.f;
    transform().SetLocalPosition(next);
  }
};

// Registry and tweens are emptied first, so nothing left from an earlier run adds to the load.
void BuildScene() {
  SceneManager::ClearRegistry();
  Tweens::Reset();
  SceneManager::Register("Bench", [] {
    // Each of the 100 roots carries two components and its child one more: 100 × 3 = 300.
    for (int i = 0; i < 100; ++i) {
      auto* go = GameObject::Create("obj" + std::to_string(i));
      go->AddComponent<Ticker>();
      go->AddComponent<Follower>();
      auto* child = GameObject::Create("child", &go->transform());
      child->AddComponent<Ticker>();
    }
  });
  SceneManager::LoadImmediately("Bench");
  const auto& roots = SceneManager::Active()->roots();
  // Odd roots get a scale tween and even ones a rotation, ten of each. They loop without end, so
  // none finishes during the measurement and the load stays constant.
  for (int i = 0; i < 20; ++i) {
    Transform& t = roots[size_t(i)]->transform();
    if (i % 2)
      DOScale(t, {1.05f, 1.05f, 1}, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
    else
      DOLocalRotate(t, {0, 0, -360}, 9, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
  }
}

void BM_UpdateFrame(benchmark::State& state) {
  Log::SetEcho(false);
  BuildScene();
  SceneManager::RunStartAndUpdate();  // Start once, outside the measurement
  for (auto _ : state) {
    // The clock moves first, because the updates and the tween step below both read its delta.
    Time::Advance(Time::kFixedStep);
    SceneManager::RunStartAndUpdate();
    Tweens::Step(Time::deltaTime, Time::unscaledDeltaTime);
  }
  // The counters are read before the cleanup below empties what they count.
  state.counters["components"] = double(SceneManager::Active()->registry().size());
  state.counters["tweens"] = Tweens::ActiveCount();
  SceneManager::ClearRegistry();
  Tweens::Reset();
}
BENCHMARK(BM_UpdateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
