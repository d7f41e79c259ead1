#pragma once
// Scales its rectangle by the screen factor and lifts it by four ninths of its new height.
#include "engine/core/object.h"

namespace game {

class RectBoyutDuzenle : public zn::Component {
 public:
  void Awake() override;
};

}  // namespace game
