/*
 * Starts one endless linear tween; each restart is seamless because 0 and -360 degrees look the
 * same.
 */
#include "game/menus/RotationAnimation.h"

#include "engine/tween/tween.h"

namespace game {

void RotationAnimation::Start() {
  zn::DOLocalRotate(transform(), {0, 0, -360}, rotationDuration, zn::RotateMode::FastBeyond360)
      .SetEase(zn::Ease::Linear)
      .SetLoops(-1, zn::LoopType::Restart);
}

}  // namespace game
