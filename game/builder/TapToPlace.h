#pragma once
// The tap that stands in for a drag: at the eyes, mouth and ears steps, with a part on the face,
// a tap on the character panel moves that part to the place tapped (kept inside the panel as a
// drag keeps it). For a finger that cannot drag yet.
#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace game {

class BodySelectionManager;

class TapToPlace : public zn::Component, public zn::IPointerClickHandler {
 public:
  zn::Ref<BodySelectionManager> manager;

  void OnPointerClick(const zn::PointerEventData& e) override;
  // Taps that moved a part, in this process (the state's builder section).
  static inline long placed = 0;
};

}  // namespace game
