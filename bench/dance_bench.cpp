// The dance scene: one frame's update with fifteen dancing character objects, its software
// render at 1080 × 1920, and entering "Dance" from the builder.
//   cmake --build <dir> --target dance_bench && <dir>/bin/dance_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/capture.h"
#include "engine/services/screen.h"
#include "engine/ui/event_system.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

struct Game {
  Game() {
    zn::Log::SetEcho(false);
    dir = fs::temp_directory_path() / ("zn-dance-bench-" + std::to_string(getpid()));
    app::Options o;
    o.headless = true;
    o.data_dir = dir.string();
    o.seed = 7;
    o.exe_path = ZANDRIMO_GAME;
    o.first_scene = "BodySelection";
    zn::Screen::SetSize(1080, 1920);
    app = std::make_unique<app::GameApp>(o);
    app->Boot();
    zn::EventSystem::Install();
  }
  ~Game() {
    app.reset();
    fs::remove_all(dir);
  }
  static void HandOff() {
    GameInfo::Selected_Body_Parts = {0, 2, 1, 4, 3};
    GameInfo::vectorGoz = {0.2f, 4.8f, 0};
    GameInfo::vectorAgiz = {0, 3.6f, 0};
    GameInfo::vectorKulak = {0, 5.8f, 0};
  }
  fs::path dir;
  std::unique_ptr<app::GameApp> app;
};

Game& G() {
  static Game g;
  return g;
}

void EnterDance() {
  G();
  Game::HandOff();
  zn::SceneManager::LoadImmediately("Dance");
  for (int i = 0; i < 5; ++i) zn::Loop::RunFrame(zn::Time::kFixedStep);
}

void BM_DanceFrameUpdate(benchmark::State& state) {
  EnterDance();
  zn::Loop::SetRenderWanted(false);
  for (auto _ : state) zn::Loop::RunFrame(zn::Time::kFixedStep);
}
BENCHMARK(BM_DanceFrameUpdate)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DanceFrameSoftwareRender(benchmark::State& state) {
  EnterDance();
  zn::SoftwareFrame frame;
  for (auto _ : state) {
    zn::Loop::RunFrame(zn::Time::kFixedStep);
    benchmark::DoNotOptimize(frame.Render());
  }
}
BENCHMARK(BM_DanceFrameSoftwareRender)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_EnterDanceFromBuilder(benchmark::State& state) {
  G();
  for (auto _ : state) {
    state.PauseTiming();
    zn::SceneManager::LoadImmediately("BodySelection");
    Game::HandOff();
    state.ResumeTiming();
    zn::SceneManager::LoadImmediately("Dance");
    zn::Loop::RunFrame(zn::Time::kFixedStep);  // Start runs before the first frame is shown
  }
}
BENCHMARK(BM_EnterDanceFromBuilder)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

// The game goes before the engine's own statics (tweens, scenes) do.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  G().app.reset();
  return 0;
}
