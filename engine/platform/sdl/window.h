#pragma once
// The desktop window: portrait, resizable, F11 for full screen (F11 again gives the window back
// as it was), the mouse as one finger and a touch screen's fingers as the others, Escape or Backspace as the back key, window focus as app
// focus, the close button quits.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/ui/event_system.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace zn {

class SceneRenderer;
class SoftwareBackend;
class SoftwareFrame;

class Window : public Platform {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Whether a display can be used at all (a display server answers).
  static bool DisplayAvailable();

  // logical_w/h > 0: the game sees exactly that screen, scaled into the window.
  bool Open(const std::string& title, int logical_w, int logical_h);
  // Why Open failed, for the player ("this display's colours cannot be drawn (...)").
  const std::string& problem() const { return problem_; }

  void PollEvents() override;
  // Draws the frame, and hands it to whoever waits for a picture.
  void Render() override;
  void Present() override;
  // The current picture, read back (the caller owns it).
  SDL_Surface* Snapshot() override;
  void ResetRendering() override;
  size_t ReleaseIdlePictures() override;
  bool vsync() const { return vsync_; }
  // Runs frames until the game asks to quit, each given the time since the one before (at most
  // 0.1 s: a stall must not leap the game ahead), paced to 60 Hz where vsync does not pace them;
  // a screen that stays still is run at 20 Hz, and at once again on any input.
  void RunUntilQuit(const std::function<void(float dt)>& frame);

 private:
  void FollowSize();
  void ToggleFullscreen();
  // One of SDL's finger events, numbered by the slot the finger holds while it is down.
  void PushFinger(uint32_t type, int64_t touch, int64_t finger, float x, float y);
  void ReleaseLostFingers(int64_t touch);
  struct FingerSlot {
    bool used = false;
    int64_t touch = 0, finger = 0;
    Vec2 at{};  // where it was last seen (screen pixels)
  };
  std::array<FingerSlot, kMostFingers> fingers_{};
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string problem_;
  // Without a graphics card: our blitter draws straight into the window's own pixels and only
  // the rectangles a frame changed are shown.
  SDL_Surface* surface_ = nullptr;
  SoftwareBackend* soft_ = nullptr;  // scene_'s, then
  bool exposed_ = false;             // the window was uncovered: all of it is shown again
  int still_frames_ = 0;             // frames in a row that changed no pixel (our blitter only)
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<SoftwareFrame> software_;
  bool logical_ = false;
  bool fullscreen_ = false;
  int windowed_x_ = 0, windowed_y_ = 0, windowed_w_ = 0, windowed_h_ = 0;  // to go back to
  bool vsync_ = false;
  bool mouse_down_ = false;
};

}  // namespace zn
