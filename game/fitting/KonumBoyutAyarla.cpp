/*
 * Scales the stored reference values by the live screen without changing them, so refits don't add
 * up.
 */
#include "game/fitting/KonumBoyutAyarla.h"

#include "engine/services/screen.h"
#include "engine/ui/rect_transform.h"

namespace game {

void KonumBoyutAyarla::Fit() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  if (!rect) return;
  float w = float(zn::Screen::width()), h = float(zn::Screen::height());
  // At 540 × 1920 a genislik of 200 becomes 100, while uzunluk stays as given.
  rect->SetSizeDelta({genislik / 1080.0f * w, uzunluk / 1920.0f * h});
  rect->SetAnchoredPosition({xKonum / 1080.0f * w, yKonum / 1920.0f * h});
}

}  // namespace game
