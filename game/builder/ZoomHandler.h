#pragma once
// The scale slider: its value is the scale of the face layer handed to it, recorded as that
// part's ratio for the dance scene.
#include "engine/core/object.h"

namespace zn {
class Slider;
}

namespace game {

class ZoomHandler : public zn::Component {
 public:
  zn::Ref<zn::GameObject> sample;  // the layer now scaled; none when nothing is handed over
  float minScale = 0.35f;          // declared bounds; the slider's own range limits the values
  float maxScale = 1.65f;
  zn::Ref<zn::Slider> slider;

  void Start() override { EnsureSlider(); }
  // Hands a layer to the slider; zatenSecilmis: chosen before, so it keeps its recorded ratio.
  void SetImageTransform(zn::GameObject* layer, bool zatenSecilmis);

 private:
  void EnsureSlider();
  void OnSliderValueChanged(float value);
  bool listening_ = false;
};

}  // namespace game
