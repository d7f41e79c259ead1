#include "game/fitting/StageFit.h"

#include <algorithm>
#include <cmath>

#include "game/fitting/DanceStage.h"

namespace game {

namespace {

// The lowest and highest world height of the rectangle's corners.
void WorldSpan(const zn::RectTransform& rect, float* bottom, float* top) {
  zn::Vec3 corners[4];
  rect.GetWorldCorners(corners);
  *bottom = *top = corners[0].y;
  for (const zn::Vec3& c : corners) *bottom = std::min(*bottom, c.y), *top = std::max(*top, c.y);
}

bool Shown(const zn::RectTransform* rect) { return rect && rect->gameObject()->activeInHierarchy(); }

}  // namespace

StageFit::Placement StageFit::PlacementFor(float floor_y, float ceiling_y) {
  using namespace stage;
  const float at = kStandingPoint.y;
  Placement p;
  const float room = ceiling_y - floor_y, height = kFigureTop - kFigureBottom;
  if (room < height) p.scale = std::max(kSmallest, room / height);
  // Scaled about the standing point: where the figure's bottom and top are before any lift.
  const float bottom = at + (kFigureBottom - at) * p.scale, top = at + (kFigureTop - at) * p.scale;
  const float lowest = floor_y - bottom, highest = ceiling_y - top;  // the lifts that keep each edge
  p.lift = std::max(0.f, lowest);
  if (p.lift > highest) p.lift = std::max(lowest, highest);  // clear of the controls comes first
  return p;
}

void StageFit::Update() {
  const zn::RectTransform* under = floor.get();
  const zn::RectTransform* over = ceiling.get();
  if (!Shown(under) || !Shown(over)) return;
  float floor_bottom, floor_top, ceiling_bottom, ceiling_top;
  WorldSpan(*under, &floor_bottom, &floor_top);
  WorldSpan(*over, &ceiling_bottom, &ceiling_top);
  Apply(PlacementFor(floor_top, ceiling_bottom));
}

void StageFit::Apply(Placement p) {
  zn::Transform& t = transform();
  if (!designed_) {
    designed_ = true;
    design_position_ = t.position();
    design_scale_ = t.localScale();
  }
  if (std::fabs(p.lift - now_.lift) < 1e-4f && std::fabs(p.scale - now_.scale) < 1e-4f) return;
  now_ = p;
  // Shrunk about the standing point, so the creature's feet stay on it, then lifted.
  const zn::Vec3 at = stage::kStandingPoint;
  zn::Vec3 from = design_position_;
  t.SetPosition({at.x + (from.x - at.x) * p.scale, at.y + (from.y - at.y) * p.scale + p.lift, from.z});
  t.SetLocalScale({design_scale_.x * p.scale, design_scale_.y * p.scale, design_scale_.z});
}

StageFit::DesignPlace::DesignPlace(StageFit* fit) : fit_(fit) {
  if (!fit) return;
  was_ = fit->now_;
  fit->Apply({});
}

StageFit::DesignPlace::~DesignPlace() {
  if (StageFit* fit = fit_.get()) fit->Apply(was_);
}

}  // namespace game
