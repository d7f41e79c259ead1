#pragma once
// The exit prompt without network: yes quits, no or a tap on the background stays.
#include "engine/core/object.h"
#include "game/menus/PromptLatch.h"
#include "game/state/GameInfo.h"

namespace game {

class OyundanCikisPopUp : public zn::Component {
 public:
  zn::Ref<zn::GameObject> kendisi;
  zn::Ref<zn::GameObject> panelArkaPlan;
  zn::Ref<zn::GameObject> oyunuKapatBaslik, oyunuKapatAciklama;
  zn::Ref<zn::GameObject> evetButon, evetButonText;
  zn::Ref<zn::GameObject> hayirButon, hayirButonText;
  zn::Ref<zn::GameObject> CharactersPanel;

  void Awake() override;
  void OnDestroy() override;
  // Shows the question, hiding the characters behind it.
  void PanelAc(zn::GameObject* charactersPanel);
  // Closes the question and brings the characters back.
  void PanelKapat();
  // Leaves the game.
  void OyundanCikisYap();

 private:
  bool listeners_ = false;
  PromptLatch latch_{&GameInfo::OyundanCikisPopUpAcikInternetsiz};
};

namespace menus {
// Quits where an app may end itself: Android and the desktop. Headless runs stand for the
// desktop game: the request is recorded and shows in the state dump.
void QuitGame();
}  // namespace menus

}  // namespace game
