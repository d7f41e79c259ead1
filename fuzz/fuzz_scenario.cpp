// The scenario-file parser with every command the game registers: any text either parses or
// is refused with "file:line: message", and never crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/commands.h"
#include "app/scenario.h"

namespace {

bool Installed() {
  app::InstallAllCommands();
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
