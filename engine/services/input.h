#pragma once
// Input state for the current frame: the pointer (mouse or finger) and the back key.
// Screen points are pixels with the origin at the lower-left corner, y up.
// The pointer is the one that made the press; every finger held (the mouse counts as one, with
// its own id) is also listed with its id.
#include <vector>

#include "engine/core/math.h"

namespace zn {

class Input {
 public:
  // Back key (Escape or Backspace on desktop). A press made between frames or while platform
  // events are read counts as released during the frame that follows. A key that something
  // covering the game took (engine/core/covers.h) is not reported.
  static bool GetBackKeyUp() { return back_up_; }
  static void PressBack() { back_pending_ = true; }
  static void ConsumeBack() { back_up_ = false; }

  static Vec2 pointerPosition() { return pointer_; }
  // A press is held, or any finger is down.
  static bool pointerHeld() { return held_ || !fingers_.empty(); }
  static bool pointerDownThisFrame() { return down_; }
  static bool pointerUpThisFrame() { return up_; }
  static void PointerDown(Vec2 p) { pointer_ = p; held_ = true; down_ = true; }
  static void PointerMove(Vec2 p) { pointer_ = p; }
  static void PointerUp(Vec2 p) { pointer_ = p; held_ = false; up_ = true; }

  struct Finger {
    int id;
    Vec2 position;
  };
  // Every finger down now, in the order they came down.
  static const std::vector<Finger>& fingers() { return fingers_; }
  static void FingerDown(int id, Vec2 p) {
    FingerUp(id);
    fingers_.push_back({id, p});
  }
  static void FingerMove(int id, Vec2 p) {
    for (Finger& f : fingers_)
      if (f.id == id) f.position = p;
  }
  static void FingerUp(int id) {
    for (auto it = fingers_.begin(); it != fingers_.end(); ++it)
      if (it->id == id) {
        fingers_.erase(it);
        return;
      }
  }

  // Start of a frame: the one-frame flags clear, before platform events arrive.
  static void BeginFrame() { back_up_ = down_ = up_ = false; }
  // After platform events: presses made so far belong to this frame.
  static void LatchEvents() {
    back_up_ = back_pending_;
    back_pending_ = false;
  }
  static void Reset() {
    BeginFrame();
    back_pending_ = false;
    held_ = false;
    pointer_ = {};
    fingers_.clear();
  }

 private:
  static inline bool back_up_ = false;
  static inline bool back_pending_ = false;
  static inline Vec2 pointer_{};
  static inline bool held_ = false, down_ = false, up_ = false;
  static inline std::vector<Finger> fingers_;
};

}  // namespace zn
