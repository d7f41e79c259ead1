/*
 * Sways the flag without end between x 0 and a random x up to 60 units to either side.
 */
#include "game/menus/FlagAnimation.h"

#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace game {

void FlagAnimation::Start() {
  zn::RectTransform* rect = flagRect.get();
  if (!rect) return;
  rect->SetAnchoredPosition({0, -400});
  float target_x = zn::Random::Range(-60.f, 60.f);
  zn::Ref<zn::RectTransform> ref(rect);
  // A target of 45 goes from 0 to 45 and back, one second each way; the setter keeps the current
  // y.
  zn::Tweens::To<float>(
      zn::Ref<zn::Object>(static_cast<zn::Object*>(rect)), [ref] { return ref->anchoredPosition().x; },
      [ref](float x) { ref->SetAnchoredPosition({x, ref->anchoredPosition().y}); }, target_x, 1.0f)
      .SetEase(zn::Ease::InOutSine)
      .SetLoops(-1, zn::LoopType::Yoyo)
      .SetSnapping(false);
}

}  // namespace game
