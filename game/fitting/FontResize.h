#pragma once
// Scales its text label's font size by the screen factor.
#include "engine/core/object.h"


class FontResize : public zn::Component {
 public:
  void Awake() override;
};
