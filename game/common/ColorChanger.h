#pragma once
// Recolours an image with a random opaque colour at a fixed interval.
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace game {

class ColorChanger : public zn::Component {
 public:
  zn::Ref<zn::Image> targetImage;
  float changeInterval = 0.1f;
  float timer = 0;

  void Start() override;
  void Update() override;
  // Gives the picture a new random colour.
  void ChangeImageColor();
};

}  // namespace game
