#pragma once
// The step buttons: forward (1), back (-1) and done (0).
#include "engine/core/object.h"
#include "engine/ui/pointer.h"
#include "game/ads/InternetControlLocal.h"

namespace game {

class BodySelectionManager;

class IleriGeriButonOperations : public InternetControlLocal, public zn::IPointerUpHandler {
 public:
  zn::Ref<BodySelectionManager> manager;
  int type = 1;

  void Awake() override { InternetControlLocal::Awake(); }
  void OnPointerUp(const zn::PointerEventData& e) override;
  // Leaving the scene stops every tween, so none outlives what it drives.
  void OnDestroy() override;
};

}  // namespace game
