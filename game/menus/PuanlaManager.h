#pragma once
// Owns the scene's rate prompt: builds it from its template and opens or closes it.
#include "engine/core/object.h"
#include "game/menus/PuanlaPopUp.h"

namespace game {

class PuanlaManager : public zn::Component {
 public:
  zn::Prefab<PuanlaPopUp> puanlaPopUpTemplate;  // set in the scene
  zn::Ref<PuanlaPopUp> puanlaPopUp;             // the manager's own instance
  zn::Ref<zn::GameObject> CharactersPanel;

  void Start() override;
  // Asks the player to rate the game.
  void PanelAc();
  // Closes the rate prompt.
  void PanelKapat();

 private:
  // The scene's number setter may ask before this component's first frame.
  PuanlaPopUp* Instance();
  bool made_ = false;
};

}  // namespace game
