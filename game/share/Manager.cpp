/*
 * Static helpers that capture the screen to one fixed file, load it back after a delay and pass
 * shares on to ShareManager.
 */
#include "game/share/Manager.h"

#include "engine/services/application.h"
#include "engine/share/capture/screen_capture.h"
#include "game/share/ShareManager.h"

namespace game {

void Manager::CaptureScreenshot(std::function<void(std::shared_ptr<zn::Sprite>)> callback) {
  zn::ScreenCapture::CaptureScreenshot(kScreenshotFile);
  zn::ScreenCapture::LoadAfter(kScreenshotFile, kLoadBackDelay, std::move(callback));
}

void Manager::SharePicture() { ShareManager::Instance().SharePicture(ScreenshotPath()); }

void Manager::ShareText(const std::string& text) { ShareManager::Instance().ShareText(text); }

// Must name the file CaptureScreenshot wrote, hence the shared constant kScreenshotFile.
std::string Manager::ScreenshotPath() {
  return zn::Application::persistentDataPath() + "/" + kScreenshotFile;
}

}  // namespace game
