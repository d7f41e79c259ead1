/*
 * Decides whether a builder part is locked and carries a press through to selecting, buying or
 * unlocking it. Start reads the stored lists into isLocked and lockType, and ButtonClick branches
 * on those two fields. Coins unlock at once; a video takes the longer way through the offer card,
 * StartUnlockVideo and the reward table, which calls back the method registered in
 * RegisterRewards. Both ways meet in UnlockLockedPart, which updates the stored list, clears the
 * lock and selects the part. Siblings under the same parent are repainted together, so one button
 * stands out.
 */
#include "game/builder/BodyPartSelectOperation.h"

#include <algorithm>

#include "engine/services/settings_store.h"
#include "engine/ui/graphic.h"
#include "game/ads/ReklamManager.h"
#include "game/ads/Rewards.h"
#include "game/ads/VideoOffer.h"
#include "game/builder/Animation_SelectedButton.h"
#include "game/builder/BodySelectionManager.h"
#include "game/common/CommonFunctions.h"
#include "game/menus/settings/SettingsController.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

bool HasType(int body_part_type) { return body_part_type >= 1 && body_part_type <= 5; }
std::string VideoKey(int t) { return "Reklam" + std::to_string(t); }
std::string CoinKey(int t) { return "Coin" + std::to_string(t); }

// A missing list counts as empty, so the part is then not locked by it.
bool Contains(const GameInfo::TextList* list, const std::string& key) {
  return list && std::find(list->begin(), list->end(), key) != list->end();
}

// The handle is tested before it is used, since it may be empty while no video is held.
bool RewardedReady() {
  return GameInfo::internetVar && GameInfo::rewardedVideo && GameInfo::rewardedVideo->CanShowAd();
}

void HandToCoinButton(std::shared_ptr<zn::Sprite> what = nullptr) {
  if (zn::GameObject* go = zn::GameObject::Find("CoinPlusImage"))
    if (auto* controller = go->GetComponent<SettingsController>()) controller->HandleTouchupFor(std::move(what));
}

void SetChildActive(zn::GameObject* go, const char* name, bool on) {
  if (zn::Transform* child = go->transform().Find(name)) child->gameObject()->SetActive(on);
}

}  // namespace

void BodyPartSelectOperation::Start() {
  // Has to come first: the colour choice below depends on isLocked, and itsOwnColor picks up the
  // lock tint set in there.
  InitializeLockOperations();
  parentTransform = transform().parent();
  selectedColor = {0.49f, 0.93f, 0.22f, 0.75f};
  defaultColor = {255, 255, 255, 0.75f};  // shows as white at three-quarter opacity
  lockColor = {0.74f, 0.53f, 0.20f, 0.75f};
  buttonImage = zn::Ref<zn::Image>(gameObject()->GetComponent<zn::Image>());
  if (zn::Image* image = buttonImage.get()) {
    if (isLocked)
      itsOwnColor = image->color;
    else
      image->color = defaultColor;
  }
}

void BodyPartSelectOperation::InitializeLockOperations() {
  if (HasType(bodyPartType)) {
    // The lists hold one-based numbers as text: partIndex 6 of type 3 is looked up as "7" in
    // "Reklam3", then in "Coin3".
    const std::string key = PartNumber();
    // The video list is asked first: a number in both lists counts as video-locked.
    if (Contains(GameInfo::LockList(VideoKey(bodyPartType)), key)) {
      isLocked = true;
      lockType = 1;
    } else if (Contains(GameInfo::LockList(CoinKey(bodyPartType)), key)) {
      isLocked = true;
      lockType = 2;
    }
  }
  // A lock set in the scene gets this far too, even if neither list names the part.
  if (!isLocked) return;
  if (auto* image = gameObject()->GetComponent<zn::Image>()) image->color = {0.74f, 0.53f, 0.20f, 0.74f};
  if (lockType == 2) SetChildActive(gameObject(), "GetWithCoinPanel", true);
  if (lockType == 1) SetChildActive(gameObject(), "GetWithAdsPanel", true);
}

bool BodyPartSelectOperation::Locked() const {
  // Until Start has run, isLocked may still be false for a part the lists lock, so they are read
  // directly.
  if (isLocked || !HasType(bodyPartType)) return isLocked;
  const std::string key = PartNumber();
  return Contains(GameInfo::LockList(VideoKey(bodyPartType)), key) || Contains(GameInfo::LockList(CoinKey(bodyPartType)), key);
}

