#pragma once
// Things drawn on a canvas: images and text labels. Their colour is the game's to set; widgets
// (a pressed button) add their own tint on top without touching it.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace zn {

class RectTransform;
class SceneRenderer;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // takes pointer events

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
  bool preserveAspect = false;
  // Sprite pixels per canvas unit, for sliced borders (1: a 40-pixel border is 40 units).
  float pixelsPerUnitMultiplier = 1;

  // The sprite's own size in canvas units.
  void SetNativeSize();
  void Draw(SceneRenderer& renderer, const Affine2D& full, Rect rect) override;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let presses through to what they sit on
  std::string text;
  float fontSize = 40;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  // A soft dark edge keeps light text readable on busy pictures.
  bool outline = false;
  Color outlineColor{0, 0, 0, 0.5f};
  float outlineWidth = 3;  // canvas units
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.35f};
  Vec2 shadowOffset{3, -4};  // canvas units

  void SetText(std::string t) { text = std::move(t); }
  void Draw(SceneRenderer& renderer, const Affine2D& full, Rect rect) override;
};

// Children are drawn and hit only inside this rectangle (scroll views).
class RectMask2D : public Component {};

}  // namespace zn
