/*
 * Decides what a press on a dance control costs and starts it. A free change goes straight to the
 * manager; a paid one passes the connection check, the video check and the offer card, then leaves
 * its reward in Rewards before the ad opens. Sharing passes the parents' gate, records
 * ShareRunning, and is turned into coins when focus returns. ShareMetotBaslatildi is the state
 * shared with the manager: true from the start of a share until the capture's callback clears it.
 */
#include "game/dance/ButtonOperations_DanceScene.h"

#include "game/ads/ReklamManager.h"
#include "game/ads/VideoOffer.h"
#include "engine/ui/graphic.h"
#include "game/dance/ButtonManager_DanceScene.h"
#include "game/menus/settings/SettingsController.h"
#include "game/shell/ParentsGate.h"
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
      // Counts 0, 1 and 2 change for free; from 3 on the video is asked for, until its reward sets
      // the counter back to 0.
      if (GameInfo::backgroundChangeCounter < kFreeBackgroundChanges) {
        if (manager) manager->ChangeBackground();
        return;
      }
      PaidChange(RewardKind::NextBackground);
      return;
    case kChangeDance:
      PaidChange(RewardKind::NextDance);
      return;
    case kShare:
      // The share sheet leaves the game: a grown-up says yes first.
      if (!GameInfo::ShareMetotBaslatildi)
        ParentsGate::Guard(GateGuard::Share, this, &ButtonOperations_DanceScene::StartShare);
      return;
    default:
      return;
  }
}

void ButtonOperations_DanceScene::PaidChange(RewardKind reward) {
  SettingsController* notices = Notices();
  if (!GameInfo::internetVar) {
    if (CharactersPanel) CharactersPanel->SetActive(false);
    if (notices) notices->ShowNoInternetConnectionPanel(OfferPicture());
    return;
  }
  const auto& video = GameInfo::rewardedVideo;
  if (video && video->CanShowAd()) {
    // The child chooses the video on a card that shows what it brings.
    zn::Ref<ButtonOperations_DanceScene> self(this);
    // The card may be answered after the scene is gone, so the callback checks that the control
    // still exists.
    VideoOffer::Ask(OfferPicture(), [self, reward] {
      if (ButtonOperations_DanceScene* op = self.get()) op->StartPaidVideo(reward);
    });
    return;
  }
  if (CharactersPanel) CharactersPanel->SetActive(false);
  if (notices) notices->ShowAdNotReadyPanel();
}

void ButtonOperations_DanceScene::StartPaidVideo(RewardKind reward) {
  const auto& video = GameInfo::rewardedVideo;
  // Asked again because the connection and the ad may both have changed while the card was open.
  if (GameInfo::internetVar && video && video->CanShowAd()) {
    // The target is the manager's object, because the reward handlers look for
    // ButtonManager_DanceScene on it.
    Rewards::Ask(reward, manager ? manager->gameObject() : nullptr);
    if (GameInfo::reklamManager) GameInfo::reklamManager->ShowAd_Rewarded();
    return;
  }
  SettingsController* notices = Notices();
  if (CharactersPanel) CharactersPanel->SetActive(false);
  if (!notices) return;
  if (GameInfo::internetVar)
    notices->ShowAdNotReadyPanel();
  else
    notices->ShowNoInternetConnectionPanel(OfferPicture());
}

// The control's own picture: the dance sign, or the next background itself.
std::shared_ptr<zn::Sprite> ButtonOperations_DanceScene::OfferPicture() const {
  if (type == kChangeBackground) {
    const auto& backgrounds = GameInfo::DanceBackgrounds;
    if (!backgrounds.empty()) {
      // Wraps round: with 4 backgrounds and index 3, (3 + 1) % 4 gives 0, the first one.
      const size_t next = size_t(GameInfo::DanceBackgroundIndex + 1) % backgrounds.size();
      if (backgrounds[next]) return backgrounds[next];
    }
  }
  zn::Transform* icon = const_cast<zn::Transform&>(transform()).Find("Icon");
  auto* image = icon ? icon->gameObject()->GetComponent<zn::Image>() : nullptr;
  return image ? image->sprite : nullptr;
}

void ButtonOperations_DanceScene::StartShare() {
  // The gate may answer late, and a second yes must not start another capture.
  if (GameInfo::ShareMetotBaslatildi) return;
  GameInfo::ShareMetotBaslatildi = true;
  // Recorded before the capture starts, because a failed capture drops this very request.
  Rewards::Ask(RewardKind::ShareRunning, manager ? manager->gameObject() : nullptr);
  if (manager) manager->TakeScreenshot();
  // The share control is gone until the scene is loaded again.
  gameObject()->SetActive(false);
}

// Every active control runs this; the first converts the type, so the reward is paid once.
void ButtonOperations_DanceScene::OnApplicationFocus(bool has_focus) {
  if (!has_focus) return;
  if (Rewards::Asked() == RewardKind::ShareRunning && !GameInfo::ShareMetotBaslatildi) {
    Rewards::Ask(RewardKind::ShareCoins, GameInfo::OdulIcinNesne.get());
    GameInfo::odulHaketti = true;
  }
}

}  // namespace game
