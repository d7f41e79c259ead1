#include "app/run.h"

#include <filesystem>
#include <iostream>

#include "app/scenario.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/application.h"

namespace app {
namespace {

int RunScript(GameApp& game, const std::string& file) {
  ScenarioRunner runner(game);
  int rc = runner.RunFile(file);
  if (rc == 0) std::cerr << file << ": passed\n";
  return rc;
}

// Without a window the game can only run for a while and report.
int RunHeadless(GameApp& game) {
  std::cerr << "zandrimo: running headless for 10 seconds of game time (this build opens no window yet)\n";
  for (int i = 0; i < 600 && !zn::Application::QuitRequested(); ++i) game.Frame(zn::Time::kFixedStep);
  std::cerr << "zandrimo: done; the log is in " << zn::Application::persistentDataPath() << "/zandrimo.log\n";
  return 0;
}

}  // namespace

int Run(Options options) {
  InstallCoreCommands();
  if (!options.script.empty() && !std::filesystem::exists(options.script)) {
    std::cerr << options.script << ": cannot read the scenario file\n";
    return 2;
  }
  if (options.out_dir != ".") {
    std::error_code ec;
    std::filesystem::create_directories(options.out_dir, ec);
  }
  GameApp game(options);
  if (!game.Boot()) {
    std::cerr << "zandrimo: could not prepare the data folder\n";
    return 2;
  }
  if (!options.script.empty()) return RunScript(game, options.script);
  return RunHeadless(game);
}

}  // namespace app
