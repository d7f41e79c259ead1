/*
 * Works out a sprite's rectangle in local units and tests world points against a box in the
 * object's own space.
 */
#include "engine/render/sprite_renderer.h"

namespace zn {

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
  // A 200 by 100 rect with pivot (100, 50) at 100 pixels per unit gives {-1, -0.5, 2, 1}.
  float w = sprite->rect.width / ppu, h = sprite->rect.height / ppu;
  // The pivot is measured from the rect's top-left corner, y down.
  return {-sprite->pivot.x / ppu, -(sprite->rect.height - sprite->pivot.y) / ppu, w, h};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  Vec3 local = transform().InverseTransformPoint({world.x, world.y, 0});
  return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

Vec3 BoxCollider2D::WorldCenter() const { return transform().TransformPoint({offset.x, offset.y, 0}); }

}  // namespace zn
