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
  // Shows the question with a picture of another of our apps.
  void PanelAc(zn::GameObject* charactersPanel);
  // Closes the question and brings the characters back.
  void PanelKapat();
  // Picks another app to show, not the one shown last time.
  void RasgeleUygulamaReklamiOlustur();
  // Leaves the game.
  void OyundanCikisYap();
  // Goes to the screen of the maker's other apps.
  void DigerUygulamalarButonPointerUp();

 private:
  void ShowPicture(int index);
  bool listeners_ = false;
  PromptLatch latch_{&GameInfo::OyundanCikisPopUpAcikInternetli};
};

}  // namespace game
