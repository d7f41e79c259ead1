#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/sdl/window.h"
#include "engine/services/application.h"

namespace app {

int RunWindow(const Options& options) {
  zn::Window window;
  if (!window.Open(options.screen_w, options.screen_h)) return -1;
  // Without a sound device the game stays silent and says so once. The first sound is never
  // needed before the first frame, so the device opens beside it.
  zn::Audio::OpenInBackground();
  GameApp game(options);
  if (!game.Boot()) {
    std::cerr << "zandrimo: could not prepare the data folder\n";
    return 2;
  }
  zn::Engine::SetPlatform(&window);
  const double freq = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!zn::Application::QuitRequested()) {
    Uint64 start = SDL_GetPerformanceCounter();
    // A stall (a dragged window, a breakpoint) must not leap the game ahead.
    float dt = std::clamp(float(double(start - last) / freq), 0.f, 0.1f);
    last = start;
    game.Frame(dt);
    // Vsync paces the frames; where the driver ignores it, wait out the rest of 1/60 s.
    double spent = double(SDL_GetPerformanceCounter() - start) / freq;
    if (spent < 1.0 / 60 - 0.001) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
  }
  zn::Audio::Close();
  zn::Engine::SetPlatform(nullptr);
  return 0;
}

}  // namespace app
