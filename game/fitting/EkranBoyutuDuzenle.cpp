/*
 * Gives its own rect the size FullScreenBack::SizeFor works out for the present screen and puts it
 * back on its anchors; without a RectTransform nothing changes.
 */
#include "game/fitting/EkranBoyutuDuzenle.h"

#include "engine/services/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/fitting/FullScreenBack.h"

namespace game {

void EkranBoyutuDuzenle::Fit() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  if (!rect) return;
  rect->SetSizeDelta(FullScreenBack::SizeFor(float(zn::Screen::width()), float(zn::Screen::height())));
  rect->SetAnchoredPosition({0, 0});
}

}  // namespace game
