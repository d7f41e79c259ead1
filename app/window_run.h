#pragma once
#include "app/game_app.h"

namespace app {
// Opens the desktop window and runs the game in it until it quits. Returns the exit code, or
// -1 when the window could not open (the caller goes on without one).
int RunWindow(const Options& options);
}  // namespace app
