// The scenario-file parser with every command the game registers: any text either parses or
// is refused with "file:line: message", and never crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ads_commands.h"
#include "app/monkey.h"
#include "app/presentation_commands.h"
#include "app/scenario.h"
#include "app/share_commands.h"

using namespace game;

namespace {

bool Installed() {
  app::InstallCoreCommands();
  app::InstallPresentationCommands();
  app::InstallMonkeyCommands();
  app::InstallAdsCommands();
  app::InstallShareCommands();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool installed = Installed();
  (void)installed;
  std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = app::ScenarioRunner::Parse("fuzz.scn", text);
  if (!parsed.error.empty()) {
    if (parsed.error.rfind("fuzz.scn:", 0) != 0) std::abort();
    return 0;
  }
  for (const auto& line : parsed.lines) {
    if (line.words.empty() || !app::ScenarioRunner::FindCommand(line.words[0])) std::abort();
  }
  return 0;
}
