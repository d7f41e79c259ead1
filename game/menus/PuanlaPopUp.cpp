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
  // The stars are what a player taps to rate: they do what the rate button does.
  for (auto& star : yildizlar) menus::AddPointerUp(star.get(), menus::Call(this, &PuanlaPopUp::PuanlaButonPointerUp));
}

// A prompt left open by a scene change must be able to open again in the next scene.
void PuanlaPopUp::OnDestroy() { latch_.Release(); }

void PuanlaPopUp::PanelAc(zn::GameObject* charactersPanel) { latch_.Open(kendisi.get(), CharactersPanel, charactersPanel); }

void PuanlaPopUp::PanelKapat() { latch_.Close(kendisi.get(), CharactersPanel); }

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
