#include "game/fitting/PanelAligner.h"

namespace game {

// The first half-height is added in world units, the second in screen pixels, as laid out.
void PanelAligner::AlignPanels() {
  zn::RectTransform* moved = panel1.get();
  zn::RectTransform* base = panel2.get();
  if (!moved || !base) return;
  const zn::Camera* camera = cam.get();
  zn::Vec3 p = base->transform().position();
  zn::Vec3 s = zn::WorldToScreen(camera, {p.x, p.y + base->rect().height * 0.5f, p.z});
  zn::Vec3 q = zn::ScreenToWorld(camera, {s.x, s.y + moved->rect().height * 0.5f, s.z});
  moved->transform().SetPosition(q);
}

}  // namespace game
