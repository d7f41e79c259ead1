/*
 * Works in units of a 1080-wide layout: screen height is divided by the width factor before the
 * three areas' heights come off.
 */
#include "game/fitting/NewMainScrollResolution.h"

#include "engine/services/screen.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {
// An unset area, or one without a rectangle, counts as height 0.
float SizeHeight(const zn::Ref<zn::GameObject>& area) {
  zn::GameObject* go = area.get();
  auto* rect = go ? go->GetComponent<zn::RectTransform>() : nullptr;
  return rect ? rect->sizeDelta().y : 0;
}
}  // namespace

void NewMainScrollResolution::Fit() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  if (!rect) return;
  float w = float(zn::Screen::width()), h = float(zn::Screen::height());
  float k = w / 1080.0f;
  float a = SizeHeight(ustekiAlan), b = SizeHeight(alttakiAlan1), c = SizeHeight(alttakiAlan2);
  // At 1080 × 1920, areas of 200, 100 and 100 leave 1520, so the rectangle is 1480 high and sits
  // at y = -780.
  float height_left = (h - k * (a + b + c)) / k;
  rect->SetSizeDelta({rect->sizeDelta().x, height_left - 40});
  rect->SetAnchoredPosition({540, -a - height_left * 0.5f + (b + a + 60) * 0.5f});
}

}  // namespace game
