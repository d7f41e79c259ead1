#pragma once
// Sizes its rectangle to the screen's aspect at the smallest size that holds 1080 × 1920.
#include "engine/core/object.h"

namespace game {

class FullScreenBack : public zn::Component {
 public:
  void Start() override;
  // The size for a screen of w × h pixels.
  static zn::Vec2 SizeFor(float w, float h);
};

}  // namespace game
