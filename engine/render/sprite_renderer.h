#pragma once
// World-space drawing components: Renderer (anything that draws and can be switched off),
// SpriteRenderer, and the 2D box collider that takes pointer presses through the camera.
#include <memory>

#include "engine/core/object.h"
#include "engine/render/recolor.h"
#include "engine/render/sprite.h"

namespace zn {

class Renderer : public Component {
 public:
  int sortingOrder = 0;
};

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  // Drawn recoloured towards this colour (Recolor), or as drawn with kAsDrawn.
  Color recolor = Recolor::kAsDrawn;
  // Degrees added when drawing, about the object's own origin: for effects (a wobble) that must
  // not move the object itself, whose turn others read and record.
  float drawTurn = 0;

  // The sprite's rectangle in the object's local units (pivot at the origin, before flips).
  Rect LocalBounds() const;
};

// The sprites at and below an object with a clip draw only inside the area it names (the panel
// that frames them: SpriteClipRect), so a part moved to an edge never spills over the controls
// round it.
class SpriteClip : public Component {
 public:
  // The area's corners in world units; false when there is nothing to clip to now.
  virtual bool WorldArea(Vec3 corners[4]) const = 0;
};

class BoxCollider2D : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset{0, 0};

  // Whether the world point lies inside the box (in the object's own placement).
  bool OverlapPoint(Vec2 world) const;
  Vec3 WorldCenter() const;
};

}  // namespace zn
