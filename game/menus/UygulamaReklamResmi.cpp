/*
 * Passes a tap on the picture through the gate and opens the store page of the app whose index the
 * component holds. The index is read after the gate, so the value at that moment counts, not the
 * one at the tap.
 */
#include "game/menus/UygulamaReklamResmi.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/application.h"
#include "game/menus/PointerUp.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GameInfo.h"

namespace game {

// The prompt starts hidden: the listener is added when the picture first wakes.
void UygulamaReklamResmi::Awake() { TouchUpTriggerOlustur(); }

void UygulamaReklamResmi::TouchUpTriggerOlustur() {
  // Without kendisi the flag stays false, so a later call can still add the listener.
  if (listener_ || !kendisi) return;
  listener_ = true;
  menus::AddPointerUp(kendisi.get(), menus::Call(this, &UygulamaReklamResmi::PictureTapped));
}

void UygulamaReklamResmi::PictureTapped() {
  ParentsGate::Guard(GateGuard::Url, this, &UygulamaReklamResmi::PictureTappedAfterGate);
}

void UygulamaReklamResmi::PictureTappedAfterGate() {
  const auto& apps = GameInfo::UygulamaPaketAdresleri;
  // With three apps, 0 to 2 pass; 3 or the starting value -1 is logged and opens nothing.
  if (uygulamaIdBilgisi < 0 || uygulamaIdBilgisi >= int(apps.size())) {
    zn::Log::Error("App picture without an app: " + std::to_string(uygulamaIdBilgisi));
    return;
  }
  zn::Application::OpenURL("market://details?" + apps[uygulamaIdBilgisi]);
}

}  // namespace game
