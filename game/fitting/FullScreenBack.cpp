/*
 * Works the size out afresh from the live screen on each fit, so repeated fits don't add up.
 */
#include "game/fitting/FullScreenBack.h"

#include "engine/services/screen.h"
#include "engine/ui/rect_transform.h"

namespace game {

zn::Vec2 FullScreenBack::SizeFor(float w, float h) {
  // The larger ratio wins, so neither side falls short: 1080 × 2400 gives m = 1, not 0.8.
  float m = 1080.0f / w > 1920.0f / h ? 1080.0f / w : 1920.0f / h;
  return {m * w, m * h};
}

void FullScreenBack::Fit() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  if (!rect) return;
  rect->SetSizeDelta(SizeFor(float(zn::Screen::width()), float(zn::Screen::height())));
  rect->SetAnchoredPosition({0, 0});
}

}  // namespace game
