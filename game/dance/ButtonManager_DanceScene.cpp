/*
 * Carries out the dance scene's actions and holds the handlers that pay its rewards. A change of
 * dance or background first brings the characters back, then hands the work to the assembly or the
 * hub. Sharing goes on in a capture callback that leaves its outcome in GameInfo and Rewards, so
 * it needs no living component; only the failure notice does.
 */
#include "game/dance/ButtonManager_DanceScene.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/ads/Rewards.h"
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

void ButtonManager_DanceScene::TakeScreenshot() {
  zn::Ref<ButtonManager_DanceScene> self(this);
  Manager::CaptureScreenshot([self](std::shared_ptr<zn::Sprite> picture) {
    // Read before the move below, which leaves the pointer empty.
    bool made = picture != nullptr;
    ScreenshotCaptured(std::move(picture));
    // The scene may be gone by now, so the component is looked up again; the static part above has
    // already run either way.
    if (ButtonManager_DanceScene* dance = self.get(); dance && !made) dance->ShareFailed();
  });
}

void ButtonManager_DanceScene::ShareFailed() {
  if (shareButton) shareButton->SetActive(true);
  zn::GameObject* toast = shareFailedToast.get();
  if (!toast) return;
  zn::PopNotice(*toast, 2.5f, toast_timer_);
}

void ButtonManager_DanceScene::ScreenshotCaptured(std::shared_ptr<zn::Sprite> picture) {
  if (picture) {
    Manager::SharePicture();
    // While the share runs the poller pays nothing; the coins come when the player returns.
    GameInfo::odulHaketti = true;
    // The focus handler of the dance controls turns ShareRunning into ShareCoins only while this
    // is false, so a focus change during the capture pays nothing.
    GameInfo::ShareMetotBaslatildi = false;
    return;
  }
  // Without a picture there is no share: free the share control for the next visit and leave no
  // share reward waiting for a focus change.
  zn::Log::Error("Share: the screenshot could not be loaded; nothing shared");
  GameInfo::ShareMetotBaslatildi = false;
  // Another kind of reward that is waiting stays untouched.
  if (Rewards::Asked() == RewardKind::ShareRunning) Rewards::Drop();
}

void ButtonManager_DanceScene::OnDestroy() { zn::Tweens::KillAll(false); }

void ButtonManager_DanceScene::RegisterRewards() {
  Rewards::Register(RewardKind::NextDance, &ButtonManager_DanceScene::ChangeDance);
  Rewards::Register(RewardKind::NextBackground, [](zn::GameObject& target) {
    auto* dance = target.GetComponent<ButtonManager_DanceScene>();
    if (!dance) return false;
    GameInfo::backgroundChangeCounter = 0;  // the paid change starts the free changes again
    dance->ChangeBackground();
    return true;
  });
  Rewards::Register(RewardKind::ShareCoins, [](zn::GameObject& target) {
    auto* dance = target.GetComponent<ButtonManager_DanceScene>();
    // A missing component or hub gives false and adds no coins.
    zn::GameObject* hub_object = dance ? dance->commonFunctions.get() : nullptr;
    auto* hub = hub_object ? hub_object->GetComponent<CommonFunctions>() : nullptr;
    if (hub) hub->Kazan_CoinAdet(15);
    return hub != nullptr;
  });
}

}  // namespace game
