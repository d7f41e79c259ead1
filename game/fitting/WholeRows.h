#pragma once
// Fits a scrolling grid's frame to whole rows of its cells: of the height its parent leaves
// between `topGap` and `bottomGap`, the list takes as many whole rows as fit (at least one;
// one more when its cells need shrink no further than `minScale` for it) and stands at the top
// of that room; at rest the list stops on whole rows. No card ever hangs over the frame, and no
// card's name is cut through by it.
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace game {

class WholeRows : public zn::Component, public zn::ILayoutController {
 public:
  zn::Ref<zn::ScrollRect> list;  // its view is inside this rectangle, `frame` from each edge
  float topGap = 0, bottomGap = 0;  // canvas units kept free above and below
  float rowHeight = 0, spacing = 0;  // a cell's height and the gap between rows
  float padding = 0;                 // inside the view, above the first row and under the last
  float frame = 0;                   // the frame's width, top and bottom
  float minScale = 1;                // how far the cells may shrink to show one row more

  // The height of `rows` whole rows inside the view, padding included, at full size.
  float InnerHeight(int rows) const;
  float scale() const { return scale_; }
  void OnLayout() override;

 private:
  float scale_ = 1;
};

}  // namespace game
