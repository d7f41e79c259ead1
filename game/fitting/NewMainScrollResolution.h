#pragma once
// Fits the main scroll area into the height left between the areas above and below it.
#include "engine/core/object.h"

namespace game {

class NewMainScrollResolution : public zn::Component {
 public:
  zn::Ref<zn::GameObject> ustekiAlan;
  zn::Ref<zn::GameObject> alttakiAlan1, alttakiAlan2;
  void Start() override;
};

}  // namespace game
