#pragma once
// The builder on a screen wider than the reference shape, as a tablet held upright: the
// character is drawn larger (the camera comes closer), and its panel, the place face parts go
// and the buttons down its sides spread out with it into the room at the sides. World places do
// not change, so what is built dances the same. Landscape windows and screens of the reference
// width keep the scene's own layout.
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace game {

class WideStage : public zn::Component, public zn::ILayoutController {
 public:
  zn::Ref<zn::Camera> camera;
  std::vector<zn::Ref<zn::RectTransform>> spread;   // moved out from the middle by the zoom
  std::vector<zn::Ref<zn::RectTransform>> widened;  // made wider by the zoom
  float outerEdge = 510;  // canvas units from the middle to the outermost side button's edge
  float margin = 30;      // kept free at the screen's sides
  float maxZoom = 1.12f;  // more and the head close-up reaches the hint under it
  float maxAspect = 0.8f;  // canvas width to height above which nothing changes (landscape)

  float zoom() const { return zoom_; }
  void OnLayout() override;

 private:
  void Remember();
  bool remembered_ = false;
  float ortho_ = 0;
  std::vector<float> spread_x_, widened_w_;
  float zoom_ = 1;
};

}  // namespace game