void BodyPartSelectOperation::ButtonClick() {
  InternetKontrolLocal();
  if (isLocked && lockType == 2) {
    // Exactly 30 coins is enough; with 29 the press turns to the coin button instead, provided a
    // video is ready.
    if (GameInfo::CoinAdetBilgisi >= 30) {
      // The spent coins and the lifted lock reach the disk in one write: a crash in between
      // must not take the coins and keep the part locked.
      zn::SaveGroup one_save(zn::SettingsStore::Process());
      if (zn::GameObject* hub = zn::GameObject::Find("CommonFunctions"))
        if (auto* functions = hub->GetComponent<CommonFunctions>()) functions->Harca30_CoinAdet();
      UnlockLockedPart();
    } else if (RewardedReady()) {
      HandToCoinButton();  // offers coins for a video
    }
    return;
  }
  if (isLocked) {
    // The child chooses the video on a card that shows the part; a tap among parts is no choice.
    if (RewardedReady())
      VideoOffer::Ask(Thumbnail(), this, &BodyPartSelectOperation::StartUnlockVideo);
    else
      HandToCoinButton(Thumbnail());  // its notices tell the player why
    return;
  }
  OnPointerUpColorOperation();
  SelectPart();
}

void BodyPartSelectOperation::StartUnlockVideo() {
  // Time passes while the card is open, so the lock and the video are both checked again here.
  if (!isLocked || lockType != 1) return;
  if (RewardedReady()) {
    // Recorded before the video is shown, because the payout pays whatever reward is on record at
    // that moment.
    Rewards::Ask(RewardKind::UnlockPart, gameObject());
    if (GameInfo::reklamManager) GameInfo::reklamManager->ShowAd_Rewarded();
  } else {
    HandToCoinButton(Thumbnail());  // its notices tell the player why
  }
}

std::shared_ptr<zn::Sprite> BodyPartSelectOperation::Thumbnail() const {
  // The cast is there for the lookup alone; nothing is modified. Without a thumbnail the result is
  // null and the card shows its play sign alone.
  zn::Transform* thumb = const_cast<zn::Transform&>(transform()).Find("Thumb");
  auto* image = thumb ? thumb->gameObject()->GetComponent<zn::Image>() : nullptr;
  return image ? image->sprite : nullptr;
}

void BodyPartSelectOperation::UnlockLockedPart() {
  // Read before lockType is cleared below, as it picks both the list and the badge.
  const bool coins = lockType == 2;
  if (HasType(bodyPartType)) {
    const std::string key = coins ? CoinKey(bodyPartType) : VideoKey(bodyPartType);
    if (GameInfo::TextList* list = GameInfo::LockList(key)) {
      // The number leaves the list in memory first, so the text made from it under the same key no
      // longer contains it.
      GameInfo::RemoveFromSaveList(PartNumber(), *list);
      GameInfo::ConvertForPlayerPref(key, *list);
    }
  }
  SetChildActive(gameObject(), coins ? "GetWithCoinPanel" : "GetWithAdsPanel", false);
  // Cleared so that the next press selects directly and a later repaint by a sibling gives this
  // button defaultColor, not lockColor.
  isLocked = false;
  lockType = 0;
  OnPointerUpColorOperation();
  SelectPart();
}

void BodyPartSelectOperation::SelectPart() {
  BodySelectionManager* builder = manager.get();
  if (!builder) return;
  // Body parts of type 5 go to a different builder call than the rest; both receive the zero-based
  // index.
  if (bodyPartType < 5)
    builder->Sec_Vucut_Parca(partIndex);
  else
    builder->Sec_Beden(partIndex);
}

void BodyPartSelectOperation::OnPointerUpColorOperation() {
  // Fetched here as well, for a call that arrives before Start has set it.
  if (!parentTransform) parentTransform = transform().parent();
  if (!parentTransform) return;
  for (int i = 0; i < parentTransform->childCount(); ++i) {
    zn::GameObject* child = parentTransform->GetChild(i)->gameObject();
    auto* pulse = child->GetComponent<Animation_SelectedButton>();
    auto* image = child->GetComponent<zn::Image>();
    if (child == gameObject()) {
      if (pulse) {
        pulse->SetEnabled(true);
        pulse->StartButtonAnimation();
      }
      if (image) image->color = selectedColor;
    } else {
      if (pulse) {
        // Stopped before it is disabled, so a button caught in mid-pulse returns to normal size.
        pulse->StopAnimationAndResetButton();
        pulse->SetEnabled(false);
      }
      auto* other = child->GetComponent<BodyPartSelectOperation>();
      // A sibling without this component counts as unlocked.
      if (image) image->color = other && other->isLocked ? lockColor : defaultColor;
    }
  }
}

void BodyPartSelectOperation::RegisterRewards() {
  // The payment looks for this component on the object passed to Rewards::Ask, so StartUnlockVideo
  // must pass the button's own object.
  Rewards::Register(RewardKind::UnlockPart, &BodyPartSelectOperation::UnlockLockedPart);
}

}  // namespace game
