#include "game/builder/PartWobble.h"

#include <cmath>
#include <memory>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace game {

void WobblePart(zn::GameObject* part) {
  auto* sprite = part ? part->GetComponentInChildren<zn::SpriteRenderer>(true) : nullptr;
  if (!sprite) return;
  zn::Ref<zn::SpriteRenderer> ref(sprite);
  // Only the drawing rocks: the part's own turn, which the builder records, stays as it is.
  auto progress = std::make_shared<float>(0.f);
  zn::Tweens::To<float>(
      zn::Ref<zn::Object>(part), [progress] { return *progress; },
      [ref, progress](float k) {
        *progress = k;
        // Three swings that die away.
        if (zn::SpriteRenderer* sr = ref.get()) sr->drawTurn = kWobbleDegrees * std::sin(k * 6 * 3.14159265f) * (1 - k);
      },
      1.f, kWobbleSeconds)
      .SetEase(zn::Ease::Linear);
}

}  // namespace game
