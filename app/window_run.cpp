#include "app/window_run.h"

#include <iostream>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/sdl/window.h"
#include "engine/services/application.h"
#include "game/config.h"

namespace app {

int RunWindow(const Options& options) {
  if (!zn::Window::DisplayAvailable()) {
    std::cerr << "zandrimo: no display here\n";
    return -1;
  }
  zn::Window window;
  if (!window.Open(game::config::kTitle, options.screen_w, options.screen_h)) {
    std::cerr << "zandrimo: this display cannot be used: "
              << (window.problem().empty() ? std::string("the window could not open") : window.problem())
              << "; see the log\n";
    return -1;
  }
  // The desktop: links go to the desktop's browser through xdg-open.
  zn::Application::SetPlatform(zn::RuntimePlatform::LinuxPlayer);
  zn::Application::SetRealOpener(true);
  // Without a sound device the game stays silent and says so once. The first sound is never
  // needed before the first frame, so the device opens after it, beside the next ones.
  zn::Audio::OpenInBackground(/*after_frames=*/1);
  GameApp game(options);
  if (!game.Boot()) {
    std::cerr << "zandrimo: could not prepare the data folder\n";
    return 2;
  }
  zn::Engine::SetPlatform(&window);
  window.RunUntilQuit([&game](float dt) { game.Frame(dt); });
  zn::Audio::Close();
  zn::Engine::SetPlatform(nullptr);
  return 0;
}

}  // namespace app
