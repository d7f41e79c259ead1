/*
 * Lets a scenario press the open share sheet's buttons and read back what was shared. Check vets
 * the second word when the script loads, so Run can index it without a test of its own. The JSON
 * builder is registered as a state section and reads the requests afresh for each dump.
 */
#include "app/share_commands.h"

#include <string>

#include "app/game_app.h"
#include "app/scenario.h"
#include "app/state_dump.h"
#include "engine/share/capture/screen_capture.h"
#include "engine/share/share_sheet.h"

namespace app {
namespace {

const char* kUsage = "usage: share return | share save";

nlohmann::json SharesJson() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : zn::ShareSheet::Requests()) {
    // "file" repeats the first path, or is an empty string when there are none.
    list.push_back({{"text", r.text},
                    {"subject", r.subject},
                    {"file", r.files.empty() ? std::string() : r.files.front()},
                    {"files", r.files},
                    {"opened", r.opened}});
  }
  return list;
}

std::string Check(const ScriptLine& l) {
  if (l.words.size() == 2 && (l.words[1] == "return" || l.words[1] == "save")) return {};
  return kUsage;
}

std::string Run(ScenarioRunner& r, const ScriptLine& l) {
  const std::string& how = l.words[1];
  if (!zn::ShareSheet::IsOpen()) return "share " + how + ": no share sheet is open";
  // "Save picture", as the sheet's own button does it: save, then close.
  if (how == "save" && !zn::ShareSheet::SavePictureToPictures()) return "share save: the picture was not saved";
  // A failed save has returned above and leaves the sheet open.
  zn::ShareSheet::Close();
  // The focus comes back with the next frame's focus phase.
  r.Frames(1);
  return {};
}

}  // namespace

void InstallShareCommands() {
  ScenarioRunner::AddCommand("share", {kUsage, Check, Run});
  StateDump::AddSection("shares", SharesJson);
}

}  // namespace app
