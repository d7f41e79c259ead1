#include "game/dance/ButtonOperations_DanceScene.h"

#include "game/ads/ReklamManager.h"
#include "game/dance/ButtonManager_DanceScene.h"
#include "game/menus/settings/SettingsController.h"
#include "game/state/GameInfo.h"

namespace game {

void ButtonOperations_DanceScene::Awake() {
  InternetControlLocal::Awake();
  if (!commonFunctions) commonFunctions = zn::GameObject::Find("CommonFunctions");
}

SettingsController* ButtonOperations_DanceScene::Notices() const {
  zn::GameObject* coin_button = zn::GameObject::Find("CoinPlusImage");
  return coin_button ? coin_button->GetComponent<SettingsController>() : nullptr;
}

void ButtonOperations_DanceScene::Pressed() {
  InternetKontrolLocal();
  switch (type) {
    case kChangeBackground:
      if (GameInfo::backgroundChangeCounter < kFreeBackgroundChanges) {
        if (manager) manager->ChangeBackground();
        return;
      }
      PaidChange(kRewardBackground);
      return;
    case kChangeDance:
      PaidChange(kRewardDance);
      return;
    case kShare:
      StartShare();
      return;
    default:
      return;
  }
}

void ButtonOperations_DanceScene::PaidChange(int reward_type) {
  SettingsController* notices = Notices();
  if (!GameInfo::internetVar) {
    if (CharactersPanel) CharactersPanel->SetActive(false);
    if (notices) notices->ShowNoInternetConnectionPanel();
    return;
  }
  const auto& video = GameInfo::rewardedVideo;
  if (video && video->CanShowAd()) {
    GameInfo::OdulTip = reward_type;
    GameInfo::OdulIcinNesne = manager ? zn::Ref<zn::GameObject>(manager->gameObject()) : zn::Ref<zn::GameObject>();
    if (GameInfo::reklamManager) GameInfo::reklamManager->ShowAd_Rewarded();
    return;
  }
  if (CharactersPanel) CharactersPanel->SetActive(false);
  if (notices) notices->ShowAdNotReadyPanel();
}

void ButtonOperations_DanceScene::StartShare() {
  if (GameInfo::ShareMetotBaslatildi) return;
  GameInfo::ShareMetotBaslatildi = true;
  GameInfo::OdulTip = kRewardShareRunning;
  GameInfo::OdulIcinNesne = manager ? zn::Ref<zn::GameObject>(manager->gameObject()) : zn::Ref<zn::GameObject>();
  if (manager) manager->TakeScreenshot();
  // The share control is gone until the scene is loaded again.
  gameObject()->SetActive(false);
}

// Every active control runs this; the first converts the type, so the reward is paid once.
void ButtonOperations_DanceScene::OnApplicationFocus(bool has_focus) {
  if (!has_focus) return;
  if (GameInfo::OdulTip == kRewardShareRunning && !GameInfo::ShareMetotBaslatildi) {
    GameInfo::OdulTip = kRewardShare;
    GameInfo::odulHaketti = true;
  }
}

}  // namespace game
