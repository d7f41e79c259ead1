#pragma once
// Scales its text label's font size by the screen factor.
#include "engine/core/object.h"

namespace game {

class FontResize : public zn::Component {
 public:
  void Awake() override;
};

}  // namespace game
