#pragma once
// As FullScreenBack, done when the object is created.
#include "game/fitting/ScreenFitting.h"

namespace game {

class EkranBoyutuDuzenle : public ScreenFitting {
 public:
  void Awake() override { FitNow(); }

 protected:
  void Fit() override;
};

}  // namespace game
