#pragma once
// Sizes its rectangle to the screen's aspect at the smallest size that holds 1080 × 1920.
#include "game/fitting/ScreenFitting.h"

namespace game {

class FullScreenBack : public ScreenFitting {
 public:
  void Start() override { FitNow(); }
  // The size for a screen of w × h pixels.
  static zn::Vec2 SizeFor(float w, float h);

 protected:
  void Fit() override;
};

}  // namespace game
