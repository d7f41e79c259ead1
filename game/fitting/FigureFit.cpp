#include "game/fitting/FigureFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game/state/GameInfo.h"

namespace game {
namespace {

// The characters all stand on one point: the first one's place is theirs.
bool StandingPoint(const zn::Transform& stage, zn::Vec3* at) {
  if (stage.childCount() == 0) return false;
  *at = stage.GetChild(0)->position();
  return true;
}

}  // namespace

float FigureFit::ScaleToFit() const {
  zn::RectTransform* rect = area.get();
  zn::Vec3 at;
  if (!rect || !StandingPoint(transform(), &at)) return 1;
  zn::Vec3 corners[4];
  rect->GetWorldCorners(corners);
  float left = std::min(corners[0].x, corners[2].x), right = std::max(corners[0].x, corners[2].x);
  float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
  // Each drawn corner of every shown layer, as it would be on a full-size stage.
  float scale = transform().localScale().y > 0 ? transform().localScale().y : 1;
  float fit = 1;
  for (zn::SpriteRenderer* sr : gameObject()->GetComponentsInChildren<zn::SpriteRenderer>()) {
    if (!sr->enabled() || !sr->sprite) continue;
    zn::Rect b = sr->LocalBounds();
    zn::Affine2D m = sr->transform().WorldMatrix();
    for (zn::Vec3 local : {zn::Vec3{b.x, b.y, 0}, zn::Vec3{b.xMax(), b.y, 0}, zn::Vec3{b.x, b.yMax(), 0},
                           zn::Vec3{b.xMax(), b.yMax(), 0}}) {
      zn::Vec3 w = m.Apply(local);
      float dx = (w.x - at.x) / scale, dy = (w.y - at.y) / scale;
      if (dx > 0) fit = std::min(fit, (right - at.x) / dx);
      if (dx < 0) fit = std::min(fit, (left - at.x) / dx);
      if (dy > 0) fit = std::min(fit, (top - at.y) / dy);
      if (dy < 0) fit = std::min(fit, (bottom - at.y) / dy);
    }
  }
  return std::clamp(fit, 0.5f, 1.f);
}

void FigureFit::SetStageScale(float scale) {
  zn::Transform& stage = transform();
  zn::Vec3 at;
  float now = stage.localScale().y > 0 ? stage.localScale().y : 1;
  if (std::fabs(now - scale) < 1e-3f || !StandingPoint(stage, &at)) return;
  // Shrink about the characters' point, so they stay where the builder put them.
  zn::Vec3 origin = stage.position();
  zn::Vec3 moved = at - (at - origin) * (scale / now);
  stage.SetPosition({moved.x, moved.y, origin.z});
  stage.SetLocalScale({scale, scale, stage.localScale().z});
}

void FigureFit::Update() {
  SetStageScale(GameInfo::Selection_Body_Part == kBodyStep ? ScaleToFit() : 1.f);
}

}  // namespace game
