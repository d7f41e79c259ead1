#pragma once
// The engine as a whole: every service set up once at boot, then one frame after another.
// The whole frame reads top to bottom in Engine::Frame. A platform brings the events in and
// shows the picture: the desktop window, or, without one, memory (pictures are drawn only when
// someone waits for one).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/services/screen.h"

struct SDL_Surface;

namespace zn {

class Platform {
 public:
  virtual ~Platform() = default;
  // Platform events into input: the pointer, the back key, focus, the screen's size, quitting.
  virtual void PollEvents() = 0;
  virtual void Render() = 0;
  virtual void Present() = 0;
  // The picture now shown, drawn again and read back (the caller owns it); null when the
  // platform has no picture of its own and it is drawn in memory instead.
  virtual SDL_Surface* Snapshot() { return nullptr; }
  // The rendering device lost its textures (or all of itself): every picture is made again
  // from its source, and the next frame is drawn whole.
  virtual void ResetRendering() {}
  // Short of memory: lets go of the pictures the last frame did not show; the bytes let go of.
  virtual size_t ReleaseIdlePictures() { return 0; }
};

// What the game tells the engine at boot.
struct EngineConfig {
  std::string app_name;           // the data folder's and the installed resources' folder name
  std::vector<std::string> fonts;  // font families, best first (any bold sans after them)
  Vec2 reference_size{1080, 1920};  // the screen the interface is designed for
  std::string data_dir;           // empty: $XDG_DATA_HOME/<app_name>
  std::string log_file;           // empty: <app_name>.log in the data folder
  bool data_in_use = false;       // the platform knows another instance holds the data folder
  std::string exe_path;           // the resources are found beside the binary or installed
  std::string store_web_details;  // the web page that stands for a store link (Application)
  int screen_w = 0, screen_h = 0;  // 0: the platform's own size
  ScreenInsets safe_insets;        // what the system keeps of the screen's edges (emulated)
  bool headless = false;
  std::optional<bool> network;     // a fixed answer for reachability; nullopt: ask the machine
  std::optional<uint64_t> seed;    // nullopt: seeded from the clock
};

class Engine {
 public:
  // Sets up every service once: data folder and log, resources, fonts, screen, network,
  // random, the overlays of the ad network and the share sheet, headless audio. False (and an
  // error line) when the data folder cannot be made or is not safe (another user's, writable by
  // all). The folder is locked for this process; when another holds it, the settings store
  // never saves.
  static bool Boot(const EngineConfig& config);
  // One frame of dt seconds of unscaled time.
  static void Frame(float dt);
  // Forgets everything of this process, as a new one on the same data would start: the scene,
  // queued work, time, input, caches, tweens, animators, sounds, ads, shares and captures.
  static void NewProcess();
  // The rendering device's pictures are lost, as a device reset loses them: every one is made
  // again from its source for the next picture (the frame does this for the platform's
  // reset events; a test may ask at once).
  static void ResetRendering();
  // Where frames come from and go; null: headless.
  static void SetPlatform(Platform* platform);
  static const EngineConfig& Config();
};

}  // namespace zn
