// Scene loads in process, as the player goes from one screen to the next: the scene loaded and
// its first frame updated (the pictures it shows are in the cache after the first round, as
// after the player's first visit). Headless, seeded, 1080 × 1920.
//   cmake --build <dir> --target scene_bench && <dir>/bin/scene_bench
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/core/scene.h"
#include "game/state/GameInfo.h"

namespace {

bench::BenchGame& G() {
  static bench::BenchGame g("Intro");
  return g;
}

void BM_LoadScene(benchmark::State& state, const char* scene) {
  G();
  // A rated player is never asked, so the rate prompt cannot come up between the loads.
  game::GameInfo::PuanlamaYapildiBilgisi = 1;
  for (auto _ : state) {
    zn::SceneManager::LoadImmediately(scene);
    bench::BenchGame::Frames(1);  // Start runs before the first frame is shown
  }
}
BENCHMARK_CAPTURE(BM_LoadScene, Home, "Intro")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LoadScene, Builder, "BodySelection")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LoadScene, Dance, "Dance")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LoadScene, Garden, "GardenDance")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LoadScene, OtherApps, "DigerUygulamalar")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, G()); }
