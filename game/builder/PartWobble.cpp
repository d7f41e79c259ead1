#include "game/builder/PartWobble.h"

#include <cmath>
#include <memory>

#include "engine/tween/tween.h"

namespace game {

void WobblePart(zn::GameObject* part) {
  if (!part) return;
  zn::Ref<zn::GameObject> ref(part);
  // The offset now added to the part's turn, so each step replaces the last one's.
  auto applied = std::make_shared<float>(0.f);
  auto progress = std::make_shared<float>(0.f);
  zn::Tweens::To<float>(
      ref, [progress] { return *progress; },
      [ref, applied, progress](float k) {
        *progress = k;
        zn::GameObject* go = ref.get();
        if (!go) return;
        // Three swings that die away.
        float offset = kWobbleDegrees * std::sin(k * 6 * 3.14159265f) * (1 - k);
        zn::Vec3 e = go->transform().localEulerAngles();
        go->transform().SetLocalEulerAngles({e.x, e.y, e.z - *applied + offset});
        *applied = offset;
      },
      1.f, kWobbleSeconds)
      .SetEase(zn::Ease::Linear);
}

}  // namespace game
