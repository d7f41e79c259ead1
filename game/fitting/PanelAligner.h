#pragma once
// Places one panel on top of another through the camera that draws them.
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace game {

class PanelAligner : public zn::Component {
 public:
  zn::Ref<zn::RectTransform> panel1;  // moved
  zn::Ref<zn::RectTransform> panel2;  // aligned to
  zn::Ref<zn::Camera> cam;
  void Start() override;
  void AlignPanels();
};

}  // namespace game
