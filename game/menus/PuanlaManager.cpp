/*
 * Creates the rate prompt at most once, in whichever of Start, PanelAc or PanelKapat runs first.
 */
#include "game/menus/PuanlaManager.h"

namespace game {

void PuanlaManager::Start() { Instance(); }

PuanlaPopUp* PuanlaManager::Instance() {
  if (!made_) {
    // Set before instantiating, so a failed attempt is not repeated.
    made_ = true;
    puanlaPopUp = zn::Ref<PuanlaPopUp>(zn::Instantiate(puanlaPopUpTemplate, &transform()));
  }
  return puanlaPopUp.get();
}

void PuanlaManager::PanelAc() {
  if (PuanlaPopUp* prompt = Instance()) prompt->PanelAc(CharactersPanel.get());
}

void PuanlaManager::PanelKapat() {
  if (PuanlaPopUp* prompt = Instance()) prompt->PanelKapat();
}

}  // namespace game
