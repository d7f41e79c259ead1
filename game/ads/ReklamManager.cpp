/*
 * Creates, loads, shows and destroys the three ad formats, keeping the handles in GameInfo and the
 * in-flight flags here. The banner has its own path: create, attach handlers, load. The
 * interstitial and the rewarded ad share one path through FullScreenSlot: StartLoad empties the
 * slot and raises the flag, Landed clears the flag and stores the ad, then handlers are attached.
 * Closing a full-screen ad starts the next load, and a rewarded impression marks the reward as
 * due.
 */
#include "game/ads/ReklamManager.h"

#include <algorithm>
#include <cctype>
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

// Stream formatting drops trailing zeros: 10.0 gives "10", where std::to_string would give
// "10.000000".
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
  // Set once on the one request object that the loads of all three formats pass on.
  request.extras[zn::AdRequest::kNonPersonalized] = "1";
}

ReklamManager& ReklamManager::Instance() {
  // Shared ownership matters: weak_from_this() is empty for a manager no shared_ptr owns, and its
  // load answers would then be dropped with the loading flag still set.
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
  // Configuration comes before the loads so that they are requested under the child-directed
  // settings.
  ConfigureRequests();
  CreateBannerView();
  LoadAd_Banner();
  LoadAd_Interstitial();
  LoadAd_Rewarded();
}

void ReklamManager::RequestAllAds() {
  ConfigureRequests();
  // Unlike RequestAllAdsAfterInternet, this keeps a banner that already exists instead of
  // replacing it.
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
  // Assigning over the handle would only drop this reference; the old view has to get its
  // Destroy() call first.
  if (GameInfo::bannerAd) DestroyAd_Banner();
  GameInfo::bannerAd = std::make_shared<zn::BannerView>(_adUnitId_banner, BannerSizeForScreen(), zn::AdPosition::Bottom);
  // Attached before any load starts, so the outcome of the first load is logged too.
  ListenToAdEvents_Banner();
  Log::Info("Banner view created.");
}

// Takes the safe area's width in pixels, or the full screen width when the safe area reports none,
// and divides by the device scale. The result is cut to whole units: 1080 pixels at a scale of
// 2.75 give 392.7, so 392.
zn::AdSize ReklamManager::BannerSizeForScreen() {
  zn::Rect safe = zn::Screen::safeArea();
  float width_px = safe.width > 0 ? safe.width : float(zn::Screen::width());
  int width_dp = int(width_px / zn::MobileAds::GetDeviceScale());
  return zn::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(width_dp);
}

