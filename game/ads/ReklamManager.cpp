#include "game/ads/ReklamManager.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/services/screen.h"
#include "game/config.h"
#include "game/state/GameInfo.h"

namespace game {

using zn::Log;

namespace {

std::string Paid(const char* who, const zn::AdValue& value) {
  return std::string(who) + " paid " + std::to_string(value.Value) + " " + value.CurrencyCode + ".";
}

std::string Amount(double amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}

}  // namespace

ReklamManager::ReklamManager()
    : deviceIds{zn::AdRequest::TestDeviceSimulator},
      _adUnitId_banner(config::kAdUnitBanner),
      _adUnitId_interstitial(config::kAdUnitInterstitial),
      _adUnitId_rewarded(config::kAdUnitRewarded) {
  request.extras[zn::AdRequest::kNonPersonalized] = "1";
}

ReklamManager& ReklamManager::Instance() {
  if (!instance) instance = std::make_shared<ReklamManager>();
  return *instance;
}

void ReklamManager::ConfigureRequests() {
  // Only when missing: appending on every call would grow the list without end.
  for (const char* id : config::kTestDeviceIds)
    if (std::find(deviceIds.begin(), deviceIds.end(), id) == deviceIds.end()) deviceIds.push_back(id);
  // The players are young children: child-directed treatment, content fit for all ages, and
  // (on every request) non-personalised ads.
  zn::RequestConfiguration config;
  config.tagForChildDirectedTreatment = true;
  config.maxAdContentRating = zn::MaxAdContentRating::G;
  config.testDeviceIds = deviceIds;
  requestConfig = config;
  zn::MobileAds::SetRequestConfiguration(requestConfig);
}

void ReklamManager::RequestAllAdsAfterInternet() {
  ConfigureRequests();
  CreateBannerView();
  LoadAd_Banner();
  LoadAd_Interstitial();
  LoadAd_Rewarded();
}

void ReklamManager::RequestAllAds() {
  ConfigureRequests();
  if (!GameInfo::bannerAd) {
    CreateBannerView();
    LoadAd_Banner();
  }
  LoadAd_Interstitial();
  LoadAd_Rewarded();
}

// ---------------------------------------------------------------- banner

void ReklamManager::CreateBannerView() {
  Log::Info("Creating banner view.");
  if (GameInfo::bannerAd) DestroyAd_Banner();
  GameInfo::bannerAd = std::make_shared<zn::BannerView>(_adUnitId_banner, BannerSizeForScreen(), zn::AdPosition::Bottom);
  ListenToAdEvents_Banner();
  Log::Info("Banner view created.");
}

zn::AdSize ReklamManager::BannerSizeForScreen() {
  zn::Rect safe = zn::Screen::safeArea();
  float width_px = safe.width > 0 ? safe.width : float(zn::Screen::width());
  int width_dp = int(width_px / zn::MobileAds::GetDeviceScale());
  return zn::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(width_dp);
}

void ReklamManager::LoadAd_Banner() {
  if (!GameInfo::bannerAd) CreateBannerView();
  if (GameInfo::bannerAd->loading()) {
    Log::Info("Banner view is already loading an ad.");
    return;
  }
  Log::Info("Loading banner ad.");
  GameInfo::bannerAd->LoadAd(request);
}

void ReklamManager::ShowAd_Banner() {
  if (!GameInfo::bannerAd) return;
  Log::Info("Showing banner view.");
  GameInfo::bannerAd->Show();
}

void ReklamManager::HideAd_Banner() {
  if (!GameInfo::bannerAd) return;
  Log::Info("Hiding banner view.");
  GameInfo::bannerAd->Hide();
}

void ReklamManager::DestroyAd_Banner() {
  if (!GameInfo::bannerAd) return;
  Log::Info("Destroying banner view.");
  GameInfo::bannerAd->Destroy();
  GameInfo::bannerAd.reset();
}

void ReklamManager::ListenToAdEvents_Banner() {
  std::weak_ptr<zn::BannerView> weak = GameInfo::bannerAd;
  zn::BannerView& view = *GameInfo::bannerAd;
  view.OnBannerAdLoaded = [weak] {
    auto banner = weak.lock();
    Log::Info("Banner view loaded an ad with response : " + (banner ? banner->GetResponseInfo().ToString() : ""));
  };
  view.OnBannerAdLoadFailed = [](const zn::LoadAdError& error) {
    Log::Error("Banner view failed to load an ad with error : " + error.ToString());
  };
  view.OnAdPaid = [](const zn::AdValue& value) { Log::Info(Paid("Banner view", value)); };
  view.OnAdImpressionRecorded = [] { Log::Info("Banner view recorded an impression."); };
  view.OnAdClicked = [] { Log::Info("Banner view was clicked."); };
  view.OnAdFullScreenContentOpened = [] { Log::Info("Banner view full screen content opened."); };
  view.OnAdFullScreenContentClosed = [] { Log::Info("Banner view full screen content closed."); };
}

// ---------------------------------------------------------------- interstitial

void ReklamManager::LoadAd_Interstitial() {
  if (interstitialLoading_) {
    Log::Info("Interstitial ad is already loading.");
    return;
  }
  if (GameInfo::interstitial) DestroyAd_Interstitial();
  Log::Info("Loading interstitial ad.");
  interstitialLoading_ = true;
  std::weak_ptr<ReklamManager> weak = weak_from_this();
  zn::InterstitialAd::Load(_adUnitId_interstitial, request,
                           [weak](std::shared_ptr<zn::InterstitialAd> ad, const zn::LoadAdError* error) {
                             if (auto self = weak.lock()) self->OnInterstitialLoaded(std::move(ad), error);
                           });
}

void ReklamManager::OnInterstitialLoaded(std::shared_ptr<zn::InterstitialAd> ad, const zn::LoadAdError* error) {
  interstitialLoading_ = false;
  if (error) {
    Log::Error("Interstitial ad failed to load an ad with error : " + error->ToString());
    return;
  }
  if (!ad) {
    Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
    return;
  }
  Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
  GameInfo::interstitial = ad;
  RegisterEventHandlers_Interstitial(ad);
}

void ReklamManager::DestroyAd_Interstitial() {
  if (!GameInfo::interstitial) return;
  Log::Info("Destroying interstitial ad.");
  GameInfo::interstitial->Destroy();
  GameInfo::interstitial.reset();
}

void ReklamManager::ShowAd_Interstial() {
  if (!GameInfo::interstitial || !GameInfo::interstitial->CanShowAd()) {
    Log::Error("Interstitial ad is not ready yet.");
    return;
  }
  Log::Info("Showing interstitial ad.");
  GameInfo::interstitial->Show();
}

void ReklamManager::RegisterEventHandlers_Interstitial(const std::shared_ptr<zn::InterstitialAd>& ad) {
  std::weak_ptr<ReklamManager> weak = weak_from_this();
  ad->OnAdPaid = [](const zn::AdValue& value) { Log::Info(Paid("Interstitial ad", value)); };
  ad->OnAdImpressionRecorded = [] { Log::Info("Interstitial ad recorded an impression."); };
  ad->OnAdClicked = [] { Log::Info("Interstitial ad was clicked."); };
  ad->OnAdFullScreenContentOpened = [] { Log::Info("Interstitial ad full screen content opened."); };
  ad->OnAdFullScreenContentClosed = [weak] {
    // Destroys the ad just shown and asks for the next one.
    if (auto self = weak.lock()) self->LoadAd_Interstitial();
    Log::Info("Interstitial ad full screen content closed.");
  };
  ad->OnAdFullScreenContentFailed = [](const zn::AdError& error) {
    Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
  };
}

// ---------------------------------------------------------------- rewarded

void ReklamManager::LoadAd_Rewarded() {
  if (rewardedLoading_) {
    Log::Info("Rewarded ad is already loading.");
    return;
  }
  if (GameInfo::rewardedVideo) DestroyAd_Rewarded();
  Log::Info("Loading rewarded ad.");
  rewardedLoading_ = true;
  std::weak_ptr<ReklamManager> weak = weak_from_this();
  zn::RewardedAd::Load(_adUnitId_rewarded, request,
                       [weak](std::shared_ptr<zn::RewardedAd> ad, const zn::LoadAdError* error) {
                         if (auto self = weak.lock()) self->OnRewardedLoaded(std::move(ad), error);
                       });
}

void ReklamManager::OnRewardedLoaded(std::shared_ptr<zn::RewardedAd> ad, const zn::LoadAdError* error) {
  rewardedLoading_ = false;
  if (error) {
    Log::Error("Rewarded ad failed to load an ad with error : " + error->ToString());
    return;
  }
  if (!ad) {
    Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
    return;
  }
  Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
  GameInfo::rewardedVideo = ad;
  RegisterEventHandlers_Rewarded(ad);
}

void ReklamManager::DestroyAd_Rewarded() {
  if (!GameInfo::rewardedVideo) return;
  Log::Info("Destroying rewarded ad.");
  GameInfo::rewardedVideo->Destroy();
  GameInfo::rewardedVideo.reset();
}

void ReklamManager::ShowAd_Rewarded() {
  if (!GameInfo::rewardedVideo || !GameInfo::rewardedVideo->CanShowAd()) {
    Log::Error("Rewarded ad is not ready yet.");
    return;
  }
  Log::Info("Showing rewarded ad.");
  GameInfo::rewardedVideo->Show([](const zn::Reward& reward) {
    Log::Info("Rewarded ad granted a reward: " + Amount(reward.Amount) + " " + reward.Type);
  });
}

void ReklamManager::RegisterEventHandlers_Rewarded(const std::shared_ptr<zn::RewardedAd>& ad) {
  std::weak_ptr<ReklamManager> weak = weak_from_this();
  ad->OnAdPaid = [](const zn::AdValue& value) { Log::Info(Paid("Rewarded ad", value)); };
  ad->OnAdImpressionRecorded = [] {
    // The reward is due here; the reward poller pays it on the main thread.
    GameInfo::odulDurum = 1;
    GameInfo::odulHaketti = true;
    Log::Info("Rewarded ad recorded an impression.");
  };
  ad->OnAdClicked = [] { Log::Info("Rewarded ad was clicked."); };
  ad->OnAdFullScreenContentOpened = [] { Log::Info("Rewarded ad full screen content opened."); };
  ad->OnAdFullScreenContentClosed = [weak] {
    Log::Info("Rewarded ad full screen content closed.");
    if (auto self = weak.lock()) self->LoadAd_Rewarded();
  };
  ad->OnAdFullScreenContentFailed = [](const zn::AdError& error) {
    Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
  };
}

// ---------------------------------------------------------------- unused entry points

void ReklamManager::RequestBanner() {
  CreateBannerView();
  LoadAd_Banner();
}

void ReklamManager::RequestInterstitial() { LoadAd_Interstitial(); }
void ReklamManager::RequestRewardBasedVideo() { LoadAd_Rewarded(); }

}  // namespace game
