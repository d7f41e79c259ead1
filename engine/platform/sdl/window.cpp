#include "engine/platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/keys.h"
#include "engine/platform/sdl/window_manager.h"
#include "engine/render/capture.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/software_backend.h"
#include "engine/services/app_life.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/services/screen.h"
#include "engine/ui/event_system.h"

namespace zn {
namespace {

bool IsCpuGlRenderer(const char* name) {
  if (!name) return false;
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
    if (std::strstr(name, cpu)) return true;
  return false;
}

bool RendererChosen() {
  const char* chosen = std::getenv("SDL_RENDER_DRIVER");
  return chosen && *chosen;
}

// Whether the machine has a graphics device a GL driver could draw on (a DRM node, or the
// devices of the drivers that bring their own). Without one, SDL's accelerated renderer would
// be GL rasterised on the processor, and only making it (a GL context, then throwing it away)
// would cost a start-up more than a hundred milliseconds.
// A browser always draws the page through its own GL (WebGL), whatever the machine under it
// has; its software path would also draw at the page's size, not at the screen's pixels.
bool HasGraphicsDevice() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  for (const char* device : {"/dev/nvidia0", "/dev/dxg"})
    if (std::filesystem::exists(device, ec)) return true;
  return false;
#endif
}

// True for a GL renderer whose driver rasterises on the processor. A renderer the player chose
// with SDL_RENDER_DRIVER is kept whatever it is.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
  if (RendererChosen()) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  return get_string && IsCpuGlRenderer(reinterpret_cast<const char*>(get_string(kGlRenderer)));
}

}  // namespace

Window::Window() = default;

Window::~Window() {
  Application::SetClipboardWriter(nullptr);
  software_.reset();
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wl || !*wl)) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Video stays up for the window that usually follows (starting it again costs 15-20 ms).
  if (SDL_GetNumVideoDisplays() > 0) return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

