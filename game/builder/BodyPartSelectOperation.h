#pragma once
// A part button of the builder: decides its lock from the stored lists, shows the lock badge,
// and on a press selects the part, buys it with 30 coins, or starts a video that unlocks it.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/ads/InternetControlLocal.h"

namespace zn {
class Image;
}

namespace game {

class BodySelectionManager;

class BodyPartSelectOperation : public InternetControlLocal {
 public:
  zn::Ref<BodySelectionManager> manager;
  int bodyPartType = 0;  // part type + 1: 1 head … 5 body
  int partIndex = 0;     // character index
  bool isLocked = false;
  int lockType = 0;  // 0 none, 1 video, 2 coins
  zn::Transform* parentTransform = nullptr;
  zn::Color selectedColor{};
  zn::Color defaultColor{};
  zn::Color lockColor{};
  zn::Color itsOwnColor{};
  zn::Ref<zn::Image> buttonImage;

  void Awake() override { InternetControlLocal::Awake(); }
  void Start() override;
  // A press: chooses the part, buys it for 30 coins, or offers a video that unlocks it.
  void ButtonClick();
  // After the player's yes on the video card: the video that unlocks the part (or, when it has
  // gone meanwhile, the notice that says why).
  void StartUnlockVideo();
  // The part is the player's for good (stored), its badge goes and it is chosen.
  void UnlockLockedPart();
  // The chosen part's button lights up and the others rest.
  void OnPointerUpColorOperation();
  // Locked as the button shows it, also before its first frame (a list not yet shown): by its
  // lock lists or as set in the scene.
  bool Locked() const;

  // Boot: what a video for a locked part pays (the part unlocked for good and selected).
  static void RegisterRewards();

 private:
  void InitializeLockOperations();
  std::shared_ptr<zn::Sprite> Thumbnail() const;
  void SelectPart();
  std::string PartNumber() const { return std::to_string(partIndex + 1); }
};

}  // namespace game
