#pragma once
// Keeps a rectangle clear above another one (the banner's place, which grows with the banner):
// where the scene's own position would reach into it, the rectangle is lifted just above it.
// With a ceiling, a rectangle that would then reach into the ceiling is shrunk instead (about
// its pivot, which should sit on its bottom edge) so it fits between the two; a strip stretched
// across its parent keeps its full width.
#include "engine/ui/rect_transform.h"

namespace game {

class KeepClearAbove : public zn::Component, public zn::ILayoutController {
 public:
  zn::Ref<zn::RectTransform> below;    // stay above this one's top edge
  zn::Ref<zn::RectTransform> ceiling;  // optional: stay under this one's bottom edge
  float gap = 0;                       // canvas units between this rectangle and `below`

  void OnLayout() override;
  // Where the scene put the rectangle, before any lift (once it has been laid out).
  float designedY() const { return designed_y_; }

 private:
  bool placed_ = false;
  float designed_y_ = 0;
  float designed_width_ = 0;  // size delta along x, for strips stretched across
};

}  // namespace game
