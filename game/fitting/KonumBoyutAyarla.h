#pragma once
// Size and place from reference values of the 1080 × 1920 layout, each axis by its own screen side.
#include "game/fitting/ScreenFitting.h"

namespace game {

class KonumBoyutAyarla : public ScreenFitting {
 public:
  float genislik = 0, uzunluk = 0, xKonum = 0, yKonum = 0;
  void Awake() override { FitNow(); }

 protected:
  void Fit() override;
};

}  // namespace game
