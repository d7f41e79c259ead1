#pragma once
// The builder's part lists fitted to the screen's shape.
// - Wide and low (a landscape window): instead of a strip under the character, squeezed between
//   the step controls and a banner that takes more of a low screen, they stand beside the
//   character as a scrolling grid, with the parts at least as large as a 1080 × 1920 phone shows
//   them across its width, scaled to the window's shorter side.
// - Taller than the reference shape (a tall phone): the strip comes down to 48 dp above the
//   banner and its parts grow into the room up to the step controls.
// - Otherwise the strip stays as the scene placed it.
#include <array>
#include <optional>

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace game {

class KeepClearAbove;

class PartListsFit : public zn::Component, public zn::ILayoutController {
 public:
  zn::Ref<zn::ScrollRect> scroll;            // on this object: the strip's view
  std::array<zn::Ref<zn::GameObject>, 5> lists;  // each holds a row and a grid of the same parts
  zn::Ref<KeepClearAbove> keepClear;          // the strip's own fitting, off while beside
  zn::Ref<zn::RectTransform> bannerPlace;     // the lists stay 48 dp above the banner
  zn::Ref<zn::RectTransform> ceiling;         // the step controls: a taller strip stays under them
  float ceilingGap = 21;                      // canvas units between the strip and the controls
  float maxGrowth = 1.6f;                     // how far a strip grows on a tall screen
  float besideX = 560;     // canvas units right of the middle where the room beside begins
  float topGap = 190;      // canvas units kept free under the screen's top (coins, settings)
  float cell = 180, spacing = 22;  // a part's cell and the gap between cells, at full size
  float phoneShare = 180.f / 1080;  // a part's size on a 1080-wide phone, of its width
  // A lock's price is drawn this many canvas units high on a part at full size; beside, the
  // parts grow until it is at least `minDigitPixels` high on the screen.
  float priceDigits = 23, minDigitPixels = 14;

  enum class Shape { Strip, Beside, Taller };
  Shape shape() const { return shape_; }
  void OnLayout() override;

 private:
  struct Placement {
    zn::Vec2 anchor_min, anchor_max, pivot, size_delta, position;
  };
  static Placement Of(const zn::RectTransform& r);
  static void Apply(zn::RectTransform& r, const Placement& p);
  void GoBeside(float scale, int columns, zn::Rect area);
  void GoTaller(float growth, float bottom);
  void Leave();  // back to the strip as the scene placed it
  void Remember();
  float strip_height() const;
  Shape shape_ = Shape::Strip;
  std::optional<Placement> strip_;                    // the view as the scene placed it
  std::array<std::optional<Placement>, 5> rows_{};    // each list as the scene placed it
};

}  // namespace game