void ReklamManager::LoadAd_Banner() {
  if (!GameInfo::bannerAd) CreateBannerView();
  // Checked on the view itself; the banner has no loading flag in this class.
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

void ReklamManager::RefitBanner() {
  // A reference to the shared handle, not a copy: after CreateBannerView it names the new banner.
  // Everything needed from the old one, its size and hidden state, must be read before that call.
  const auto& banner = GameInfo::bannerAd;
  if (!banner || banner->IsDestroyed()) return;
  zn::AdSize want = BannerSizeForScreen(), now = banner->size();
  if (want.width == now.width && want.height == now.height) return;
  Log::Info("The screen changed size: a banner of " + std::to_string(want.width) + " x " + std::to_string(want.height) +
            " replaces the one of " + std::to_string(now.width) + " x " + std::to_string(now.height) + ".");
  const bool hidden = banner->hidden();
  CreateBannerView();
  LoadAd_Banner();
  if (hidden) HideAd_Banner();
}

void ReklamManager::ListenToAdEvents_Banner() {
  // The handler is stored inside the view, so capturing a shared_ptr would make the view keep
  // itself alive. If the view is gone, the log line ends with an empty response.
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

// ---------------------------------------------------------------- interstitial and rewarded

// What the interstitial and the rewarded ad share: where the loaded ad is held, whether a load
// is in flight, and the word the log uses for the format ("Interstitial").
template <class Ad>
struct FullScreenSlot {
  const char* kind;
  // References to the GameInfo handle and the manager's flag, so writes through even a const slot
  // reach the originals. A slot must not outlive the manager it was made from.
  std::shared_ptr<Ad>& held;
  bool& loading;

  std::string Name() const { return std::string(kind) + " ad"; }
  std::string LowerName() const {
    std::string name = Name();
    // Only the first letter changes: "Interstitial ad" becomes "interstitial ad". The unsigned
    // char cast is needed because std::tolower is undefined for negative values other than EOF.
    name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
  }
};

namespace {

template <class Ad>
void DestroyHeld(const FullScreenSlot<Ad>& f) {
  // An empty slot is normal here, as on the very first load.
  if (!f.held) return;
  Log::Info("Destroying " + f.LowerName() + ".");
  f.held->Destroy();
  f.held.reset();
}

// A second load while one is in flight is dropped; the ad held until now goes first. The answer
// reaches `landed` on the manager, if the manager is still there.
template <class Ad>
void StartLoad(const FullScreenSlot<Ad>& f, const std::string& unit, const zn::AdRequest& request,
               std::weak_ptr<ReklamManager> manager,
               void (ReklamManager::*landed)(std::shared_ptr<Ad>, const zn::LoadAdError*)) {
  if (f.loading) {
    Log::Info(f.Name() + " is already loading.");
    return;
  }
  DestroyHeld(f);
  Log::Info("Loading " + f.LowerName() + ".");
  // Raised before Load, so an answer delivered inside that call is still the last to write the
  // flag. Raised afterwards, it would stay true and block all later loads.
  f.loading = true;
  Ad::Load(unit, request, [manager, landed](std::shared_ptr<Ad> ad, const zn::LoadAdError* error) {
    // The locked pointer keeps the manager alive until the member function returns.
    if (auto self = manager.lock()) (self.get()->*landed)(std::move(ad), error);
  });
}

// True when the load brought an ad, now held (its handlers are still to be attached).
template <class Ad>
bool Landed(const FullScreenSlot<Ad>& f, const std::shared_ptr<Ad>& ad, const zn::LoadAdError* error) {
  // Cleared first, whatever the outcome, so a failed load does not block the next request. Nothing
  // is retried here: the slot stays empty until someone asks again.
  f.loading = false;
  if (error) {
    Log::Error(f.Name() + " failed to load an ad with error : " + error->ToString());
    return false;
  }
  if (!ad) {
    Log::Error(std::string("Unexpected error: ") + f.kind + " load event fired with null ad and null error.");
    return false;
  }
  Log::Info(f.Name() + " loaded with response : " + ad->GetResponseInfo().ToString());
  // From here the screens can see the ad through GameInfo.
  f.held = ad;
  return true;
}

template <class Ad>
bool ReadyToShow(const FullScreenSlot<Ad>& f) {
  // The null test must come first; a held ad can still refuse to be shown.
  if (!f.held || !f.held->CanShowAd()) {
    Log::Error(f.Name() + " is not ready yet.");
    return false;
  }
  Log::Info("Showing " + f.LowerName() + ".");
  return true;
}

// The handlers that only log; the close (and the rewarded impression) are the format's own.
void LogEvents(zn::FullScreenAd& ad, const std::string& name) {
  // The name is captured by value because these handlers outlive the call that attached them.
  ad.OnAdPaid = [name](const zn::AdValue& value) { Log::Info(Paid(name.c_str(), value)); };
  ad.OnAdImpressionRecorded = [name] { Log::Info(name + " recorded an impression."); };
  ad.OnAdClicked = [name] { Log::Info(name + " was clicked."); };
  ad.OnAdFullScreenContentOpened = [name] { Log::Info(name + " full screen content opened."); };
  ad.OnAdFullScreenContentFailed = [name](const zn::AdError& error) {
    Log::Error(name + " failed to open full screen content with error : " + error.ToString());
  };
}

}  // namespace

FullScreenSlot<zn::InterstitialAd> ReklamManager::Interstitials() {
  // Built anew on each call; it holds only references, so there is no state to keep in step.
  return {"Interstitial", GameInfo::interstitial, interstitialLoading_};
}
FullScreenSlot<zn::RewardedAd> ReklamManager::Rewardeds() { return {"Rewarded", GameInfo::rewardedVideo, rewardedLoading_}; }

void ReklamManager::LoadAd_Interstitial() {
  StartLoad(Interstitials(), _adUnitId_interstitial, request, weak_from_this(), &ReklamManager::OnInterstitialLoaded);
}

void ReklamManager::OnInterstitialLoaded(std::shared_ptr<zn::InterstitialAd> ad, const zn::LoadAdError* error) {
  // Handlers go only on an ad that was accepted; after a failure the pointer may be null.
  if (Landed(Interstitials(), ad, error)) RegisterEventHandlers_Interstitial(ad);
}

void ReklamManager::DestroyAd_Interstitial() { DestroyHeld(Interstitials()); }

void ReklamManager::ShowAd_Interstial() {
  if (ReadyToShow(Interstitials())) GameInfo::interstitial->Show();
}

void ReklamManager::RegisterEventHandlers_Interstitial(const std::shared_ptr<zn::InterstitialAd>& ad) {
  // Weak, so that an ad held in GameInfo does not keep the manager alive through its handler.
  std::weak_ptr<ReklamManager> weak = weak_from_this();
  LogEvents(*ad, Interstitials().Name());
  ad->OnAdFullScreenContentClosed = [weak] {
    // Destroys the ad just shown and asks for the next one.
    if (auto self = weak.lock()) self->LoadAd_Interstitial();
    Log::Info("Interstitial ad full screen content closed.");
  };
}

void ReklamManager::LoadAd_Rewarded() {
  StartLoad(Rewardeds(), _adUnitId_rewarded, request, weak_from_this(), &ReklamManager::OnRewardedLoaded);
}

void ReklamManager::OnRewardedLoaded(std::shared_ptr<zn::RewardedAd> ad, const zn::LoadAdError* error) {
  if (Landed(Rewardeds(), ad, error)) RegisterEventHandlers_Rewarded(ad);
}

void ReklamManager::DestroyAd_Rewarded() { DestroyHeld(Rewardeds()); }

void ReklamManager::ShowAd_Rewarded() {
  if (!ReadyToShow(Rewardeds())) return;
  // This callback only logs. The payout depends on the impression handler set in
  // RegisterEventHandlers_Rewarded.
  GameInfo::rewardedVideo->Show([](const zn::Reward& reward) {
    Log::Info("Rewarded ad granted a reward: " + Amount(reward.Amount) + " " + reward.Type);
  });
}

void ReklamManager::RegisterEventHandlers_Rewarded(const std::shared_ptr<zn::RewardedAd>& ad) {
  std::weak_ptr<ReklamManager> weak = weak_from_this();
  LogEvents(*ad, Rewardeds().Name());
  // Must follow LogEvents: the assignment replaces the log-only impression handler, and in the
  // opposite order the reward would never become due.
  ad->OnAdImpressionRecorded = [] {
    // The reward is due here; the reward poller pays it on the main thread.
    GameInfo::odulDurum = 1;
    // RewardController swaps this back to false in its Update, so two impressions before one frame
    // still pay once.
    GameInfo::odulHaketti = true;
    Log::Info("Rewarded ad recorded an impression.");
  };
  ad->OnAdFullScreenContentClosed = [weak] {
    Log::Info("Rewarded ad full screen content closed.");
    if (auto self = weak.lock()) self->LoadAd_Rewarded();
  };
}

// ---------------------------------------------------------------- unused entry points

void ReklamManager::RequestBanner() {
  // Replaces a banner already on screen, as CreateBannerView destroys it first.
  CreateBannerView();
  LoadAd_Banner();
}

void ReklamManager::RequestInterstitial() { LoadAd_Interstitial(); }
void ReklamManager::RequestRewardBasedVideo() { LoadAd_Rewarded(); }

}  // namespace game
