#pragma once
#include "app/game_app.h"

namespace app {
// Opens the platform's window and runs the game in it until it quits: the desktop window
// (window_run.cpp) or the page's canvas in a browser (web_run.cpp). Returns the exit code, or
// -1 when there is no display or the window could not open (the caller goes on without one).
int RunWindow(const Options& options);
}  // namespace app
