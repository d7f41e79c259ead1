#pragma once
// The booted game for the scene benchmarks: headless, seeded, in a folder of its own, on a
// 1080 × 1920 screen, started in `first_scene`. Made on first use and kept for the program.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/services/screen.h"

namespace bench {

class BenchGame {
 public:
  explicit BenchGame(const std::string& first_scene) {
    zn::Log::SetEcho(false);
    dir_ = std::filesystem::temp_directory_path() / ("zn-bench-" + std::to_string(getpid()));
    app::Options o;
    o.headless = true;
    o.data_dir = dir_.string();
    o.seed = 7;
    o.exe_path = ZANDRIMO_GAME;
    o.first_scene = first_scene;
    zn::Screen::SetSize(1080, 1920);
    app_ = std::make_unique<app::GameApp>(o);
    app_->Boot();
  }
  ~BenchGame() { End(); }
  // The game goes before the engine's own statics (tweens, scenes) do: RunBenchmarks calls
  // this at the end.
  void End() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) zn::Engine::Frame(zn::Time::kFixedStep);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<app::GameApp> app_;
};

// The benchmark program's main(): runs what the command line asks for, then ends the game.
inline int RunBenchmarks(int argc, char** argv, BenchGame& game) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  game.End();
  return 0;
}

}  // namespace bench
