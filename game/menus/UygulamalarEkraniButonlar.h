#pragma once
// The other-apps screen's home button, its share button and the back key.
#include "engine/core/object.h"

namespace game {

class UygulamalarEkraniButonlar : public zn::Component {
 public:
  zn::Ref<zn::GameObject> anasayfaButon;
  zn::Ref<zn::GameObject> paylasButon;

  void Awake() override;
  void Start() override;
  void Update() override;
  // Back to the home screen.
  void anaSayfaButonPointerUp();
  // Checks the network, keeping the banner away from this screen.
  void InternetKontrol();
  // The share sheet with the game's invitation, behind the parents' gate as every share.
  void paylasButonPointerUp();
  // Makes the home and share buttons answer a tap.
  void ButonTriggerlariniOlustur();

 private:
  bool listener_ = false;
};

}  // namespace game
