#pragma once
// The ad manager: configures the ad network's requests and creates, loads, shows and destroys
// the banner, the interstitial and the rewarded ad. The handles live in GameInfo so every screen
// can test them; connectivity decides when to request (InternetManager).
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/mobile_ads.h"

namespace game {

template <class Ad>
struct FullScreenSlot;

class ReklamManager : public std::enable_shared_from_this<ReklamManager> {
 public:
  ReklamManager();

  std::vector<std::string> deviceIds;
  zn::RequestConfiguration requestConfig;
  zn::AdRequest request;

  // Lazily created; the game itself uses GameInfo::reklamManager.
  static ReklamManager& Instance();

  // Once the network is back: the banner appears and both videos start loading.
  void RequestAllAdsAfterInternet();
  // The first time: the same requests as when the network comes back.
  void RequestAllAds();

  // Makes the banner at the bottom of the screen (replacing one already there).
  void CreateBannerView();
  // The adaptive banner's size for the screen of now (what CreateBannerView asks for).
  static zn::AdSize BannerSizeForScreen();
  // Asks the network for a banner to show.
  void LoadAd_Banner();
  // Shows the banner again after a prompt hid it.
  void ShowAd_Banner();
  // Hides the banner while a prompt covers the game.
  void HideAd_Banner();
  // Removes the banner for good (the network went away).
  void DestroyAd_Banner();
  // Makes the banner again when the screen now asks for another size (a resized or turned
  // window); a hidden banner comes back hidden. Nothing happens without a banner.
  void RefitBanner();

  // Gets the next full-screen ad ready.
  void LoadAd_Interstitial();
  // Drops the held full-screen ad.
  void DestroyAd_Interstitial();
  // Shows the full-screen ad between the builder and the dance, if one is ready.
  void ShowAd_Interstial();

  // Gets the next rewarded video ready.
  void LoadAd_Rewarded();
  // Drops the held rewarded video.
  void DestroyAd_Rewarded();
  // Shows the rewarded video; its impression pays the reward asked for.
  void ShowAd_Rewarded();

  // Older entry points, kept: a banner, a full-screen ad, a rewarded video.
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();

  // A load of that format has been started and has not completed yet.
  bool InterstitialLoading() const { return interstitialLoading_; }
  bool RewardedLoading() const { return rewardedLoading_; }

 private:
  void ConfigureRequests();
  void ListenToAdEvents_Banner();
  void RegisterEventHandlers_Interstitial(const std::shared_ptr<zn::InterstitialAd>& ad);
  void RegisterEventHandlers_Rewarded(const std::shared_ptr<zn::RewardedAd>& ad);
  void OnInterstitialLoaded(std::shared_ptr<zn::InterstitialAd> ad, const zn::LoadAdError* error);
  void OnRewardedLoaded(std::shared_ptr<zn::RewardedAd> ad, const zn::LoadAdError* error);
  // The held ad, its load flag and its name in the log, for the paths both formats share.
  FullScreenSlot<zn::InterstitialAd> Interstitials();
  FullScreenSlot<zn::RewardedAd> Rewardeds();

  static inline std::shared_ptr<ReklamManager> instance;

  const std::string _adUnitId_banner;
  const std::string _adUnitId_interstitial;
  const std::string _adUnitId_rewarded;

  // A second request while one is in flight is dropped; the slot stays empty until it lands.
  bool interstitialLoading_ = false;
  bool rewardedLoading_ = false;
};

}  // namespace game
