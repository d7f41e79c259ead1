#include "game/builder/PartUnlockCelebration.h"

#include "engine/audio/audio.h"
#include "engine/ui/burst.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/common/Celebrations.h"

namespace game {

void PartUnlockCelebration::Awake() {
  fanfare_ = zn::Ref<zn::AudioSource>(celebrations::AddSound(gameObject(), "Audio/Unlock"));
}

void PartUnlockCelebration::Update() {
  BodyPartSelectOperation* button = part.get();
  if (!button) return;
  int locked = button->isLocked ? 1 : 0;
  // A part a video unlocked sparkles once the video has gone.
  if (seen_ == 1 && locked == 0 && !celebrations::InView()) return;
  if (seen_ == 1 && locked == 0) {
    // Up out of the strip, over the figure that just got the part.
    if (zn::Burst* burst = celebrations::SparklesOver(gameObject(), 30)) {
      burst->spread = 140;
      burst->speed = 1700;
      burst->gravity = 900;
    }
    celebrations::Play(fanfare_.get());
  }
  seen_ = locked;
}

}  // namespace game
