#pragma once
// Base of the components that must act on fresh connectivity: they ask the scene's monitor for
// a full check at the start of their tap handling.
#include "engine/core/object.h"

namespace game {

class InternetControlLocal : public zn::Component {
 public:
  // The monitor's scene object; set in the scene or found by name when created.
  zn::Ref<zn::GameObject> goInternet;

  // Derived components call this first from their own Awake.
  void Awake() override;
  // A full check on the monitor, when this scene has one.
  void InternetKontrolLocal();
};

}  // namespace game
