#pragma once
// Overlays draw over everything (full-screen ads, the share sheet) and take pointer input
// before the game. They paint through a small immediate-mode painter in screen pixels, origin
// at the top-left corner, y down.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace zn {

enum class TextAlign { Left, Center, Right };

class Painter {
 public:
  virtual ~Painter() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void FillRect(Rect r, Color c) = 0;
  virtual void FillRoundedRect(Rect r, float radius, Color c) = 0;
  // Stretches the sprite over r (nine-slice when the sprite has a border).
  virtual void DrawSprite(const Sprite& s, Rect r, Color tint = Color::White()) = 0;
  // One line or several ('\n'), vertically centred in r.
  virtual void DrawText(const std::string& text, Rect r, float pixel_size, Color c,
                        TextAlign align = TextAlign::Center) = 0;
  // The same inside an outline `outline_px` wide (the look of the game's captions). Painters
  // that cannot outline draw the plain text.
  virtual void DrawOutlinedText(const std::string& text, Rect r, float pixel_size, Color fill, Color outline,
                                float /*outline_px*/, TextAlign align = TextAlign::Center) {
    (void)outline;
    DrawText(text, r, pixel_size, fill, align);
  }
};

struct OverlayPointer {
  enum Kind { Down, Move, Up } kind;
  Vec2 position;  // screen pixels, top-left origin
};

class Overlay {
 public:
  virtual ~Overlay() = default;
  // Only visible overlays are drawn and get input. A visible overlay takes every pointer event
  // that lands inside it (full-screen ones: all of them), so the game underneath gets none.
  virtual bool Visible() const = 0;
  virtual bool Contains(Vec2 /*screen_point_top_left*/) const { return true; }
  virtual void Draw(Painter& painter) = 0;
  virtual void HandlePointer(const OverlayPointer& event) = 0;
};

// Overlays in drawing order (later ones on top).
class Overlays {
 public:
  static void Add(Overlay* overlay);
  static void Remove(Overlay* overlay);
  static const std::vector<Overlay*>& All();
  // The top-most visible overlay, or nullptr.
  static Overlay* TopVisible();
  // The top-most visible overlay containing the point (screen pixels, top-left origin).
  static Overlay* At(Vec2 point);
};

}  // namespace zn
