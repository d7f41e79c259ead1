#pragma once
// A burst of rays from a centre, like the sun in a child's drawing: `count` wedges, the first
// starting at `first` radians and each `step` radians on (clockwise on the screen, y down; a
// negative step goes the other way), each filling `share` of its step. The colour's opacity
// holds out to `fade_from` × `radius` and falls to nothing at `radius`. In screen pixels.
#include "engine/core/math.h"

namespace zn {

struct Rays {
  Vec2 centre;
  float radius = 0;
  float fade_from = 0;
  int count = 0;
  float first = 0, step = 0, share = 0.5f;
};

}  // namespace zn
