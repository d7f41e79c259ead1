#include "app/keep_commands.h"

#include <chrono>
#include <string>
#include <thread>

#include "app/scenario.h"
#include "app/state_dump.h"
#include "game/dance/DanceExport.h"
#include "game/gallery/CreatureGallery.h"
#include "game/gallery/GalleryDance.h"

namespace app {
namespace {

using game::Creature;
using game::CreatureGallery;
using game::DanceExport;
using game::GalleryDance;

constexpr double kMostRecordingSeconds = 20;  // game time: the longest loop is four seconds
constexpr double kMostEncodingSeconds = 120;  // wall time on a slow machine

nlohmann::json GalleryJson() {
  const CreatureGallery& gallery = CreatureGallery::Process();
  nlohmann::json names = nlohmann::json::array(), ids = nlohmann::json::array();
  for (const Creature& c : gallery.creatures()) {
    names.push_back(c.name);
    ids.push_back(c.id);
  }
  return {{"count", gallery.count()},
          {"names", names},
          {"ids", ids},
          {"full", gallery.Full()},
          {"fromGallery", GalleryDance::active}};
}

nlohmann::json ExportJson() {
  DanceExport::State s = DanceExport::state();
  const zn::GifInfo& info = DanceExport::info();
  return {{"state", DanceExport::StateName(s)},
          {"progress", DanceExport::progress()},
          {"file", DanceExport::file()},
          {"frames", info.frames},
          {"width", info.width},
          {"height", info.height},
          {"loops", info.loops},
          {"error", DanceExport::error()}};
}

// The recording runs in game time, so it takes frames; the encoding runs on its own thread in
// wall time, so the frames stop while it works (a run repeats exactly however fast the machine).
std::string WaitExport(ScenarioRunner& r) {
  using State = DanceExport::State;
  if (DanceExport::state() == State::Idle) return "wait export: no dance picture is being made";
  for (int i = 0; DanceExport::state() == State::Recording; ++i) {
    if (i >= int(kMostRecordingSeconds * 60)) return "wait export: the recording did not end";
    r.Frames(1);
  }
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMostEncodingSeconds);
  while (DanceExport::state() == State::Encoding) {
    if (std::chrono::steady_clock::now() > end) return "wait export: the encoding did not end";
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  r.Frames(1);  // the dance hears of it
  return {};
}

}  // namespace

void InstallKeepCommands() {
  StateDump::AddSection("gallery", GalleryJson);
  StateDump::AddSection("export", ExportJson);
  ScenarioRunner::AddWait("export", WaitExport);
}

}  // namespace app
