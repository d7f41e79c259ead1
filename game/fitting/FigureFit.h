#pragma once
// On the builder's body step the whole figure fits inside the character panel, antennae to feet
// and wherever the face parts were dragged: the stage the characters stand on shrinks about
// their common place just as much as that needs (never below half, never above full size). At
// the other steps the stage is at full size, so the close-up framing is the builder's own.
#include "engine/ui/rect_transform.h"

namespace game {

class FigureFit : public zn::Component {
 public:
  zn::Ref<zn::RectTransform> area;  // the inside of the character panel
  static constexpr int kBodyStep = 4;

  void Update() override;
  // The stage scale that fits the figure now shown into the area (1 when it already fits).
  float ScaleToFit() const;

 private:
  void SetStageScale(float scale);
};

}  // namespace game
