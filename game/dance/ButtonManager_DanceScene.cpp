#include "game/dance/ButtonManager_DanceScene.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/common/CommonFunctions.h"
#include "game/dance/IntializeSelectedParts.h"
#include "game/share/Manager.h"
#include "game/state/GameInfo.h"

namespace game {

void ButtonManager_DanceScene::ShowCharacters() {
  if (CharactersPanel) CharactersPanel->SetActive(true);
}

void ButtonManager_DanceScene::ChangeDance() {
  ShowCharacters();
  if (bodyParts) bodyParts->ChangeAnimator();
}

void ButtonManager_DanceScene::ChangeBackground() {
  ShowCharacters();
  if (!commonFunctions) return;
  if (auto* common = commonFunctions->GetComponent<CommonFunctions>()) common->ChangeDanceBackground();
}

void ButtonManager_DanceScene::TakeScreenshot() { Manager::CaptureScreenshot(&ScreenshotCaptured); }

void ButtonManager_DanceScene::ScreenshotCaptured(std::shared_ptr<zn::Sprite> picture) {
  if (picture) {
    Manager::SharePicture();
    // With type 50 the poller pays nothing; the coins come when the player returns.
    GameInfo::odulHaketti = true;
    GameInfo::ShareMetotBaslatildi = false;
    return;
  }
  // Without a picture there is no share: free the share control for the next visit and leave no
  // share reward waiting for a focus change.
  zn::Log::Error("Share: the screenshot could not be loaded; nothing shared");
  GameInfo::ShareMetotBaslatildi = false;
  if (GameInfo::OdulTip == 50) {
    GameInfo::OdulTip = -1;
    GameInfo::OdulIcinNesne.reset();
  }
}

void ButtonManager_DanceScene::OnDestroy() { zn::Tweens::KillAll(false); }

}  // namespace game
