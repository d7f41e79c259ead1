#pragma once
// One of the two sound-effect icons: tapping the visible one swaps them and flips the stored
// sound switch.
#include "engine/core/object.h"
#include "engine/ui/pointer.h"
#include "game/ads/InternetControlLocal.h"

namespace game {

class SesAcKapa : public InternetControlLocal, public zn::IPointerDownHandler {
 public:
  zn::Ref<zn::GameObject> kendisi;
  zn::Ref<zn::GameObject> digeri;

  void Awake() override { InternetControlLocal::Awake(); }
  void OnPointerDown(const zn::PointerEventData&) override;
  // Switches the sounds on or off and remembers it.
  void HandleTouchup();
  // Swaps the icons only: used when a scene sets them up from the stored switch.
  void HandleTouchupNotSave();
};

}  // namespace game
