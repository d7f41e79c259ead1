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
  void HandleTouchup();
  void HandleTouchupNotSave();
};

}  // namespace game
