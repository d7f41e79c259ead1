/*
 * Keeps the game's ads in step with connectivity. Start checks once; Update checks again whenever
 * the network's change counter moves, and otherwise retries at intervals while
 * GameInfo::internetVar is false. That flag is shared by the checks: the one that finds a network
 * while it is false sets it and requests all ads, and later ones load only what is needed.
 */
#include "game/ads/InternetManager.h"

#include "engine/services/network.h"
#include "game/ads/ReklamManager.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

// Mobile data and local network count the same.
bool Reachable() { return zn::Network::reachability() != zn::NetworkReachability::NotReachable; }

}  // namespace

void InternetManager::Start() {
  // Noted first, so the first Update does not take earlier changes for a new one.
  networkChangesSeen_ = zn::Network::Changes();
  InternetKontrol(false);
}

void InternetManager::Update() {
  if (zn::Network::Changes() != networkChangesSeen_) {
    networkChangesSeen_ = zn::Network::Changes();
    internetCounter = 0;
    InternetKontrol2021();
    return;
  }
  InternetYokkenInternetKontrolEt();
}

void InternetManager::OnApplicationFocus(bool has_focus) {
  if (!has_focus || !GameInfo::reklamManager) return;
  // Online or not: a failed banner load is only logged.
  GameInfo::reklamManager->CreateBannerView();
  GameInfo::reklamManager->LoadAd_Banner();
}

// The argument is ignored. Going offline here clears the status codes and the banner but leaves
// internetVar alone; InternetKontrol2021 is what clears it.
void InternetManager::InternetKontrol(bool /*boolControl*/) {
  ReklamManager* ads = GameInfo::reklamManager.get();
  if (!Reachable()) {
    GameInfo::bannerDurum = 0;
    GameInfo::interstitialDurum = 0;
    GameInfo::videoReklamDurum = 0;
    if (GameInfo::bannerAd) {
      GameInfo::bannerAd->Hide();
      GameInfo::bannerAd->Destroy();
      GameInfo::bannerAd.reset();
    }
    return;
  }
  if (!GameInfo::internetVar) {
    GameInfo::internetVar = true;
    // This asks for every ad, so the single reloads below are skipped.
    if (ads) ads->RequestAllAdsAfterInternet();
    return;
  }
  if (!ads) return;
  // Reload codes: nothing in the game sets one to 1 today.
  if (GameInfo::bannerDurum == 1) {
    ads->CreateBannerView();
    ads->LoadAd_Banner();
  }
  if (GameInfo::interstitialDurum == 1) ads->LoadAd_Interstitial();
  if (GameInfo::videoReklamDurum == 1) ads->LoadAd_Rewarded();
}

// Decides by the ad objects themselves, not by the status codes.
void InternetManager::InternetKontrol2021() {
  ReklamManager* ads = GameInfo::reklamManager.get();
  if (!Reachable()) {
    if (GameInfo::bannerAd && ads) ads->DestroyAd_Banner();
    if (GameInfo::internetVar) GameInfo::internetVar = false;
    return;
  }
  if (!GameInfo::internetVar) {
    GameInfo::internetVar = true;
    if (ads) ads->RequestAllAdsAfterInternet();
    return;
  }
  if (!ads) return;
  // A banner that is still held but already destroyed counts as missing.
  if (!GameInfo::bannerAd || GameInfo::bannerAd->IsDestroyed()) {
    ads->CreateBannerView();
    ads->LoadAd_Banner();
  }
  if (!GameInfo::interstitial) ads->LoadAd_Interstitial();
  if (!GameInfo::rewardedVideo) ads->LoadAd_Rewarded();
}

void InternetManager::InternetYokkenInternetKontrolEt() {
  internetCounter += 1;
  // Counted in updates, not seconds: 301 of them take about 5 s at 60 frames a second.
  if (!GameInfo::internetVar && internetCounter >= 301) {
    internetCounter = 0;
    InternetKontrol2021();
  }
}

}  // namespace game
