#include "app/run.h"

#include <ctime>
#include <filesystem>
#include <iostream>

#include "app/commands.h"
#include "app/monkey.h"
#include "app/scenario.h"
#include "app/window_run.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/capture.h"
#include "engine/resources/resources.h"
#include "engine/services/application.h"
#include "engine/ui/event_system.h"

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
  std::cerr << "zandrimo: running headless for 10 seconds of game time\n";
  for (int i = 0; i < 600 && !zn::Application::QuitRequested(); ++i) game.Frame(zn::Time::kFixedStep);
  std::cerr << "zandrimo: done; the log is in " << zn::Application::persistentDataPath() << "/zandrimo.log\n";
  return 0;
}

std::string DataFolder(const Options& o) { return o.data_dir.empty() ? zn::DefaultDataFolder("zandrimo") : o.data_dir; }

// share/zandrimo/tour.scn sits beside the resources folder.
std::string TourFile(const Options& o) {
  std::string root = zn::Resources::FindRootFor(o.exe_path, "zandrimo");
  return (std::filesystem::path(root).parent_path() / "tour.scn").string();
}

int RunTour(Options options) {
  std::string tour = TourFile(options);
  std::string out = DataFolder(options) + "/tour";
  std::cerr << "zandrimo: no display here, so the tour runs headless instead\n";
  if (!std::filesystem::exists(tour)) {
    std::cerr << "zandrimo: the tour scenario is missing (" << tour << ")\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  options.headless = true;
  options.out_dir = out;
  GameApp game(options);
  if (!game.Boot()) {
    std::cerr << "zandrimo: could not prepare the data folder\n";
    return 2;
  }
  int rc = RunScript(game, tour);
  std::cerr << "zandrimo: the tour's screenshots are in " << out << "\n";
  return rc;
}

}  // namespace

int Run(Options options) {
  InstallAllCommands();
  if (!options.script.empty() && !std::filesystem::exists(options.script)) {
    std::cerr << options.script << ": cannot read the scenario file\n";
    return 2;
  }
  if (options.out_dir != ".") {
    std::error_code ec;
    std::filesystem::create_directories(options.out_dir, ec);
  }
  if (!options.headless && options.script.empty()) {
    int rc = RunWindow(options);
    if (rc >= 0) return rc;
    return RunTour(options);
  }
  // The monkey seeds the game with its own seed, so a run repeats from the command line.
  if (options.monkey_events >= 0 && !options.seed) options.seed = uint64_t(std::time(nullptr));
  GameApp game(options);
  if (!game.Boot()) {
    std::cerr << "zandrimo: could not prepare the data folder\n";
    return 2;
  }
  if (!options.script.empty()) return RunScript(game, options.script);
  if (options.monkey_events >= 0)
    return RunMonkey(game, options.monkey_events, *options.seed,
                     options.out_dir + "/monkey-" + std::to_string(*options.seed) + ".scn");
  return RunHeadless(game);
}

}  // namespace app