bool Window::Open(const std::string& title, int logical_w, int logical_h) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("No display: ") + SDL_GetError());
    return false;
  }
  logical_ = logical_w > 0 && logical_h > 0;
  int w = logical_ ? logical_w : 540, h = logical_ ? logical_h : 960;
  // Fit the window on the display, keeping the portrait shape.
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    float fit = std::min({1.f, usable.w * 0.95f / w, usable.h * 0.92f / h});
    w = std::max(64, int(w * fit));
    h = std::max(64, int(h * fit));
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On a phone SDL would otherwise stop the loop inside its event poll when the app is sent
  // away, before the game has heard of it: the game's own background (saved, sound paused, the
  // loop waiting on events) takes its place.
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
  // Fingers come as fingers; the mouse SDL would make of them too is not wanted.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    problem_ = std::string("the window could not open (") + SDL_GetError() + ")";
    Log::Error(std::string("The window could not open: ") + SDL_GetError());
    return false;
  }
  if (RendererChosen() || HasGraphicsDevice())
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  else
    Log::Info("No graphics device: using the software renderer");
  if (renderer_ && DrawsOnTheCpu(renderer_)) {
    // A GL driver that rasterises on the processor costs far more than our own blitter does.
    Log::Info("The graphics driver draws on the processor: using the software renderer");
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  // Straight to the window's own pixels, not through a GL framebuffer.
  if (!renderer_) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  std::string name = "our blitter on the window's pixels";
  if (!renderer_ && !logical_) {
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) {
      SDL_DisplayMode mode{};
      int bits = SDL_GetDesktopDisplayMode(0, &mode) == 0 ? int(SDL_BITSPERPIXEL(mode.format)) : 0;
      problem_ = "its colours" + (bits > 0 ? " (" + std::to_string(bits) + "-bit)" : std::string()) +
                 " cannot be drawn (" + SDL_GetError() + ")";
      Log::Error(std::string("No pixels for the window: ") + SDL_GetError());
      return false;
    }
  }
  // Our blitter draws 32-bit pixels: a window of another kind (a 16- or 15-bit display) is
  // drawn through SDL's software renderer, which converts each frame as it shows it.
  if (surface_ && !SoftwareBackend::DrawsInto(surface_)) {
    Log::Info(std::string("The window's pixels are ") + SDL_GetPixelFormatName(surface_->format->format) +
              ": SDL's software renderer converts the frames");
    surface_ = nullptr;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      problem_ = std::string("its colours cannot be drawn (") + SDL_GetError() + ")";
      Log::Error("The window cannot be drawn: " + problem_);
      return false;
    }
  }
  if (!renderer_ && !logical_) {
    auto backend = std::make_unique<SoftwareBackend>(nullptr);
    soft_ = backend.get();
    scene_ = std::make_unique<SceneRenderer>(std::move(backend));
    FollowSize();
  } else {
    // An emulated screen is scaled into the window by SDL's own software renderer.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      problem_ = std::string("no renderer for the window (") + SDL_GetError() + ")";
      Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
      return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    name = info.name;
    if (logical_) {
      SDL_RenderSetLogicalSize(renderer_, logical_w, logical_h);
      Screen::SetSize(logical_w, logical_h);
    }
    FollowSize();
    scene_ = std::make_unique<SceneRenderer>(Backend::For(renderer_));
  }
  Application::SetClipboardWriter([](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
  Log::Info("Window open (" + name + (vsync_ ? ", vsync" : "") + ")");
  return true;
}

namespace {

// The insets the system keeps of the display the window is on (a notch, rounded corners, the
// status and gesture bars). SDL 2 on the desktop knows none, so nothing is reported and the
// insets given at boot (`--safe-area`) stay; a phone's build reads them here from its display
// data and the game follows them at every size change.
std::optional<ScreenInsets> DisplayInsets(SDL_Window*) { return std::nullopt; }

}  // namespace

void Window::FollowSize() {
  if (auto insets = DisplayInsets(window_)) Screen::SetSafeInsets(*insets);
  if (logical_) return;
  if (soft_) {
    // A window that changed size has new pixels (SDL makes them on asking).
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (pixels != surface_ || !pixels || pixels->w != Screen::width() || pixels->h != Screen::height()) {
      surface_ = pixels;
      soft_->SetDirectTarget(pixels);
      soft_->InvalidateTarget();
      exposed_ = true;
      if (pixels) Screen::SetSize(pixels->w, pixels->h);
    }
    return;
  }
  if (!renderer_) return;
  int dw = 0, dh = 0;
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  if (dw > 0 && dh > 0 && (dw != Screen::width() || dh != Screen::height())) Screen::SetSize(dw, dh);
}

// With a window manager, full screen is its to give; the size-changed events then tell what the
// window got. Without one nobody carries the request out, so the window itself is made as large
// as the display, without its frame. Either way the second press puts the window back where it
// was, at its size.
void Window::ToggleFullscreen() {
  if (!fullscreen_) {
    SDL_GetWindowPosition(window_, &windowed_x_, &windowed_y_);
    SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
    SDL_Rect display{};
    if (WindowManagerRuns(window_)) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    fullscreen_ = true;
  } else {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    if (windowed_w_ > 0 && windowed_h_ > 0) SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
    SDL_SetWindowPosition(window_, windowed_x_, windowed_y_);
    fullscreen_ = false;
  }
  FollowSize();
}

void Window::PollEvents() {
  SDL_Event ev;
  // Mouse positions arrive in window points; the game wants pixels with y up.
  auto to_screen = [this](int x, int y) {
    float fx = float(x), fy = float(y);
    if (!logical_) {
      int ww = 1, wh = 1, dw = 1, dh = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      if (surface_) dw = surface_->w, dh = surface_->h;
      else SDL_GetRendererOutputSize(renderer_, &dw, &dh);
      fx *= float(dw) / std::max(1, ww);
      fy *= float(dh) / std::max(1, wh);
    }
    return Vec2{fx, float(Screen::height()) - fy};
  };
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      // The system's word on the app's life (a phone's; a desktop sends none of these).
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        AppLife::Notify(LifeEvent::EnterBackground);
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        AppLife::Notify(LifeEvent::EnterForeground);
        break;
      case SDL_APP_TERMINATING:
#ifndef __EMSCRIPTEN__
        // In a browser SDL says this at the page's beforeunload, which a page may live on from
        // (a cancelled navigation, the back-forward cache): the page's hiding sends the game to
        // the background instead, and nothing ends it.
        AppLife::Notify(LifeEvent::Terminate);
#endif
        break;
      case SDL_APP_LOWMEMORY:
        AppLife::Notify(LifeEvent::LowMemory);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        AppLife::Notify(LifeEvent::RenderReset);
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::NotifyFocus(true);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::NotifyFocus(false);
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowSize();
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
        // A window minimised (or unmapped) is a phone's app in the background.
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN)
          AppLife::Notify(LifeEvent::EnterBackground);
        if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN) {
          exposed_ = true;  // the first frame back is shown whole
          AppLife::Notify(LifeEvent::EnterForeground);
        }
        break;
      case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_F11) {
          ToggleFullscreen();
        } else if (ev.key.keysym.sym != SDLK_ESCAPE && ev.key.keysym.sym != SDLK_BACKSPACE && ev.key.keysym.sym != SDLK_AC_BACK) {
          Keys::Dispatch(SDL_GetKeyName(ev.key.keysym.sym));
        }
        break;
      case SDL_KEYUP:
        if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_BACKSPACE || ev.key.keysym.sym == SDLK_AC_BACK)
          Input::PressBack();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) break;
        mouse_down_ = true;
        EventSystem::Push(PointerKind::Down, to_screen(ev.button.x, ev.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button != SDL_BUTTON_LEFT || !mouse_down_ || ev.button.which == SDL_TOUCH_MOUSEID) break;
        mouse_down_ = false;
        EventSystem::Push(PointerKind::Up, to_screen(ev.button.x, ev.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        EventSystem::Push(PointerKind::Move, to_screen(ev.motion.x, ev.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        PushFinger(ev.type, ev.tfinger.touchId, ev.tfinger.fingerId, ev.tfinger.x, ev.tfinger.y);
        break;
      default:
        break;
    }
  }
  FollowSize();
}

// A finger's place comes as a share of the window's width and height (of the emulated screen's,
// once SDL maps it for a logical size), so it lands where the mouse would at that point.
void Window::PushFinger(uint32_t type, int64_t touch, int64_t finger, float x, float y) {
  if (touch == SDL_MOUSE_TOUCHID) return;  // the mouse, dressed as a finger
  int slot = -1;
  for (int i = 0; i < int(fingers_.size()); ++i)
    if (fingers_[size_t(i)].used && fingers_[size_t(i)].touch == touch && fingers_[size_t(i)].finger == finger) slot = i;
  if (type == SDL_FINGERDOWN && slot < 0) {
    ReleaseLostFingers(touch);
    for (int i = 0; i < int(fingers_.size()) && slot < 0; ++i)
      if (!fingers_[size_t(i)].used) slot = i;
    if (slot < 0) return;  // more fingers than a hand has: the extra ones press nothing
    fingers_[size_t(slot)] = {true, touch, finger};
  }
  if (slot < 0) return;  // a finger that came down before the window saw it
  Vec2 at{std::clamp(x, 0.f, 1.f) * float(Screen::width()), (1 - std::clamp(y, 0.f, 1.f)) * float(Screen::height())};
  PointerKind kind = type == SDL_FINGERDOWN ? PointerKind::Down : type == SDL_FINGERUP ? PointerKind::Up : PointerKind::Move;
  EventSystem::Push(kind, at, slot);
  fingers_[size_t(slot)].at = at;
  if (type == SDL_FINGERUP) fingers_[size_t(slot)].used = false;
}

// A finger whose lifting never came (a touch the system cancelled) would hold its press for
// ever, and every later finger would press nothing: whatever SDL no longer counts as down on
// that device, with no lifting of it still waiting in the queue, is lifted where it was last seen.
void Window::ReleaseLostFingers(int64_t touch) {
  bool known = false;  // fingers SDL did not see come down (made up for a test) are not its to count
  for (int d = 0; d < SDL_GetNumTouchDevices() && !known; ++d) known = SDL_GetTouchDevice(d) == touch;
  if (!known) return;
  const int down = SDL_GetNumTouchFingers(touch);
  SDL_Event waiting[32];
  const int lifts = std::max(0, SDL_PeepEvents(waiting, 32, SDL_PEEKEVENT, SDL_FINGERUP, SDL_FINGERUP));
  for (int i = 0; i < int(fingers_.size()); ++i) {
    FingerSlot& slot = fingers_[size_t(i)];
    if (!slot.used || slot.touch != touch) continue;
    bool still_down = false;
    for (int k = 0; k < down && !still_down; ++k)
      if (SDL_Finger* f = SDL_GetTouchFinger(touch, k)) still_down = f->id == slot.finger;
    for (int k = 0; k < lifts && !still_down; ++k)
      still_down = waiting[k].tfinger.touchId == touch && waiting[k].tfinger.fingerId == slot.finger;
    if (still_down) continue;
    EventSystem::Push(PointerKind::Up, slot.at, i);
    slot.used = false;
  }
}

void Window::Render() {
  if (!scene_) return;
  if (AppLife::InBackground()) AppLife::CountFrameInBackground();
  scene_->DrawFrame();
  if (FrameCapture::HasRequests()) {
    SDL_Surface* s = Snapshot();
    FrameCapture::Deliver(s);
    if (s) SDL_FreeSurface(s);
  }
}

SDL_Surface* Window::Snapshot() {
  if (!scene_) return nullptr;
  if (surface_) {
    // The window's own pixels hold the frame drawn last.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) Log::Error(std::string("The frame could not be read back: ") + SDL_GetError());
    return s;
  }
  if (logical_) {
    // The window shows a scaled copy; the picture is the emulated screen itself.
    if (!software_) software_ = std::make_unique<SoftwareFrame>();
    SDL_Surface* frame = software_->Render();
    return frame ? SDL_DuplicateSurface(frame) : nullptr;
  }
  scene_->DrawFrame();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    Log::Error(std::string("The frame could not be read back: ") + SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void Window::ResetRendering() {
  if (scene_) scene_->DiscardPictures();
  exposed_ = true;
}

size_t Window::ReleaseIdlePictures() {
  size_t bytes = scene_ ? scene_->ReleaseIdlePictures() : 0;
  software_.reset();  // the emulated screen's copy for pictures, drawn again when asked
  return bytes;
}

void Window::Present() {
  if (AppLife::InBackground()) AppLife::CountFrameInBackground();
  if (!soft_) {
    if (renderer_) SDL_RenderPresent(renderer_);
    return;
  }
  // Only what the frame changed goes to the display; a frame that changed nothing shows nothing.
  if (exposed_) {
    exposed_ = false;
    still_frames_ = 0;
    SDL_UpdateWindowSurface(window_);
    return;
  }
  const std::vector<PixelRect>& changed = soft_->Damage();
  if (changed.empty()) {
    ++still_frames_;
    return;
  }
  still_frames_ = 0;
  std::vector<SDL_Rect> rects;
  rects.reserve(changed.size());
  for (const PixelRect& r : changed) rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

namespace {
constexpr int kStillBeforeResting = 30;
constexpr double kRestingPeriod = 1.0 / 20;
constexpr int kBackgroundWaitMs = 1000;
}  // namespace

void Window::RunUntilQuit(const std::function<void(float dt)>& frame) {
  const double freq = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!Application::QuitRequested()) {
    Uint64 start = SDL_GetPerformanceCounter();
    float dt = std::clamp(float(double(start - last) / freq), 0.f, 0.1f);
    last = start;
    frame(dt);
    // In the background the game only waits for the event that brings it back.
    if (AppLife::InBackground()) {
      if (!Application::QuitRequested()) SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
      continue;
    }
    // Vsync paces the frames; where the driver ignores it, wait out the rest of 1/60 s. A screen
    // that has not changed for half a second is looked at again only every 1/20 s, or as soon
    // as the player does something: what starts moving on its own then starts a frame or two
    // late, and runs at full rate from its first changed frame on.
    double period = still_frames_ >= kStillBeforeResting ? kRestingPeriod : 1.0 / 60;
    double spent = double(SDL_GetPerformanceCounter() - start) / freq;
    if (spent >= period - 0.001) continue;
    int wait_ms = int((period - spent) * 1000);
    if (period > 1.0 / 60) SDL_WaitEventTimeout(nullptr, wait_ms);
    else SDL_Delay(Uint32(wait_ms));
  }
}

}  // namespace zn
