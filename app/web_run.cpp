// The game in a browser page: the page's canvas is the window, the browser's animation frames
// are the frame loop (a browser loop must return to the page after each frame), and the
// browser's services stand in for the desktop's (engine/platform/web). The saves are read from
// the browser's storage before the game boots, while the page still shows its loading bar.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "app/targets.h"
#include "app/window_run.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/web/browser.h"
#include "engine/services/application.h"
#include "engine/services/screen.h"
#include "engine/share/share_sheet.h"
#include "game/config.h"
#include "game/shell/ParentsGate.h"

namespace app {
namespace {

struct WebRun {
  explicit WebRun(const Options& o) : options(o) {}
  Options options;
  zn::Browser browser;
  std::unique_ptr<GameApp> game;
  double last_ms = 0;
  bool shown = false;
  // The main loop's own work per frame (the page's benchmark reads it): the mean over the last
  // full window of kCostWindow frames.
  static constexpr int kCostWindow = 120;
  double cost_sum_ms = 0;
  int cost_frames = 0;
  double cost_mean_ms = 0;
};

WebRun* the_run = nullptr;

bool Boot(WebRun& run) {
  run.options.data_in_use = zn::Browser::SavesInUse();
  run.game = std::make_unique<GameApp>(run.options);
  if (!run.game->Boot()) {
    std::cerr << "zandrimo: could not prepare the data folder\n";
    return false;
  }
  zn::Engine::SetPlatform(&run.browser);
  zn::Audio::Open();  // the page starts the sound on the first touch, as browsers ask
  run.last_ms = emscripten_get_now();
  return true;
}

void Stop() {
  emscripten_cancel_main_loop();
  zn::Audio::Close();
  zn::Engine::SetPlatform(nullptr);
  zn::Browser::ShowGoodbye();
}

void Tick(void* arg) {
  WebRun& run = *static_cast<WebRun*>(arg);
  if (!run.game) {
    if (!zn::Browser::SavesReady()) return;
    if (!Boot(run)) return Stop();
  }
  double now = emscripten_get_now();
  // A tab in the background gets no frames: coming back must not leap the game ahead.
  float dt = std::clamp(float((now - run.last_ms) / 1000), 0.f, 0.1f);
  run.last_ms = now;
  run.game->Frame(dt);
  run.cost_sum_ms += emscripten_get_now() - now;
  if (++run.cost_frames == WebRun::kCostWindow) {
    run.cost_mean_ms = run.cost_sum_ms / run.cost_frames;
    run.cost_sum_ms = 0;
    run.cost_frames = 0;
  }
  if (!run.shown) {
    run.shown = true;
    zn::Browser::FirstFrameShown();
  }
  if (zn::Application::QuitRequested()) Stop();
}

}  // namespace

int RunWindow(const Options& options) {
  // Lives as long as the page: the browser calls Tick after this returns.
  static WebRun* run = new WebRun(options);
  the_run = run;
  if (!run->browser.Open(game::config::kTitle, options.screen_w, options.screen_h)) return -1;
  // The page wrote the first package and this index before the game started; the others come.
  zn::Browser::ExpectPackages("/share/zandrimo/packages.json");
  // The browser's console is the log; a file of it would only fill the browser's storage.
  run->options.log_file = "/tmp/zandrimo.log";
  // A data folder named on the command line (a test's) stays in memory.
  if (options.data_dir.empty()) run->options.data_dir = zn::DefaultDataFolder("zandrimo");
  zn::Browser::OpenSaves(options.data_dir.empty() ? run->options.data_dir : std::string());
  emscripten_set_main_loop_arg(Tick, run, 0, false);
  return 0;
}

}  // namespace app

// What the browser test asks of the page: where a scenario target is, the state, and the share
// sheet's buttons (drawn by the engine, they are no scenario targets).
extern "C" {

// {"x","y"} in screen pixels from the top-left corner, with the screen's "width" and "height";
// {} when no active object matches.
EMSCRIPTEN_KEEPALIVE const char* zandrimo_web_locate(const char* target) {
  static std::string out;
  nlohmann::json j = nlohmann::json::object();
  if (zn::GameObject* go = app::FirstActiveTarget(target ? target : "")) {
    zn::Vec2 p = app::PressPoint(go);
    j = {{"x", p.x}, {"y", float(zn::Screen::height()) - p.y}, {"width", zn::Screen::width()}, {"height", zn::Screen::height()}};
  }
  out = j.dump();
  return out.c_str();
}

// Where the open parents' gate's right answer is, as zandrimo_web_locate says it; {} when no
// gate is open. (A grown-up's finger: the gate is drawn by the game, it is no scenario target.)
EMSCRIPTEN_KEEPALIVE const char* zandrimo_web_gate_answer() {
  static std::string out;
  nlohmann::json j = nlohmann::json::object();
  if (game::ParentsGate::IsOpen()) {
    const game::GateQuestion& q = game::ParentsGate::Question();
    std::vector<zn::Rect> buttons = game::ParentsGate::ButtonRects();
    for (size_t i = 0; i < q.choices.size() && i < buttons.size(); ++i)
      if (q.choices[i] == q.answer) {
        const zn::Rect& b = buttons[i];
        j = {{"x", b.x + b.width / 2}, {"y", b.y + b.height / 2}, {"width", zn::Screen::width()}, {"height", zn::Screen::height()}};
      }
  }
  out = j.dump();
  return out.c_str();
}

// The open share sheet's buttons, as the player presses them: "save", "copy" or "cancel".
// 0 when no sheet is open or the action failed.
EMSCRIPTEN_KEEPALIVE int zandrimo_web_share(const char* action) {
  if (!zn::ShareSheet::IsOpen()) return 0;
  std::string a = action ? action : "";
  bool ok = a == "cancel";
  if (a == "save") ok = zn::ShareSheet::SavePictureToPictures();
  if (a == "copy") {
    zn::ShareSheet::CopyTextToClipboard();
    ok = true;
  }
  if (ok) zn::ShareSheet::Close();
  return ok ? 1 : 0;
}

// Milliseconds of main-loop work per frame, the mean of the last 120 frames (0 before them).
EMSCRIPTEN_KEEPALIVE double zandrimo_web_frame_ms() { return app::the_run ? app::the_run->cost_mean_ms : 0; }

EMSCRIPTEN_KEEPALIVE const char* zandrimo_web_state() {
  static std::string out;
  out = app::StateDump::Collect(true).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return out.c_str();
}

}  // extern "C"
