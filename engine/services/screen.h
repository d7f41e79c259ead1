#pragma once
// The device screen in pixels, its safe area and the sleep time-out.
#include "engine/core/math.h"

namespace zn {

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static Rect safeArea() { return safe_area_; }
  static float dpi() { return dpi_; }
  static int sleepTimeout() { return sleep_timeout_; }
  static void SetSleepTimeout(int t) { sleep_timeout_ = t; }

  // A size change also resets the safe area to the whole screen.
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
    safe_area_ = {0, 0, float(width_), float(height_)};
  }
  static void SetSafeArea(Rect r) { safe_area_ = r; }
  static void SetDpi(float dpi) { dpi_ = dpi; }

  // The screen the interface is designed for, in its own units: the canvas scales it to fit
  // the real screen. The game names its own at boot; the default is a portrait phone.
  static Vec2 referenceSize() { return reference_; }
  static void SetReferenceSize(Vec2 size) {
    if (size.x > 0 && size.y > 0) reference_ = size;
  }

 private:
  static inline int width_ = 1080, height_ = 1920;
  static inline Rect safe_area_{0, 0, 1080, 1920};
  static inline float dpi_ = 160;
  static inline Vec2 reference_{1080, 1920};
  static inline int sleep_timeout_ = SleepTimeout::SystemSetting;
};

}  // namespace zn
