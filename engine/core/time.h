#pragma once
// Frame time. In headless runs every frame is exactly 1/60 s, so runs repeat exactly.
#include <cstdint>

namespace zn {

struct Time {
  static inline float deltaTime = 0;          // scaled
  static inline float unscaledDeltaTime = 0;
  static inline float timeScale = 1;
  static inline double time = 0;              // scaled seconds since start
  static inline double unscaledTime = 0;
  static inline int64_t frameCount = 0;
  // Frames since the OS process started: unlike frameCount it survives Reset (an in-process
  // restart), so caches that outlive a restart can age by it.
  static inline int64_t framesSinceLaunch = 0;

  static constexpr float kFixedStep = 1.f / 60.f;

  static void Advance(float unscaled_dt) {
    unscaledDeltaTime = unscaled_dt;
    deltaTime = unscaled_dt * timeScale;
    unscaledTime += unscaled_dt;
    time += deltaTime;
    ++frameCount;
    ++framesSinceLaunch;
  }
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = 0;
    frameCount = 0;
  }
};

}  // namespace zn
