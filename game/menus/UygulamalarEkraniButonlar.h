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
  void anaSayfaButonPointerUp();
  void InternetKontrol();
  void ButonTriggerlariniOlustur();

 private:
  bool listener_ = false;
};

}  // namespace game
