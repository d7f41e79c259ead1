#pragma once
// On a part button: when its part stops being locked (bought with coins or paid by a video),
// sparkles burst over it and the unlock fanfare plays.
#include "engine/core/object.h"

namespace zn {
class AudioSource;
}

namespace game {

class BodyPartSelectOperation;

class PartUnlockCelebration : public zn::Component {
 public:
  zn::Ref<BodyPartSelectOperation> part;

  void Awake() override;
  void Update() override;

 private:
  zn::Ref<zn::AudioSource> fanfare_;
  int seen_ = -1;  // the lock last seen: -1 not yet, 0 open, 1 locked
};

}  // namespace game
