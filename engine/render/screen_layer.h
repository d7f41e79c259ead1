#pragma once
// A picture drawn in screen space over the world or under it: the interface's canvases draw
// themselves through this. The renderer draws a scene's root layers in sorting order, those
// below zero behind the world and the others in front of it.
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

}  // namespace zn
