#pragma once
// Fits the main scroll area into the height left between the areas above and below it.
#include "game/fitting/ScreenFitting.h"

namespace game {

class NewMainScrollResolution : public ScreenFitting {
 public:
  zn::Ref<zn::GameObject> ustekiAlan;
  zn::Ref<zn::GameObject> alttakiAlan1, alttakiAlan2;
  void Start() override { FitNow(); }

 protected:
  void Fit() override;
};

}  // namespace game
