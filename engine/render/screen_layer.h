#pragma once
// A picture drawn in screen space over the world or under it: the interface's canvases draw
// themselves through this. The renderer draws a scene's root layers in sorting order, those
// below zero behind the world and the others in front of it.
#include <vector>

#include "engine/core/object.h"

namespace zn {

class SceneRenderer;

class ScreenLayer : public Component {
 public:
  int sortingOrder = 0;

  // False for a layer inside another one's tree: it is drawn as part of that one.
  virtual bool IsRootLayer() const = 0;
  // Called on every root layer before any of them is drawn (sizes and layout).
  virtual void PrepareLayer() {}
  // `view` maps world units to screen pixels.
  virtual void DrawLayer(SceneRenderer& renderer, const Affine2D& view) = 0;
};

// The loaded scene's root layers, enabled and active, in hierarchy order.
std::vector<ScreenLayer*> RootScreenLayers();
// Prepares every root layer for the screen as it is now (after a change of its size).
void PrepareScreenLayers();

}  // namespace zn
