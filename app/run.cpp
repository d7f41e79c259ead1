#include "app/run.h"

#include <unistd.h>

#include <cerrno>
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
#include "engine/share/share_sheet.h"
#include "engine/ui/event_system.h"
#include "game/config.h"

namespace app {
namespace {

int RunScript(GameApp& game, const std::string& file, const std::string& text) {
  ScenarioRunner runner(game);
  int rc = runner.RunText(file, text);
  if (rc == 0) std::cerr << file << ": passed\n";
  return rc;
}

// The folder for screenshots, dumps and replays: made when missing, and writable, or the run
// stops before it starts rather than losing its pictures.
bool PrepareOutFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec && ::access(folder.c_str(), W_OK | X_OK) != 0) ec = std::error_code(errno, std::generic_category());
  if (!ec) return true;
  std::cerr << "zandrimo: cannot use the output folder '" << folder << "': " << ec.message() << "\n";
  return false;
}

// Without a window the game can only run for a while and report.
int RunHeadless(GameApp& game) {
  std::cerr << "zandrimo: running headless for 10 seconds of game time\n";
  for (int i = 0; i < 600 && !zn::Application::QuitRequested(); ++i) game.Frame(zn::Time::kFixedStep);
  std::cerr << "zandrimo: done; the log is in " << zn::Application::persistentDataPath() << "/zandrimo.log\n";
  return 0;
}

std::string DataFolder(const Options& o) { return o.data_dir.empty() ? zn::DefaultDataFolder(game::config::kAppName) : o.data_dir; }

// share/zandrimo/tour.scn sits beside the resources folder.
std::string TourFile(const Options& o) {
  std::string root = zn::Resources::FindRootFor(o.exe_path, game::config::kAppName);
  return (std::filesystem::path(root).parent_path() / "tour.scn").string();
}

int RunTour(Options options) {
  std::string tour = TourFile(options);
  std::string out = DataFolder(options) + "/tour";
  std::cerr << "zandrimo: so the tour runs headless instead\n";
  std::string text, error;
  if (!ScenarioRunner::ReadFile(tour, &text, &error)) {
    std::cerr << "zandrimo: no tour to play: " << error << "\n";
    return 2;
  }
  options.headless = true;
  options.out_dir = out;
  GameApp game(options);
  if (!game.Boot()) {
    std::cerr << "zandrimo: could not prepare the data folder\n";
    return 2;
  }
  if (!PrepareOutFolder(out)) return 2;
  int rc = RunScript(game, tour, text);
  std::cerr << "zandrimo: the tour's screenshots are in " << out << "\n";
  return rc;
}

}  // namespace

int Run(Options options) {
  InstallAllCommands();
  std::string script_text, error;
  if (!options.script.empty() && !ScenarioRunner::ReadFile(options.script, &script_text, &error)) {
    std::cerr << error << "\n";
    return 2;
  }
  bool writes_out = !options.script.empty() || options.monkey_events >= 0;
  if (writes_out && !PrepareOutFolder(options.out_dir)) return 2;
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
  if (!options.script.empty()) return RunScript(game, options.script, script_text);
  if (options.monkey_events >= 0) {
    // Random play saves pictures (the share sheet, dance films) beside its replay, never among
    // the player's own.
    zn::ShareSheet::SetPicturesFolder(options.out_dir + "/Pictures");
    return RunMonkey(game, options.monkey_events, *options.seed,
                     options.out_dir + "/monkey-" + std::to_string(*options.seed) + ".scn");
  }
  return RunHeadless(game);
}

}  // namespace app
