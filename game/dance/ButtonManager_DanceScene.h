#pragma once
// The dance scene's actions: next dance, next background, screenshot and share. Its rewards
// (registered at boot) call ChangeDance and ChangeBackground on it after a video, and pay the
// share's coins on its hub.
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/render/sprite.h"

namespace game {

class IntializeSelectedParts;

class ButtonManager_DanceScene : public zn::Component {
 public:
  zn::Ref<IntializeSelectedParts> bodyParts;
  zn::Ref<zn::GameObject> commonFunctions;  // the scene's "CommonFunctions"
  zn::Ref<zn::GameObject> CharactersPanel;  // hidden while a notice shows
  zn::Ref<zn::GameObject> shareButton;       // back after a share that could not be made
  zn::Ref<zn::GameObject> shareFailedToast;  // "Oops! No picture to share this time."

  // The characters dance the next dance.
  void ChangeDance();
  // The next background behind the dancers.
  void ChangeBackground();
  // Takes the picture to share and opens the share sheet with it.
  void TakeScreenshot();
  void OnDestroy() override;

  // Boot: what the dance's videos pay (next dance, next background) and the share's +15.
  static void RegisterRewards();

 private:
  // The capture's callback. It uses no state of the component, so it runs even when the scene
  // was left during the capture's one-second wait.
  static void ScreenshotCaptured(std::shared_ptr<zn::Sprite> picture);
  // The picture could not be made (a full disk): the player is told, and may try again.
  void ShareFailed();
  void ShowCharacters();
  zn::Tween toast_timer_;
};

}  // namespace game
