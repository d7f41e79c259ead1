#pragma once
// Turns its object once clockwise every rotationDuration seconds, for ever.
#include "engine/core/object.h"

namespace game {

class RotationAnimation : public zn::Component {
 public:
  float rotationDuration = 9;

  void Start() override;
};

}  // namespace game
