#pragma once
// Size and place from reference values of the 1080 × 1920 layout, each axis by its own screen side.
#include "engine/core/object.h"

namespace game {

class KonumBoyutAyarla : public zn::Component {
 public:
  float genislik = 0, uzunluk = 0, xKonum = 0, yKonum = 0;
  void Awake() override;
};

}  // namespace game
