#include "game/fitting/KeepClearAbove.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The rectangle's lower and upper edge in the local units of `space`'s parent.
void Edges(const zn::RectTransform& rect, const zn::Transform& space, float* bottom, float* top) {
  zn::Vec3 corners[4];
  rect.GetWorldCorners(corners);
  const zn::Transform* parent = space.parent();
  zn::Affine2D to_local = parent ? parent->WorldMatrix().Inverse() : zn::Affine2D{};
  float lo = 1e30f, hi = -1e30f;
  for (const zn::Vec3& c : corners) {
    float y = to_local.Apply(c).y;
    lo = std::min(lo, y), hi = std::max(hi, y);
  }
  *bottom = lo;
  *top = hi;
}

}  // namespace

void KeepClearAbove::OnLayout() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  zn::RectTransform* floor = below.get();
  if (!rect || !floor || !floor->gameObject()->activeInHierarchy()) return;
  if (!placed_) {
    designed_y_ = rect->anchoredPosition().y;
    designed_width_ = rect->sizeDelta().x;
    placed_ = true;
  }
  zn::Transform& t = transform();
  // Judged from where the scene put it (taking back this component's own lift and shrink), so
  // the rectangle comes back down when the floor does.
  float floor_bottom, floor_top, bottom, top;
  Edges(*floor, t, &floor_bottom, &floor_top);
  Edges(*rect, t, &bottom, &top);
  float scale = t.localScale().y > 0 ? t.localScale().y : 1;
  float height = (top - bottom) / scale;
  bottom -= rect->anchoredPosition().y - designed_y_;

  float lift = std::max(0.f, floor_top + gap - bottom);
  float shrink = 1;
  if (zn::RectTransform* roof = ceiling.get(); roof && roof->gameObject()->activeInHierarchy()) {
    float roof_bottom, roof_top;
    Edges(*roof, t, &roof_bottom, &roof_top);
    float room = roof_bottom - (bottom + lift);
    if (lift > 0 && height > room && room > 0) shrink = room / height;
  }
  zn::Vec2 at = rect->anchoredPosition();
  if (std::fabs(at.y - (designed_y_ + lift)) > 0.01f) rect->SetAnchoredPosition({at.x, designed_y_ + lift});
  if (std::fabs(t.localScale().y - shrink) > 1e-4f) t.SetLocalScale({shrink, shrink, t.localScale().z});
  // A strip stretched across its parent stays as wide as it was: only its height shrinks.
  if (rect->anchorMin().x != rect->anchorMax().x) {
    float span = rect->parentRect() ? rect->parentRect()->size().x * (rect->anchorMax().x - rect->anchorMin().x) : 0;
    float want = (span + designed_width_) / shrink - span;
    if (std::fabs(rect->sizeDelta().x - want) > 0.01f) rect->SetSizeDelta({want, rect->sizeDelta().y});
  }
}

}  // namespace game
