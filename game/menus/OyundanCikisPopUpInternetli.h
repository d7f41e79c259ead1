#pragma once
// The exit prompt with network: as the plain one, plus a picture of another of our apps and a
// button to the other-apps screen. Its background does not close it.
#include <vector>

#include "engine/core/object.h"
#include "game/menus/PromptLatch.h"
#include "game/state/GameInfo.h"

namespace game {

class UygulamaReklamResmi;

class OyundanCikisPopUpInternetli : public zn::Component {
 public:
  zn::Ref<zn::GameObject> kendisi;
  zn::Ref<zn::GameObject> panelArkaPlan;
  zn::Ref<zn::GameObject> oyunuKapatBaslik, oyunuKapatAciklama;
  zn::Ref<zn::GameObject> evetButon, evetButonText;
  zn::Ref<zn::GameObject> hayirButon, hayirButonText;
  zn::Ref<zn::GameObject> CharactersPanel;
  zn::Ref<zn::GameObject> digerUygulamalarText;
  zn::Ref<UygulamaReklamResmi> uygulamaReklamResmi;
  zn::Ref<zn::GameObject> digerUygulamalarButon;
  std::vector<int> uygulamalarArray;
  int rasgeleUygulamaIndexi = 0;
  int counter = 0;

  void Awake() override;
  void OnDestroy() override;
  void PanelAc(zn::GameObject* charactersPanel);
  void PanelKapat();
  void RasgeleUygulamaReklamiOlustur();
  void OyundanCikisYap();
  void DigerUygulamalarButonPointerUp();

 private:
  void ShowPicture(int index);
  bool listeners_ = false;
  PromptLatch latch_{&GameInfo::OyundanCikisPopUpAcikInternetli};
};

}  // namespace game
