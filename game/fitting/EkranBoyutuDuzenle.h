#pragma once
// As FullScreenBack, done when the object is created.
#include "game/fitting/ScreenFitting.h"

class EkranBoyutuDuzenle : public ScreenFitting {
 public:
  void Awake() override { FitNow(); }

 protected:
  void Fit() override;
};
