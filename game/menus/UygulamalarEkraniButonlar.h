#pragma once
// The other-apps screen's home button and back key.
#include "engine/core/object.h"

namespace game {

class UygulamalarEkraniButonlar : public zn::Component {
 public:
  zn::Ref<zn::GameObject> anasayfaButon;
  zn::Ref<zn::GameObject> paylasButon;  // no behaviour

  void Awake() override;
  void Start() override;
  void Update() override;
  // Back to the home screen.
  void anaSayfaButonPointerUp();
  // Checks the network, keeping the banner away from this screen.
  void InternetKontrol();
  // Makes the home button answer a tap.
  void ButonTriggerlariniOlustur();

 private:
  bool listener_ = false;
};

}  // namespace game
