#pragma once
// Things drawn on a canvas: images and text labels. Their colour is the game's to set; widgets
// (a pressed button) add their own tint on top without touching it.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace zn {

class RectTransform;
class SceneRenderer;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // takes pointer events
  // How far beyond its rectangle (own units, every side) a press still lands on it: a small
  // picture with a finger-sized place to press.
  float raycastPadding = 0;

  RectTransform* rectTransform() const;
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  Color DrawColor() const { return color.Clamped() * tint_; }
  // Draws itself over `rect` (own units); `full` maps those units to screen pixels.
  virtual void Draw(SceneRenderer& /*renderer*/, const Affine2D& /*full*/, Rect /*rect*/) {}

 private:
  Color tint_ = Color::White();
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };
  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  // preserveAspect fits the whole picture inside the rectangle; cover fills all of the
  // rectangle, keeping the picture's shape and cutting off what sticks out (backgrounds on
  // screens of any shape). Both apply to simple images only.
  bool preserveAspect = false;
  bool cover = false;
  // Sprite pixels per canvas unit, for sliced borders (1: a 40-pixel border is 40 units).
  float pixelsPerUnitMultiplier = 1;

  // The sprite's own size in canvas units.
  void SetNativeSize();
  // Where the picture lands inside `rect` (local units) and which part of the sprite shows there
  // (texture pixels), after preserveAspect or cover.
  void Placement(Rect rect, Rect* dst, Rect* src) const;
  void Draw(SceneRenderer& renderer, const Affine2D& full, Rect rect) override;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let presses through to what they sit on
  std::string text;
  float fontSize = 40;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // A text always fits its rectangle: it breaks into lines at its spaces (when `wrap`) and,
  // where it still does not fit, takes a smaller size.
  bool wrap = true;
  // One line only (counters, captions): too wide, it takes a smaller size.
  bool shrinkToFit = false;
  // The text is English and shows in the player's language (off: names, numbers, a language's
  // own name).
  bool translate = true;
  // A soft dark edge keeps light text readable on busy pictures.
  bool outline = false;
  Color outlineColor{0, 0, 0, 0.5f};
  float outlineWidth = 3;  // canvas units
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.35f};
  Vec2 shadowOffset{3, -4};  // canvas units

  void SetText(std::string t) { text = std::move(t); }
  // What shows: the text in the player's language.
  const std::string& Shown() const;
  // How it shows at so many screen pixels per unit of its rectangle.
  Fonts::Fitted FitAt(float px_per_unit_x, float px_per_unit_y) const;
  void Draw(SceneRenderer& renderer, const Affine2D& full, Rect rect) override;
};

// Rays from the middle of the rectangle out to the circle inside it, like the sun a child draws:
// `count` of them, each filling `share` of its turn, the colour fading out from `fadeFrom` of
// the way. The object's turn turns them. Drawn as shapes, not a picture, so that a sunburst that
// turns costs little to draw (a turning picture is filtered anew at every pixel of every frame).
class RayBurst : public Graphic {
 public:
  RayBurst() { raycastTarget = false; }
  int count = 18;
  float share = 0.5f;
  float fadeFrom = 0.12f;
  // The turn is drawn in whole steps of this share of one ray and its gap (0: as it is). A
  // decoration turning on its own can change the screen fewer times a second this way.
  float turnStep = 0;
  void Draw(SceneRenderer& renderer, const Affine2D& full, Rect rect) override;
};

// Children are drawn and hit only inside this rectangle (scroll views).
class RectMask2D : public Component {};

// World sprites at and below this object draw only inside `area` (a panel of the interface).
class SpriteClipRect : public SpriteClip {
 public:
  Ref<RectTransform> area;
  bool WorldArea(Vec3 corners[4]) const override;
};

}  // namespace zn
