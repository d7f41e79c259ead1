#pragma once
// As FullScreenBack, done when the object is created.
#include "engine/core/object.h"


class EkranBoyutuDuzenle : public zn::Component {
 public:
  void Awake() override;
};
