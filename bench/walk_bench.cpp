// The walks over the scene that run at every frame, on the home screen and on the builder (a few
// hundred objects each, most of them interface): the layout pass, the screen layers' preparation
// before drawing (their canvases laid out again), and the start and update pass over every
// component. Each also with the scene's shape changed at every frame (an object made and freed),
// so that what is found once and kept must be found again. Headless, seeded, 1080 × 1920.
//   cmake --build <dir> --target walk_bench && <dir>/bin/walk_bench
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/core/scene.h"
#include "engine/render/screen_layer.h"
#include "engine/ui/rect_transform.h"
#include "game/state/GameInfo.h"

namespace {

bench::BenchGame& G() {
  static bench::BenchGame g("Intro");
  return g;
}

void Load(const char* scene) {
  G();
  game::GameInfo::PuanlamaYapildiBilgisi = 1;  // no rate prompt over the scene
  zn::SceneManager::LoadImmediately(scene);
  bench::BenchGame::Frames(30);
}

// An object made and freed: the scene has another shape.
void Reshape() {
  zn::Destroy(zn::GameObject::Create("reshape"));
  zn::SceneManager::FlushDestroyed();
}

void Count(benchmark::State& state) {
  int objects = 0, components = 0;
  auto count = [&](auto&& self, zn::GameObject* go) -> void {
    ++objects;
    components += int(go->components().size());
    for (const auto& child : go->transform().children()) self(self, child.get());
  };
  for (const auto& root : zn::SceneManager::Active()->roots()) count(count, root.get());
  state.counters["objects"] = objects;
  state.counters["components"] = components;
}

void BM_Layout(benchmark::State& state, const char* scene, bool reshape) {
  Load(scene);
  for (auto _ : state) {
    if (reshape) Reshape();
    zn::LayoutAll();
  }
  Count(state);
}

void BM_PrepareLayers(benchmark::State& state, const char* scene, bool reshape) {
  Load(scene);
  for (auto _ : state) {
    if (reshape) Reshape();
    zn::PrepareScreenLayers();
  }
}

void BM_StartAndUpdate(benchmark::State& state, const char* scene, bool reshape) {
  Load(scene);
  for (auto _ : state) {
    if (reshape) Reshape();
    zn::SceneManager::RunStartAndUpdate();
  }
  Count(state);
}

#define WALK(fn)                                                                              \
  BENCHMARK_CAPTURE(fn, Home, "Intro", false)->Unit(benchmark::kMicrosecond);                 \
  BENCHMARK_CAPTURE(fn, HomeReshaped, "Intro", true)->Unit(benchmark::kMicrosecond);          \
  BENCHMARK_CAPTURE(fn, Builder, "BodySelection", false)->Unit(benchmark::kMicrosecond);      \
  BENCHMARK_CAPTURE(fn, BuilderReshaped, "BodySelection", true)->Unit(benchmark::kMicrosecond)
WALK(BM_Layout);
WALK(BM_PrepareLayers);
WALK(BM_StartAndUpdate);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, G()); }
