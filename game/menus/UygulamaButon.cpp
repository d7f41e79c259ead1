/*
 * Turns a tap on a button into a gated, network-checked opening of its address. The gate comes
 * first, then the check refreshes the shared internetVar, and only then does the address open. The
 * check is a free function that also keeps the shared banner hidden, or drops it when the network
 * is gone.
 */
#include "game/menus/UygulamaButon.h"

#include "engine/core/log.h"
#include "engine/services/application.h"
#include "engine/services/network.h"
#include "game/ads/ReklamManager.h"
#include "game/menus/PointerUp.h"
#include "game/shell/ParentsGate.h"
#include "game/state/GameInfo.h"

namespace game {

namespace menus {
void DigerUygulamalarInternetKontrol() {
  zn::Log::Info("Handle internet kontrol");
  if (zn::Network::Reachable()) {
    if (GameInfo::bannerAd) GameInfo::bannerAd->Hide();
    // Only the change from offline to online requests ads; the flag is set before the request, so
    // a later check while still online skips it.
    if (!GameInfo::internetVar) {
      zn::Log::Info("Handle internet Geldi");
      GameInfo::internetVar = true;
      if (GameInfo::reklamManager) GameInfo::reklamManager->RequestAllAdsAfterInternet();
      if (GameInfo::bannerAd) GameInfo::bannerAd->Hide();
    }
  } else {
    if (GameInfo::bannerAd) {
      GameInfo::bannerAd->Hide();
      GameInfo::bannerAd->Destroy();
      // Emptied after Destroy, so the null tests on bannerAd skip it until another banner is set.
      GameInfo::bannerAd.reset();
    }
    if (GameInfo::internetVar) {
      zn::Log::Info("Handle internet Gitti");
      GameInfo::internetVar = false;
    }
  }
  zn::Log::Info(std::string("HandleInternet : ") + (GameInfo::internetVar ? "True" : "False"));
}
}  // namespace menus

void UygulamaButon::Awake() {
  zn::Ref<UygulamaButon> self(this);
  menus::AddPointerUp(gameObject(), [self] {
    if (UygulamaButon* b = self.get()) b->AdresiAc(zn::PointerEventData{});
  });
}

void UygulamaButon::AdresiAc(const zn::PointerEventData&) {
  ParentsGate::Guard(GateGuard::Url, this, &UygulamaButon::AdresiAcAfterGate);
}

void UygulamaButon::AdresiAcAfterGate() {
  InternetKontrol();
  // The call above has just refreshed the flag, so a tap while offline ends here.
  if (!GameInfo::internetVar) return;
  // Entry 0 is already a complete web address: the maker's page.
  if (uygulamaResimId == 0)
    zn::Application::OpenURL(uygulamaAdres);
  else
    zn::Application::OpenURL("market://details?" + uygulamaAdres);
}

void UygulamaButon::InternetKontrol() { menus::DigerUygulamalarInternetKontrol(); }

}  // namespace game
