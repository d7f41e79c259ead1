#pragma once
// One dance-scene control and its price rule: 1 next dance (always a video), 2 next background
// (free while fewer than three changes were made, then a video), 3 screenshot and share (free,
// 15 coins when the player comes back from the share sheet).
#include <memory>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer.h"
#include "game/ads/InternetControlLocal.h"
#include "game/ads/Rewards.h"

namespace game {

class ButtonManager_DanceScene;

class ButtonOperations_DanceScene : public InternetControlLocal,
                                    public zn::IPointerDownHandler,
                                    public zn::IPointerUpHandler {
 public:
  zn::Ref<ButtonManager_DanceScene> manager;
  int type = 0;
  bool reklamIster = false;                 // wired in the scene; the rule follows from type
  zn::Ref<zn::GameObject> commonFunctions;  // found by name when not set
  zn::Ref<zn::GameObject> CharactersPanel;  // hidden before a notice

  static constexpr int kChangeDance = 1, kChangeBackground = 2, kShare = 3;
  static constexpr int kFreeBackgroundChanges = 3;

  void Awake() override;
  void OnApplicationFocus(bool has_focus) override;
  // The press is taken here so the release comes back to this control.
  void OnPointerDown(const zn::PointerEventData&) override {}
  // A press released elsewhere (the finger slid off) does nothing.
  void OnPointerUp(const zn::PointerEventData& e) override {
    if (e.releasedOnTarget) Pressed();
  }
  void Pressed();

 private:
  void PaidChange(RewardKind reward);
  void StartPaidVideo(RewardKind reward);
  std::shared_ptr<zn::Sprite> OfferPicture() const;
  void StartShare();
  class SettingsController* Notices() const;
};

}  // namespace game
