/*
 * Registers one command as two lambdas: the first parses the line only to accept or refuse it, the
 * second parses it again and applies the insets to the screen.
 */
#include "app/layout_commands.h"

#include <string>

#include "app/scenario.h"
#include "engine/services/screen.h"

namespace app {

void InstallLayoutCommands() {
  ScenarioRunner::AddCommand(
      "safearea", {"safearea TOP,RIGHT,BOTTOM,LEFT",
                   [](const ScriptLine& l) {
                     zn::ScreenInsets insets;
                     if (l.words.size() != 2 || !ParseSafeArea(l.words[1], &insets))
                       return std::string("usage: safearea TOP,RIGHT,BOTTOM,LEFT (pixels, 0 to 16384 each)");
                     return std::string();
                   },
                   [](ScenarioRunner& r, const ScriptLine& l) {
                     zn::ScreenInsets insets;
                     // The result can be ignored because the check has already accepted this same
                     // word.
                     ParseSafeArea(l.words[1], &insets);
                     zn::Screen::SetSafeInsets(insets);
                     r.Frames(1);
                     return std::string();
                   }});
}

}  // namespace app
