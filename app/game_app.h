#pragma once
// The running game process: sets up the engine services, runs the start-up sequence, loads the
// first scene and runs frames. `Restart` rebuilds everything as a new process would, on the same
// data folder.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/screen.h"
#include "game/state/SceneTable.h"

namespace app {

struct Options {
  bool headless = false;
  std::string script;
  std::string data_dir;
  std::optional<uint64_t> seed;
  int screen_w = 0, screen_h = 0;  // 0: the backend's default
  zn::ScreenInsets safe_insets;    // --safe-area: a notch and the system's bars, emulated
  std::string first_scene = game::SceneName(game::kIntroScene);
  std::string out_dir = ".";
  bool offline = false;
  long monkey_events = -1;
  std::string exe_path;
  std::string log_file;  // empty: zandrimo.log in the data folder
  bool data_in_use = false;  // another instance holds the data folder (a browser's other tab)
  std::string language;  // a language tag ("de", "pt-BR") for this run; empty: the stored or system one
  // Headless: the mixed sound as the player would hear it, written to this file (raw 16-bit
  // stereo at 44.1 kHz); frames then run at the speed of the clock, so the sound keeps time.
  std::string audio_out;
};

class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();

  const Options& options() const { return options_; }
  // Services, start-up sequence and the first scene. False (with an error line saying why)
  // when there is no safe data folder.
  bool Boot();
  // One frame of dt seconds (headless: always 1/60).
  void Frame(float dt);
  void Restart();
  std::string SettingsPath() const;

 private:
  void RecordSound(const std::string& file);
  std::chrono::steady_clock::time_point paced_from_;
  long long paced_frames_ = 0;
  void StartProcess();
  Options options_;
};

}  // namespace app
