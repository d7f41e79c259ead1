#pragma once
// The share entry points the dance scene calls: capture the screen, then share the picture.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace game {

class Manager {
 public:
  static constexpr const char* kScreenshotFile = "Screenshot.png";
  static constexpr double kLoadBackDelay = 1.0;  // seconds: the file is surely written by then

  // Captures the screen to "Screenshot.png" in the data folder and hands the picture (or none)
  // to `callback` on the main thread a second later.
  static void CaptureScreenshot(std::function<void(std::shared_ptr<zn::Sprite>)> callback);
  // Shares the last capture.
  static void SharePicture();
  // A text-only share.
  static void ShareText(const std::string& text);
  // The data folder followed by "/Screenshot.png".
  static std::string ScreenshotPath();
};

}  // namespace game
