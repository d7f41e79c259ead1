// The builder: loading "BodySelection" headless, and one frame of the builder at the eyes step
// with the selected button pulsing, the drag hint fading and a drag in progress (update alone,
// and update with the software render at 1080 × 1920).
//   cmake --build <dir> --target builder_bench && <dir>/bin/builder_bench
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/state/GameInfo.h"

using namespace game;

namespace {

bench::BenchGame& G() {
  static bench::BenchGame g("BodySelection");
  return g;
}

void Run(int frames) { bench::BenchGame::Frames(frames); }

zn::Vec2 ScreenPoint(zn::GameObject* go) {
  zn::LayoutAll();
  if (auto* box = go->GetComponent<zn::BoxCollider2D>())
    return zn::WorldToScreen(zn::Camera::main(), box->WorldCenter()).xy();
  zn::Vec3 c[4];
  go->GetComponent<zn::RectTransform>()->GetWorldCorners(c);
  return zn::WorldToScreen(zn::Camera::main(), (c[0] + c[2]) * 0.5f).xy();
}

void Tap(zn::GameObject* go) {
  zn::Vec2 p = ScreenPoint(go);
  zn::EventSystem::Push(zn::PointerKind::Down, p);
  Run(1);
  zn::EventSystem::Push(zn::PointerKind::Up, p);
  Run(1);
}

// The eyes step with eyes chosen (their button pulsing, the hint fading) and a finger down on
// them; returns where the finger is.
zn::Vec2 EyesStepWithDrag() {
  G();
  // The earlier loads counted towards the rate prompt; a rated player is never asked, so the
  // prompt cannot cover the builder here.
  GameInfo::PuanlamaYapildiBilgisi = 1;
  zn::SceneManager::LoadImmediately("BodySelection");
  Run(2);
  Tap(zn::GameObject::Find("Part0"));
  Tap(zn::GameObject::Find("ForwardButton"));
  Tap(zn::GameObject::Find("PartList1")->transform().Find("Part1")->gameObject());
  Run(30);
  zn::Vec2 p = ScreenPoint(zn::SceneManager::Active()->Find("Character1")->transform().Find("goz")->gameObject());
  zn::EventSystem::Push(zn::PointerKind::Down, p);
  Run(1);
  return p;
}

void BM_LoadBodySelection(benchmark::State& state) {
  G();
  for (auto _ : state) {
    GameInfo::Selected_Body_Parts = {-1, -1, -1, -1, -1};
    GameInfo::Selection_Body_Part = 0;
    zn::SceneManager::LoadImmediately("BodySelection");
  }
}
// Repetitions report the median among their statistics.
BENCHMARK(BM_LoadBodySelection)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);

// The finger wiggles so every frame carries a drag event.
void Wiggle(zn::Vec2 at, int64_t i) {
  float dx = float(i % 20 < 10 ? i % 10 : 10 - i % 10) * 3;
  zn::EventSystem::Push(zn::PointerKind::Move, at + zn::Vec2{dx, dx * 0.5f});
}

void BM_BuilderFrameUpdate(benchmark::State& state) {
  zn::Vec2 at = EyesStepWithDrag();
  int64_t i = 0;
  for (auto _ : state) {
    Wiggle(at, ++i);
    Run(1);
  }
  zn::EventSystem::Push(zn::PointerKind::Up, at);
  Run(1);
}
BENCHMARK(BM_BuilderFrameUpdate)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_BuilderFrameSoftwareRender(benchmark::State& state) {
  zn::Vec2 at = EyesStepWithDrag();
  zn::SoftwareFrame frame;
  int64_t i = 0;
  for (auto _ : state) {
    Wiggle(at, ++i);
    Run(1);
    benchmark::DoNotOptimize(frame.Render());
  }
  zn::EventSystem::Push(zn::PointerKind::Up, at);
  Run(1);
}
BENCHMARK(BM_BuilderFrameSoftwareRender)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, G()); }
