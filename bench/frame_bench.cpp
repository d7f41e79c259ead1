// A frame of the game drawn in software at the window's size (540 × 960), as the desktop window
// draws it where there is no graphics card: update, layout, the blitter's work on every thread.
// CPU time is the whole process's (all the blitter's threads), the figure the window's CPU use
// follows at 60 frames a second (1 ms of CPU a frame is 6 % of a core).
//   cmake --build <dir> --target frame_bench && <dir>/bin/frame_bench
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/capture.h"
#include "engine/render/software_blit.h"
#include "engine/services/screen.h"

namespace {

bench::BenchGame& G() {
  static bench::BenchGame g("Intro");
  return g;
}

// The scene settled on a window-sized screen: the home screen after its loading sequence, the
// builder with nothing touched.
void Enter(const char* scene) {
  G();
  zn::Screen::SetSize(540, 960);
  zn::SceneManager::LoadImmediately(scene);
  bench::BenchGame::Frames(150);
}

// Each iteration: one frame of game time, then the frame drawn. The first argument leaves out
// the home screen's turning sunburst, to show its share; the second draws without pixman.
void BM_WindowFrame(benchmark::State& state, const char* scene) {
  Enter(scene);
  zn::SetPixmanSpans(state.range(1) != 0);
  if (state.range(0) == 0)
    if (zn::GameObject* sun = zn::GameObject::Find("TurningElement")) sun->SetActive(false);
  zn::SoftwareFrame frame;
  frame.Render();
  for (auto _ : state) {
    bench::BenchGame::Frames(1);
    benchmark::DoNotOptimize(frame.Render());
  }
  zn::SetPixmanSpans(true);
  zn::Screen::SetSize(1080, 1920);
}
BENCHMARK_CAPTURE(BM_WindowFrame, Home, "Intro")->ArgsProduct({{1, 0}, {1, 0}})->ArgNames({"sunburst", "pixman"})
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(1.0);
BENCHMARK_CAPTURE(BM_WindowFrame, BuilderAtRest, "BodySelection")->Args({1, 1})->Args({1, 0})->ArgNames({"sunburst", "pixman"})
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  G().End();
  return 0;
}
