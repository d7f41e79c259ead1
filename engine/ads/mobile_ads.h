#pragma once
// The advertising SDK stand-in: a simulated ad network with banner, interstitial and rewarded
// formats. Loads complete after a latency measured on the engine's unscaled clock and fail
// with "No fill" when the device is offline or fill is switched off. Every completion and every
// ad event reaches the caller through the main-thread queue, as a real SDK's would after the
// usual hop to the main thread. Full-screen ads and the banner draw as one overlay.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace zn {

enum class AdFormat { Banner, Interstitial, Rewarded };

// One of the simulated advertisers' creatives: the picture "Ads/banner<n>", "Ads/interstitial<n>"
// or "Ads/rewarded<n>", and what a card shows where the picture is missing.
struct AdCreative {
  const char* name;
  const char* line;
  Color colour;
  // Fit for a child-directed request: toys, crayons, games; not sweets and sugary food.
  bool childSafe;
};
const std::vector<AdCreative>& CreativesOf(AdFormat format);

struct AdRequest {
  // The test-device list entry that stands for an emulator.
  static constexpr const char* TestDeviceSimulator = "SIMULATOR";
  // The extra that asks for non-personalised ads ("1").
  static constexpr const char* kNonPersonalized = "npa";
  std::map<std::string, std::string> extras;
  bool NonPersonalized() const;
};

// The most mature content an ad may show.
struct MaxAdContentRating {
  static constexpr const char* G = "G";
  static constexpr const char* PG = "PG";
  static constexpr const char* T = "T";
  static constexpr const char* MA = "MA";
};

struct RequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  std::string maxAdContentRating;  // empty: unspecified
  std::vector<std::string> testDeviceIds;
  // Only creatives fit for young children: child-directed treatment or a G rating.
  bool ChildSafeOnly() const { return tagForChildDirectedTreatment || maxAdContentRating == MaxAdContentRating::G; }
};

class AdError {
 public:
  AdError(int code, std::string message) : code_(code), message_(std::move(message)) {}
  int GetCode() const { return code_; }
  const std::string& GetMessage() const { return message_; }
  std::string ToString() const { return message_; }

 private:
  int code_;
  std::string message_;
};
using LoadAdError = AdError;

class ResponseInfo {
 public:
  ResponseInfo() = default;
  ResponseInfo(std::string id, std::string unit) : id_(std::move(id)), unit_(std::move(unit)) {}
  const std::string& GetResponseId() const { return id_; }
  std::string ToString() const;

 private:
  std::string id_, unit_;
};

struct AdValue {
  int64_t Value = 0;  // micros of the currency
  std::string CurrencyCode;
};

struct Reward {
  double Amount = 0;
  std::string Type;
};

// Banner size in density-independent units.
struct AdSize {
  int width = 0;
  int height = 0;
  // The usual anchored adaptive rule: the full width, a height of about 15 % of the screen
  // height, kept between 50 and 90 units.
  static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
};

enum class AdPosition { Top, Bottom };

class MobileAds {
 public:
  static void SetRequestConfiguration(const RequestConfiguration& config);
  static const RequestConfiguration& GetRequestConfiguration();
  // Screen density factor (1 at 160 dpi).
  static float GetDeviceScale();
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string ad_unit_id, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  ResponseInfo GetResponseInfo() const { return response_; }
  const AdCreative& creative() const { return CreativesOf(AdFormat::Banner)[size_t(creative_)]; }
  AdSize size() const { return size_; }
  const std::string& adUnitId() const { return unit_; }

  bool loaded() const { return loaded_; }
  bool loading() const { return loading_; }
  // Hidden by the game (Hide), until shown again.
  bool hidden() const { return !visible_; }
  // Drawn on screen: loaded, not hidden, not destroyed, and nothing that hides banners covers
  // the game (a full-screen ad, a prompt; engine/core/covers.h).
  bool IsShowing() const;
  // Screen pixels, top-left origin.
  Rect ScreenRect() const;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const LoadAdError&)> OnBannerAdLoadFailed;
  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;

 private:
  friend class AdNetwork;
  friend class AdsOverlay;
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  ResponseInfo response_;
  int creative_ = 0;
  uint64_t load_serial_ = 0;  // a newer load supersedes the one in flight
  bool loading_ = false;
  bool loaded_ = false;
  bool visible_ = true;  // a banner shows itself once loaded, until hidden
  bool destroyed_ = false;
  bool impression_recorded_ = false;
};

