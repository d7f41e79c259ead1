// The dance scene: one frame's update with fifteen dancing character objects, its software
// render at 1080 × 1920, and entering "Dance" from the builder.
//   cmake --build <dir> --target dance_bench && <dir>/bin/dance_bench
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/capture.h"
#include "engine/ui/event_system.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"

using namespace game;

namespace {

bench::BenchGame& G() {
  static bench::BenchGame g("BodySelection");
  return g;
}

void HandOff() {
  GameInfo::Selected_Body_Parts = {0, 2, 1, 4, 3};
  GameInfo::vectorGoz = {0.2f, 4.8f, 0};
  GameInfo::vectorAgiz = {0, 3.6f, 0};
  GameInfo::vectorKulak = {0, 5.8f, 0};
}

void EnterDance() {
  G();
  HandOff();
  zn::SceneManager::LoadImmediately("Dance");
  bench::BenchGame::Frames(5);
}

void BM_DanceFrameUpdate(benchmark::State& state) {
  EnterDance();
  for (auto _ : state) bench::BenchGame::Frames(1);
}
BENCHMARK(BM_DanceFrameUpdate)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DanceFrameSoftwareRender(benchmark::State& state) {
  EnterDance();
  zn::SoftwareFrame frame;
  for (auto _ : state) {
    bench::BenchGame::Frames(1);
    benchmark::DoNotOptimize(frame.Render());
  }
}
BENCHMARK(BM_DanceFrameSoftwareRender)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_EnterDanceFromBuilder(benchmark::State& state) {
  G();
  for (auto _ : state) {
    state.PauseTiming();
    zn::SceneManager::LoadImmediately("BodySelection");
    HandOff();
    state.ResumeTiming();
    zn::SceneManager::LoadImmediately("Dance");
    bench::BenchGame::Frames(1);  // Start runs before the first frame is shown
  }
}
BENCHMARK(BM_EnterDanceFromBuilder)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, G()); }
