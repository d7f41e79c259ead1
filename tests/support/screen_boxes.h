#pragma once
// Where things are on the screen, for the tests of sizes and overlaps: the box of a UI object
// in screen pixels (origin at the lower left) and the canvas units it spans.
#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace testsupport {

struct ScreenBox {
  std::string name;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  bool Overlaps(const ScreenBox& b) const {
    return x0 < b.x1 - 0.5f && b.x0 < x1 - 0.5f && y0 < b.y1 - 0.5f && b.y0 < y1 - 0.5f;
  }
};

inline ScreenBox BoxOf(zn::GameObject* go) {
  zn::Vec3 c[4];
  go->GetComponent<zn::RectTransform>()->GetWorldCorners(c);
  zn::Vec2 a = zn::WorldToScreen(zn::Camera::main(), c[0]).xy(), b = zn::WorldToScreen(zn::Camera::main(), c[2]).xy();
  return {go->name(), std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace testsupport