// What both full-screen formats share.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  bool CanShowAd() const { return !destroyed_ && !shown_; }
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  ResponseInfo GetResponseInfo() const { return response_; }
  AdFormat format() const { return format_; }
  const AdCreative& creative() const { return CreativesOf(format_)[size_t(creative_)]; }
  const std::string& adUnitId() const { return unit_; }

  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;

 protected:
  FullScreenAd(AdFormat format, std::string unit, ResponseInfo response, int creative)
      : format_(format), unit_(std::move(unit)), response_(std::move(response)), creative_(creative) {}
  void Present(std::shared_ptr<FullScreenAd> self, std::function<void(const Reward&)> on_reward);

 private:
  friend class AdNetwork;
  friend class AdsOverlay;
  AdFormat format_;
  std::string unit_;
  ResponseInfo response_;
  int creative_;
  bool destroyed_ = false;
  bool shown_ = false;
  std::function<void(const Reward&)> on_reward_;
};

class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
 public:
  // Exactly one of the two arguments is set, unless the network misbehaves (both null).
  using LoadHandler = std::function<void(std::shared_ptr<InterstitialAd>, const LoadAdError*)>;
  static void Load(const std::string& ad_unit_id, const AdRequest& request, LoadHandler handler);
  void Show();

  InterstitialAd(std::string unit, ResponseInfo response, int creative)
      : FullScreenAd(AdFormat::Interstitial, std::move(unit), std::move(response), creative) {}
};

class RewardedAd : public FullScreenAd, public std::enable_shared_from_this<RewardedAd> {
 public:
  using LoadHandler = std::function<void(std::shared_ptr<RewardedAd>, const LoadAdError*)>;
  static void Load(const std::string& ad_unit_id, const AdRequest& request, LoadHandler handler);
  void Show(std::function<void(const Reward&)> on_reward);

  RewardedAd(std::string unit, ResponseInfo response, int creative)
      : FullScreenAd(AdFormat::Rewarded, std::move(unit), std::move(response), creative) {}
};

// The simulated network: its clock, knobs and test controls.
class AdNetwork {
 public:
  // Timings of the full-screen creatives, in seconds after opening.
  static constexpr double kInterstitialImpressionAt = 0.5;
  static constexpr double kInterstitialCloseAt = 2.0;
  static constexpr double kRewardedImpressionAt = 1.0;
  static constexpr double kRewardedCountdown = 5.0;
  // A full-screen ad takes no touches at first: a tap meant for the game is not a click.
  static constexpr double kIgnoreTouchesFor = 1.0;
  static constexpr double kHeadlessLatency = 0.5;
  static constexpr const char* kNoFill = "No fill";
  // The close control of an interstitial comes within five seconds, as the stores ask.
  static_assert(kInterstitialCloseAt <= 5.0);

  // Puts the network's overlay (full-screen ads, the banner) on the screen. Boot does this once.
  static void Install();
  // Completes due loads and advances the shown ad (the frame does this once, then drains the
  // main-thread queue again so what it posted arrives in the same frame).
  static void Tick();
  // Forgets everything of this process: loads in flight, the shown ad, banners, counters.
  // The knobs stay (they describe the simulated world, not the process).
  static void ResetForNewProcess();

  // Knobs.
  static void SetFill(bool fill);
  static bool Fill();
  // Fixed load latency in seconds; nullopt: the default (random 0.3–1.5 s, 0.5 s headless).
  static void SetLatency(std::optional<double> seconds);
  // The next Show call fails to open.
  static void FailNextShow();
  // The next completed load carries neither an ad nor an error.
  static void EmptyNextLoad();

  // Test controls for the full-screen ad now shown. False when none is shown.
  // Finish: impression (if not yet), reward (rewarded), close.
  static bool FinishShown();
  // Close at once; before the impression nothing more is recorded.
  static bool CloseShown();
  // Presses the close button the way a player would; false when it is not offered yet.
  static bool PressCloseButton();
  static std::optional<AdFormat> ShownFormat();
  static bool CloseButtonOffered();
  // How long until the close control comes (0 once it is there): the countdown on screen.
  static double SecondsUntilClose();
  static double ShownSeconds();

  // What a tap on an ad does before it counts as a click (the game puts a parents' gate
  // there): it gets the click and calls it, later or never. Empty: the click counts at once.
  static void SetClickThrough(std::function<void(std::function<void()> click)> through);
  static void ClickThrough(std::function<void()> click);
  static void CountClick();

  static int LoadsStarted(AdFormat format);
  // Clicks that went through to the advertiser, in this process.
  static int Clicks();
  static int LoadsInFlight();
  // Banners alive (not destroyed), for the state dump.
  static std::vector<std::shared_ptr<BannerView>> LiveBanners();

  // Internal to the stand-in.
  static double Now();
  static double NextLatency();
  static int NextCreative(AdFormat format);
  static void CloseShownNow(bool post_events);
  static FullScreenAd* Shown();
  static std::shared_ptr<FullScreenAd> ShownHandle();
};

}  // namespace zn
