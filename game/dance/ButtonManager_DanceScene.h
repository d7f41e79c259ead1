#pragma once
// The dance scene's actions: next dance, next background, screenshot and share. The reward
// dispatch calls ChangeDance and ChangeBackground on this component after a video.
#include <memory>

#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace game {

class IntializeSelectedParts;

class ButtonManager_DanceScene : public zn::Component {
 public:
  zn::Ref<IntializeSelectedParts> bodyParts;
  zn::Ref<zn::GameObject> commonFunctions;  // the scene's "CommonFunctions"
  zn::Ref<zn::GameObject> CharactersPanel;  // hidden while a notice shows

  void ChangeDance();
  void ChangeBackground();
  void TakeScreenshot();
  void OnDestroy() override;

 private:
  // The capture's callback. It uses no state of the component, so it runs even when the scene
  // was left during the capture's one-second wait.
  static void ScreenshotCaptured(std::shared_ptr<zn::Sprite> picture);
  void ShowCharacters();
};

}  // namespace game
