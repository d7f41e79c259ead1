#include "game/menus/PuanlaPopUp.h"

#include "engine/services/application.h"
#include "game/ads/InternetManager.h"
#include "game/menus/PointerUp.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GameInfo.h"

namespace game {

// Registered when the instance first wakes (it starts hidden), so a tap in the frame after it
// opened already reaches the listeners.
void PuanlaPopUp::Awake() {
  if (listeners_) return;
  listeners_ = true;
  menus::AddPointerUp(panelArkaPlan.get(), menus::Call(this, &PuanlaPopUp::PanelKapat));
  menus::AddPointerUp(puanlaButon.get(), menus::Call(this, &PuanlaPopUp::PuanlaButonPointerUp));
}

// A prompt left open by a scene change must be able to open again in the next scene.
void PuanlaPopUp::OnDestroy() {
  if (opened_) GameInfo::PuanlaPopUpAcik = false;
}

void PuanlaPopUp::PanelAc(zn::GameObject* charactersPanel) {
  CharactersPanel = zn::Ref<zn::GameObject>(charactersPanel);
  if (charactersPanel) charactersPanel->SetActive(false);
  zn::GameObject* self = kendisi.get();
  if (!self || GameInfo::PuanlaPopUpAcik) return;
  self->SetActive(true);
  GameInfo::PuanlaPopUpAcik = true;
  opened_ = true;
}

void PuanlaPopUp::PanelKapat() {
  if (zn::GameObject* panel = CharactersPanel.get()) panel->SetActive(true);
  zn::GameObject* self = kendisi.get();
  if (!self || !GameInfo::PuanlaPopUpAcik) return;
  self->SetActive(false);
  GameInfo::PuanlaPopUpAcik = false;
  opened_ = false;
}

void PuanlaPopUp::PuanlaButonPointerUp() {
  ParentsGate::Guard(GateGuard::Url, this, &PuanlaPopUp::PuanlaButonAfterGate);
}

void PuanlaPopUp::PuanlaButonAfterGate() {
  if (zn::GameObject* go = zn::GameObject::Find("InternetManager"))
    if (auto* monitor = go->GetComponent<InternetManager>()) monitor->InternetKontrol(false);
  if (GameInfo::internetVar) PuanlamaIslemleri();
}

void PuanlaPopUp::PuanlamaIslemleri() {
  GameInfo::PuanlamaYapildiBilgisi = 1;
  GameInfo::CihazaPuanlamaKaydiOlustur();
  zn::Application::OpenURL("market://details?" + GameInfo::UygulamaPaketAdresi);
  PanelKapat();
}

}  // namespace game
