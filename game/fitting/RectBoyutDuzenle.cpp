/*
 * Rescales the rectangle from its own current size once on Awake; a second run would scale it
 * again.
 */
#include "game/fitting/RectBoyutDuzenle.h"

#include "engine/ui/rect_transform.h"
#include "game/state/GameInfo.h"

namespace game {

void RectBoyutDuzenle::Awake() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  if (!rect) return;
  float r = GameInfo::ScreenRatio;
  zn::Vec2 size = rect->size();
  rect->SetSizeDelta({size.x * r, size.y * r});
  // Uses the size read before the resize: height 900 at ratio 1 gives y = 400.
  rect->SetAnchoredPosition({0, size.y * r / 9 * 4});
}

}  // namespace game
