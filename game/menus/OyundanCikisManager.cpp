/*
 * Keeps two prompts, one for when there is internet and one for when there is not, and opens or
 * closes the fitting one.
 */
#include "game/menus/OyundanCikisManager.h"

#include "game/state/GameInfo.h"

namespace game {

void OyundanCikisManager::Start() { MakeInstances(); }

void OyundanCikisManager::MakeInstances() {
  // Start, opening and closing all come through here, in whatever order, and the prompts are still
  // made only once.
  if (made_) return;
  made_ = true;
  oyundanCikisPopUp = zn::Ref<OyundanCikisPopUp>(zn::Instantiate(oyundanCikisPopUpTemplate, &transform()));
  oyundanCikisPopUpInternetli =
      zn::Ref<OyundanCikisPopUpInternetli>(zn::Instantiate(oyundanCikisPopUpInternetliTemplate, &transform()));
}

void OyundanCikisManager::PanelAc() {
  MakeInstances();
  if (GameInfo::internetVar) {
    if (!GameInfo::OyundanCikisPopUpAcikInternetli)
      if (auto* prompt = oyundanCikisPopUpInternetli.get()) prompt->PanelAc(CharactersPanel.get());
  } else if (!GameInfo::OyundanCikisPopUpAcikInternetsiz) {
    if (auto* prompt = oyundanCikisPopUp.get()) prompt->PanelAc(CharactersPanel.get());
  }
}

void OyundanCikisManager::PanelKapat() {
  MakeInstances();
  // Goes by which prompt is marked open, not by internetVar, which may have changed since it
  // opened.
  if (GameInfo::OyundanCikisPopUpAcikInternetli) {
    if (auto* prompt = oyundanCikisPopUpInternetli.get()) prompt->PanelKapat();
  } else if (GameInfo::OyundanCikisPopUpAcikInternetsiz) {
    if (auto* prompt = oyundanCikisPopUp.get()) prompt->PanelKapat();
  }
}

}  // namespace game
