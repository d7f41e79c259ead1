#pragma once
// Screen capture for sharing: writes the next rendered frame as a PNG into the data folder, and
// loads such a file back after a delay, calling back on the main thread with a sprite of the
// whole picture (centred pivot, 100 pixels per unit) or with none when loading fails.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace zn {

class ScreenCapture {
 public:
  using Callback = std::function<void(std::shared_ptr<Sprite> picture)>;

  // Full path of a capture file in the data folder; empty for a name that is not a plain file
  // name (no folders, nothing hidden).
  static std::string PathFor(const std::string& file_name);
  // The next rendered frame goes to <data folder>/<file_name>; an older file of that name is
  // removed first, so a failed capture never hands back a stale picture.
  static void CaptureScreenshot(const std::string& file_name);
  // Loads <data folder>/<file_name> once `delay_seconds` of unscaled time have passed.
  static void LoadAfter(const std::string& file_name, double delay_seconds, Callback callback);
  // Hands over the loads that are due (the frame does this once, after the platform's events).
  static void Step();

  // Test knob: the next capture writes nothing (a full disk, a lost surface).
  static void FailNextCapture();
  static int CapturesWritten();
  // Drops pending loads and captures without calling back.
  static void ResetForNewProcess();
};

}  // namespace zn
