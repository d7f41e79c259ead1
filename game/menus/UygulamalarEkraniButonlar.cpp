#include "game/menus/UygulamalarEkraniButonlar.h"

#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "game/menus/PointerUp.h"
#include "game/menus/UygulamaButon.h"
#include "game/share/Manager.h"
#include "game/share/ShareManager.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GameInfo.h"

namespace game {

// The listener is in place from the first frame's input on, before any Start has run.
void UygulamalarEkraniButonlar::Awake() { ButonTriggerlariniOlustur(); }

void UygulamalarEkraniButonlar::Start() { menus::HideBanner(); }

// The back key leaves the screen wherever the platform has one: Android and the desktop
// (Escape or Backspace; headless runs stand for the desktop).
void UygulamalarEkraniButonlar::Update() {
  if (zn::Input::GetBackKeyUp()) anaSayfaButonPointerUp();
}

void UygulamalarEkraniButonlar::ButonTriggerlariniOlustur() {
  if (listener_ || !anasayfaButon) return;
  listener_ = true;
  menus::AddPointerUp(anasayfaButon.get(), menus::Call(this, &UygulamalarEkraniButonlar::anaSayfaButonPointerUp));
  menus::AddPointerUp(paylasButon.get(), menus::Call(this, &UygulamalarEkraniButonlar::paylasButonPointerUp));
}

void UygulamalarEkraniButonlar::paylasButonPointerUp() {
  ParentsGate::Guard(GateGuard::Share, [] { Manager::ShareText(ShareManager::ShareMessage()); });
}

void UygulamalarEkraniButonlar::anaSayfaButonPointerUp() {
  zn::SceneManager::LoadScene("MainMod");
  GameInfo::DigerUygulamalarEkraniAcik = false;
  menus::ShowBanner();
  zn::Resources::UnloadUnusedAssets();
}

void UygulamalarEkraniButonlar::InternetKontrol() { menus::DigerUygulamalarInternetKontrol(); }

}  // namespace game
