#pragma once
// Owns both exit prompts and opens the one that fits the network state.
#include "engine/core/object.h"
#include "game/menus/OyundanCikisPopUp.h"
#include "game/menus/OyundanCikisPopUpInternetli.h"

namespace game {

class OyundanCikisManager : public zn::Component {
 public:
  zn::Prefab<OyundanCikisPopUpInternetli> oyundanCikisPopUpInternetliTemplate;  // set in the scene
  zn::Prefab<OyundanCikisPopUp> oyundanCikisPopUpTemplate;
  zn::Ref<OyundanCikisPopUpInternetli> oyundanCikisPopUpInternetli;  // the instances
  zn::Ref<OyundanCikisPopUp> oyundanCikisPopUp;
  zn::Ref<zn::GameObject> CharactersPanel;

  void Start() override;
  // Asks whether to leave the game (with the maker's other apps when online).
  void PanelAc();
  // Closes the exit question.
  void PanelKapat();

 private:
  void MakeInstances();  // before the first frame, or at the first call if that comes sooner
  bool made_ = false;
};

}  // namespace game
