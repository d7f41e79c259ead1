#pragma once
// As FullScreenBack, done when the object is created.
#include "engine/core/object.h"

namespace game {

class EkranBoyutuDuzenle : public zn::Component {
 public:
  void Awake() override;
};

}  // namespace game
