#pragma once
// The exit prompt's app picture: a tap opens the advertised app's store page.
#include "engine/core/object.h"

namespace game {

class UygulamaReklamResmi : public zn::Component {
 public:
  int uygulamaIdBilgisi = -1;
  zn::Ref<zn::GameObject> kendisi;

  void Awake() override;
  // Makes the picture answer a tap.
  void TouchUpTriggerOlustur();
  // The store opens behind the parents' gate.
  void PictureTapped();

 private:
  void PictureTappedAfterGate();
  bool listener_ = false;
};

}  // namespace game
