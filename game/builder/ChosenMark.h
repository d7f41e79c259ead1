#pragma once
// The tick on the part button of the part the creature wears at that step: the choice shows by
// its shape, not only by the button's green (a child who cannot tell the colours apart, a grey
// screen). It follows the creature, however the part was chosen (a tap, a surprise, an undo).
#include "engine/core/object.h"

namespace game {

class BodyPartSelectOperation;

class ChosenMark : public zn::Component {
 public:
  zn::Ref<BodyPartSelectOperation> part;
  zn::Ref<zn::GameObject> mark;

  void OnEnable() override { Update(); }
  void Update() override;
};

}  // namespace game
