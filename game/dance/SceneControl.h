#pragma once
// The garden's way back: the dance scene with the same character.
#include "engine/core/object.h"

namespace game {

class SceneControl : public zn::Component {
 public:
  // Back to the dance with the same creature.
  void Back();
};

}  // namespace game
