#pragma once
// The device screen in pixels, its safe area and the sleep time-out.
#include <algorithm>

#include "engine/core/math.h"

namespace zn {

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// Pixels the system keeps for itself along each edge of the screen: a notch, rounded corners,
// the status bar, the strip where the system's gestures begin. The platform that knows them
// (a phone's display data, the page's `env(safe-area-inset-*)`, the `--safe-area` option) says
// so once; they hold through later size changes.
struct ScreenInsets {
  int top = 0, right = 0, bottom = 0, left = 0;
  constexpr bool empty() const { return top == 0 && right == 0 && bottom == 0 && left == 0; }
  constexpr bool operator==(const ScreenInsets&) const = default;
};

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // The part of the screen left to the game, in pixels with a lower-left origin: the whole
  // screen less the insets (always at least one pixel each way).
  static Rect safeArea() {
    ScreenInsets i = clampedInsets();
    return {float(i.left), float(i.bottom), float(width_ - i.left - i.right), float(height_ - i.top - i.bottom)};
  }
  // The same with a top-left origin, as the overlays draw.
  static Rect safeAreaTopLeft() {
    ScreenInsets i = clampedInsets();
    return {float(i.left), float(i.top), float(width_ - i.left - i.right), float(height_ - i.top - i.bottom)};
  }
  static ScreenInsets safeInsets() { return insets_; }
  static float dpi() { return dpi_; }
  static int sleepTimeout() { return sleep_timeout_; }
  static void SetSleepTimeout(int t) { sleep_timeout_ = t; }

  // A size change keeps the insets: they belong to the device, not to the window's shape.
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static void SetSafeInsets(ScreenInsets insets) {
    insets_ = {std::max(0, insets.top), std::max(0, insets.right), std::max(0, insets.bottom),
               std::max(0, insets.left)};
  }
  static void SetDpi(float dpi) { dpi_ = dpi; }

  // The screen the interface is designed for, in its own units: the canvas scales it to fit
  // the real screen. The game names its own at boot; the default is a portrait phone.
  static Vec2 referenceSize() { return reference_; }
  static void SetReferenceSize(Vec2 size) {
    if (size.x > 0 && size.y > 0) reference_ = size;
  }

 private:
  // Insets larger than the screen leave it one pixel.
  static ScreenInsets clampedInsets() {
    ScreenInsets i;
    i.left = std::min(insets_.left, width_ - 1);
    i.right = std::min(insets_.right, width_ - 1 - i.left);
    i.top = std::min(insets_.top, height_ - 1);
    i.bottom = std::min(insets_.bottom, height_ - 1 - i.top);
    return i;
  }
  static inline int width_ = 1080, height_ = 1920;
  static inline ScreenInsets insets_{};
  static inline float dpi_ = 160;
  static inline Vec2 reference_{1080, 1920};
  static inline int sleep_timeout_ = SleepTimeout::SystemSetting;
};

}  // namespace zn
