#pragma once
#include "app/game_app.h"

namespace app {
// Runs the game as the options say: a scenario file, the monkey, headless or in a window.
int Run(Options options);
}  // namespace app
