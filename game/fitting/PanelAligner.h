#pragma once
// Places one panel on top of another through the camera that draws them.
#include "engine/render/camera.h"
#include "game/fitting/ScreenFitting.h"

namespace game {

class PanelAligner : public ScreenFitting {
 public:
  zn::Ref<zn::RectTransform> panel1;  // moved
  zn::Ref<zn::RectTransform> panel2;  // aligned to
  zn::Ref<zn::Camera> cam;
  void Start() override { FitNow(); }
  // Puts the first panel on top of the second.
  void AlignPanels();

 protected:
  void Fit() override { AlignPanels(); }
};

}  // namespace game
