/*
 * Simulates an ad network inside the process, on the unscaled clock. StartLoad queues each
 * request, AdNetwork::Tick completes those that are due, and the completion makes the ad or the
 * failure and posts the game's handler to MainQueue. Tick also counts impressions and grants the
 * reward of the full-screen ad on screen, whose opening time drives the countdown and the close
 * control. One NetState, reached through N(), holds the queue, the ad shown, the banners and the
 * switches that force outcomes. Present takes the screen with a cover and the focus, and
 * CloseShownNow gives both back.
 */
#include "engine/ads/mobile_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/ads_overlay.h"
#include "engine/core/covers.h"
#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/overlay.h"
#include "engine/services/application.h"
#include "engine/services/network.h"
#include "engine/services/screen.h"

namespace zn {
namespace {

// Sent for every unfilled load, whether fill was switched off or the network could not be reached,
// so a handler cannot tell the two apart.
constexpr int kNoFillCode = 3;

struct PendingLoad {
  double due = 0;
  // Sampled when the request starts. Tick samples reachability again when the load is due, so
  // being offline at either end fails it, while a gap in between goes unnoticed.
  bool reachable_at_start = true;
  // Runs on the main thread when due: true when the network filled the request.
  std::function<void(bool filled, bool empty)> complete;
};

struct ShownState {
  // The shared pointer keeps the ad alive while it is on screen, even if the game lets go of its
  // own handle.
  std::shared_ptr<FullScreenAd> ad;
  Covers::Id cover = 0;
  double opened_at = 0;
  // This flag and the next let the impression and the reward happen once per showing, though Tick
  // and FinishShown can both reach them.
  bool impression = false;
  bool rewarded = false;
};

struct NetState {
  bool fill = true;
  // Unset means NextLatency chooses the delay itself; zero is a real setting and means due at the
  // next tick.
  std::optional<double> latency;
  bool fail_next_show = false;
  // Used up by the next load to complete, not the next one to start, because Tick reads and clears
  // it.
  bool empty_next_load = false;
  // Its own generator: ads must not shift the game's random sequence; it follows the seed.
  RandomStream random{"ads"};
  std::vector<PendingLoad> pending;
  std::optional<ShownState> shown;
  // Weak, so being listed does not keep a banner alive; LiveBanners drops the expired entries.
  std::vector<std::weak_ptr<BannerView>> banners;
  // Indexed by the AdFormat value, as is the table in SimulatedValue: a fourth format needs both
  // arrays to grow.
  int loads[3] = {0, 0, 0};
  int clicks = 0;
  // ResetForNewProcess leaves this alone, so response ids do not repeat while the program runs.
  int responses = 0;
  RequestConfiguration config;
  std::function<void(std::function<void()>)> click_through;
  AdsOverlay overlay;
};

NetState& N() {
  static NetState s;
  return s;
}

// Handlers are copied before the call: a handler may destroy the ad that holds it.
template <class Fn, class... Args>
void Fire(const Fn& slot, const Args&... args) {
  Fn copy = slot;
  if (copy) copy(args...);
}

AdValue SimulatedValue(AdFormat format) {
  // Micros are millionths of the currency unit: 8500 stands for 0.0085 dollars.
  static constexpr int64_t kMicros[] = {1200, 8500, 14000};
  return {kMicros[int(format)], "USD"};
}

ResponseInfo NewResponse(const std::string& unit) {
  return ResponseInfo("sim-" + std::to_string(++N().responses), unit);
}

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "ad";
}

// What the network is asked for, as its request log shows it.
std::string DescribeRequest(AdFormat format, const AdRequest& request) {
  const RequestConfiguration& c = N().config;
  return std::string("Ad request (") + FormatName(format) + "): child-directed treatment " +
         (c.tagForChildDirectedTreatment ? "on" : "off") + ", max ad content rating " +
         (c.maxAdContentRating.empty() ? "unspecified" : c.maxAdContentRating) + ", " +
         (request.NonPersonalized() ? "non-personalised ads" : "personalised ads");
}

// Nothing completes inside this call: even with no latency the request waits for a Tick, so
// callers can finish setting up first. The load is counted here, whatever its outcome.
void StartLoad(AdFormat format, const AdRequest& request, std::function<void(bool, bool)> complete) {
  NetState& n = N();
  Log::Info(DescribeRequest(format, request));
  ++n.loads[int(format)];
  n.pending.push_back({Time::unscaledTime + AdNetwork::NextLatency(), Network::Reachable(), std::move(complete)});
}

// The shown ad, or null.
FullScreenAd* ShownAd() { return N().shown ? N().shown->ad.get() : nullptr; }

// The flag is set before posting, so a second call ahead of the queue's next run adds no second
// event. The posted call holds its own pointer to the ad, as the shown state may be gone by then.
void PostImpression(ShownState& s) {
  if (s.impression) return;
  s.impression = true;
  auto ad = s.ad;
  MainQueue::Post([ad] {
    if (ad->IsDestroyed()) return;
    Fire(ad->OnAdImpressionRecorded);
    Fire(ad->OnAdPaid, SimulatedValue(ad->format()));
  });
}

}  // namespace

// ---------------------------------------------------------------- small types

bool AdRequest::NonPersonalized() const {
  // Only the exact text "1" asks for non-personalised ads; a missing key or another value leaves
  // them personalised.
  auto it = extras.find(kNonPersonalized);
  return it != extras.end() && it->second == "1";
}

std::string ResponseInfo::ToString() const {
  return "{ \"ResponseId\": \"" + id_ + "\", \"AdapterClassName\": \"SimulatedAdNetwork\", \"AdUnitId\": \"" + unit_ +
         "\" }";
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  float scale = MobileAds::GetDeviceScale();
  // The height is 15% of the screen's height in density-independent pixels, held between 50 and
  // 90. For example, 1080 pixels at 320 dpi give a scale of 2, so 540 dp and a banner 81 dp high.
  int screen_height_dp = int(float(Screen::height()) / scale);
  int height = std::clamp(int(std::lround(screen_height_dp * 0.15)), 50, 90);
  return {std::max(width, 0), height};
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& config) { N().config = config; }
const RequestConfiguration& MobileAds::GetRequestConfiguration() { return N().config; }

float MobileAds::GetDeviceScale() {
  float dpi = Screen::dpi();
  // 160 dpi is a scale of 1, so 480 dpi gives 3. An unknown density falls back to 1, which also
  // keeps the division in the banner size away from zero.
  return dpi > 0 ? dpi / 160.f : 1.f;
}

// ---------------------------------------------------------------- banner

BannerView::BannerView(std::string ad_unit_id, AdSize size, AdPosition position)
    : unit_(std::move(ad_unit_id)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  NetState& n = N();
  // A banner loaded again is already listed; a second entry would make LiveBanners return it
  // twice.
  if (std::find_if(n.banners.begin(), n.banners.end(), [this](const auto& w) { return w.lock().get() == this; }) ==
      n.banners.end())
    n.banners.push_back(weak_from_this());
  loading_ = true;
  // Each load takes a new number, and a completion with an older one is ignored. If load 2 starts
  // while load 1 is pending, load 1 finds the serial at 2 and changes nothing.
  uint64_t serial = ++load_serial_;
  std::weak_ptr<BannerView> weak = weak_from_this();
  StartLoad(AdFormat::Banner, request, [weak, serial](bool filled, bool) {
    auto self = weak.lock();
    if (!self || self->destroyed_ || self->load_serial_ != serial) return;
    self->loading_ = false;
    // A failed reload leaves loaded_ and the creative as they were, so a banner already on screen
    // stays there.
    if (!filled) {
      MainQueue::Post([self] {
        if (!self->destroyed_) Fire(self->OnBannerAdLoadFailed, LoadAdError(kNoFillCode, AdNetwork::kNoFill));
      });
      return;
    }
    self->loaded_ = true;
    self->impression_recorded_ = false;  // a new creative counts again once on screen
    self->response_ = NewResponse(self->unit_);
    self->creative_ = AdNetwork::NextCreative(AdFormat::Banner);
    MainQueue::Post([self] {
      if (!self->destroyed_) Fire(self->OnBannerAdLoaded);
    });
    // Show may have been called before the picture came; it kept visible_ set, so the impression
    // can be counted now.
    if (self->visible_) self->Show();
  });
}

// The impression counts once the banner is really on screen (not under a cover that hides it).
void BannerView::Show() {
  if (destroyed_) return;
  visible_ = true;
  // The wish to be visible is kept even when nothing can be shown yet. Tick calls Show again once
  // the banner is really showing.
  if (!IsShowing() || impression_recorded_) return;
  impression_recorded_ = true;
  auto self = shared_from_this();
  MainQueue::Post([self] {
    if (self->destroyed_) return;
    Fire(self->OnAdImpressionRecorded);
    Fire(self->OnAdPaid, SimulatedValue(AdFormat::Banner));
  });
}

bool BannerView::IsShowing() const { return loaded_ && visible_ && !destroyed_ && Covers::BannerAllowed(); }

// The loaded creative stays, so a later Show needs no new load and counts no second impression.
void BannerView::Hide() { visible_ = false; }

void BannerView::Destroy() {
  destroyed_ = true;
  visible_ = false;
  loading_ = false;
}

Rect BannerView::ScreenRect() const {
  float scale = MobileAds::GetDeviceScale();
  float w = float(size_.width) * scale, h = float(size_.height) * scale;
  // A banner made for a wider screen (the window was narrowed since) stays on this one, and
  // inside the safe area: clear of a notch, rounded corners and the system's bars.
  Rect safe = Screen::safeAreaTopLeft();
  w = std::min(w, safe.width);
  // Centred in the safe area: a 320 by 50 banner at scale 2 is 640 by 100 pixels, and in a safe
  // area 1080 wide starting at 0 its x is 220.
  float x = safe.x + (safe.width - w) / 2;
  float y = position_ == AdPosition::Bottom ? safe.yMax() - h : safe.y;
  return {x, y, w, h};
}

// ---------------------------------------------------------------- full-screen ads

void FullScreenAd::Destroy() {
  if (destroyed_) return;
  // Set before closing, because the events already posted check it when they run and must find the
  // ad destroyed.
  destroyed_ = true;
  // Destroying the ad on screen takes it away without its events.
  if (ShownAd() == this) AdNetwork::CloseShownNow(false);
}

void FullScreenAd::Present(std::shared_ptr<FullScreenAd> self, std::function<void(const Reward&)> on_reward) {
  NetState& n = N();
  std::string why;
  if (destroyed_)
    why = "The ad has been destroyed.";
  else if (shown_)
    why = "The ad has already been shown.";
  else if (n.shown)
    why = "Another full screen ad is already showing.";
  else if (n.fail_next_show)
    why = "The ad could not be presented.";
  // The first reason that holds is the one reported. The ad on screen, if there is one, is left
  // alone, and the failure reaches the handler through the queue, not inside Show.
  if (!why.empty()) {
    n.fail_next_show = false;
    MainQueue::Post([self, why] {
      if (!self->destroyed_) Fire(self->OnAdFullScreenContentFailed, AdError(1, why));
    });
    return;
  }
  // Not cleared on closing, so an ad object can be presented once and the game must load another.
  shown_ = true;
  on_reward_ = std::move(on_reward);
  // The ad owns the screen: the back key does nothing (its close control is the way out) and
  // the banner waits.
  Covers::Id cover = Covers::Push(format_ == AdFormat::Rewarded ? "rewarded ad" : "interstitial ad",
                                  {.back = CoverBack::Ignore, .hidesBanner = true, .system = true});
  // The cover's id is kept with the ad because CloseShownNow needs it to remove that cover. The
  // focus loss announced next is likewise paired with the focus gain there.
  n.shown = ShownState{self, cover, AdNetwork::Now()};
  Application::NotifyFocus(false);
  MainQueue::Post([self] {
    if (!self->destroyed_) Fire(self->OnAdFullScreenContentOpened);
  });
}

template <class Ad>
static void LoadFullScreen(AdFormat format, const std::string& unit, const AdRequest& request,
                           std::function<void(std::shared_ptr<Ad>, const LoadAdError*)> handler) {
  // The handler sees one of three outcomes: an ad and no error, no ad and an error, or neither
  // when an empty load was forced. Game code must therefore test the ad itself, not just the
  // error.
  StartLoad(format, request, [format, unit, handler = std::move(handler)](bool filled, bool empty) {
    if (empty) {
      MainQueue::Post([handler] { Fire(handler, std::shared_ptr<Ad>(), static_cast<const LoadAdError*>(nullptr)); });
      return;
    }
    if (!filled) {
      MainQueue::Post([handler] {
        // Built inside the posted call, so the pointer handed to the handler is valid only until
        // the handler returns.
        LoadAdError error(kNoFillCode, AdNetwork::kNoFill);
        Fire(handler, std::shared_ptr<Ad>(), static_cast<const LoadAdError*>(&error));
      });
      return;
    }
    auto ad = std::make_shared<Ad>(unit, NewResponse(unit), AdNetwork::NextCreative(format));
    MainQueue::Post([handler, ad] { Fire(handler, ad, static_cast<const LoadAdError*>(nullptr)); });
  });
}

void InterstitialAd::Load(const std::string& ad_unit_id, const AdRequest& request, LoadHandler handler) {
  LoadFullScreen<InterstitialAd>(AdFormat::Interstitial, ad_unit_id, request, std::move(handler));
}

void InterstitialAd::Show() { Present(std::static_pointer_cast<FullScreenAd>(shared_from_this()), {}); }

void RewardedAd::Load(const std::string& ad_unit_id, const AdRequest& request, LoadHandler handler) {
  LoadFullScreen<RewardedAd>(AdFormat::Rewarded, ad_unit_id, request, std::move(handler));
}

void RewardedAd::Show(std::function<void(const Reward&)> on_reward) {
  Present(std::static_pointer_cast<FullScreenAd>(shared_from_this()), std::move(on_reward));
}

// ---------------------------------------------------------------- the network

double AdNetwork::Now() { return Time::unscaledTime; }

double AdNetwork::NextLatency() {
  NetState& n = N();
  // A set latency wins on every platform, with negative values raised to zero, and draws no random
  // number.
  if (n.latency) return std::max(0.0, *n.latency);
  if (Application::platform() == RuntimePlatform::Headless) return kHeadlessLatency;
  return n.random.Get().Range(0.3, 1.5);
}

// The creatives the request configuration allows; a child-directed request gets only those fit
// for children.
int AdNetwork::NextCreative(AdFormat format) {
  const auto& all = CreativesOf(format);
  std::vector<int> allowed;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].childSafe || !N().config.ChildSafeOnly()) allowed.push_back(int(i));
  if (allowed.empty()) return 0;
  // The draw picks a place in the allowed list, not a creative: with creatives 0 and 2 allowed,
  // drawing 1 returns 2.
  return allowed[size_t(N().random.Get().Range(0, int(allowed.size())))];
}

void AdNetwork::Install() { Overlays::Add(&N().overlay); }

void AdNetwork::Tick() {
  NetState& n = N();
  double now = Now();
  // Completions may start new loads; take the due ones out first.
  std::vector<PendingLoad> due;
  for (auto it = n.pending.begin(); it != n.pending.end();) {
    // The small tolerance lets a load count as due when rounding leaves its time a hair past the
    // clock.
    if (it->due <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = n.pending.erase(it);
    } else {
      ++it;
    }
  }
  // The due loads were moved out of the pending list, so one started from here waits for a later
  // tick, even with no latency.
  for (auto& load : due) {
    bool empty = n.empty_next_load;
    n.empty_next_load = false;
    bool filled = n.fill && load.reachable_at_start && Network::Reachable();
    load.complete(filled, empty);
  }
  // A banner that waited under a cover counts its impression when the cover goes.
  for (auto& banner : AdNetwork::LiveBanners())
    if (banner->IsShowing() && !banner->impression_recorded_) banner->Show();

  if (!n.shown) return;
  ShownState& s = *n.shown;
  double t = now - s.opened_at;
  bool rewarded = s.ad->format() == AdFormat::Rewarded;
  if (t >= (rewarded ? kRewardedImpressionAt : kInterstitialImpressionAt)) PostImpression(s);
  if (rewarded && t >= kRewardedCountdown && !s.rewarded) {
    // This flag also opens the close control: SecondsUntilClose stays above zero for a rewarded ad
    // until it is set.
    s.rewarded = true;
    auto ad = s.ad;
    MainQueue::Post([ad] {
      if (!ad->IsDestroyed()) Fire(ad->on_reward_, Reward{10, "coins"});
    });
  }
}

void AdNetwork::CloseShownNow(bool post_events) {
  NetState& n = N();
  if (!n.shown) return;
  // Copied before the reset below, which drops the shown state's hold on the ad; the closing event
  // still needs it.
  auto ad = n.shown->ad;
  Covers::Remove(n.shown->cover);
  // Cleared before the focus returns, so code that reacts to the focus already finds no ad
  // showing.
  n.shown.reset();
  Application::NotifyFocus(true);
  if (!post_events) return;
  MainQueue::Post([ad] {
    if (!ad->IsDestroyed()) Fire(ad->OnAdFullScreenContentClosed);
  });
}

bool AdNetwork::FinishShown() {
  NetState& n = N();
  if (!n.shown) return false;
  ShownState& s = *n.shown;
  // Ends the ad as if it had been watched through: impression, then reward if still owed, then
  // closing. The reference s points into the shown state and must not be used after CloseShownNow.
  PostImpression(s);
  if (s.ad->format() == AdFormat::Rewarded && !s.rewarded) {
    s.rewarded = true;
    auto ad = s.ad;
    MainQueue::Post([ad] {
      if (!ad->IsDestroyed()) Fire(ad->on_reward_, Reward{10, "coins"});
    });
  }
  CloseShownNow(true);
  return true;
}

bool AdNetwork::CloseShown() {
  // Unlike FinishShown, this adds neither an impression nor a reward that was not already due.
  if (!N().shown) return false;
  CloseShownNow(true);
  return true;
}

// One clock for the countdown on screen and the close control: what the player is told is when
// the close comes.
double AdNetwork::SecondsUntilClose() {
  NetState& n = N();
  if (!n.shown) return 0;
  if (n.shown->ad->format() != AdFormat::Rewarded) return std::max(kInterstitialCloseAt - ShownSeconds(), 0.0);
  // The rewarded close comes with the reward, which the network's tick grants.
  if (n.shown->rewarded) return 0;
  // Once the countdown has run out but Tick has not yet granted the reward, the tiny floor keeps
  // this above zero, so the ad cannot be closed before its reward.
  return std::max(kRewardedCountdown - ShownSeconds(), 1e-6);
}

bool AdNetwork::CloseButtonOffered() { return N().shown && SecondsUntilClose() <= 0; }

void AdNetwork::SetClickThrough(std::function<void(std::function<void()>)> through) {
  N().click_through = std::move(through);
}

void AdNetwork::ClickThrough(std::function<void()> click) {
  auto through = N().click_through;  // copied: the guard may replace itself
  // With a gate set, the gate decides when, or whether, the click runs; without one it runs at
  // once.
  if (through)
    through(std::move(click));
  else if (click)
    click();
}

bool AdNetwork::PressCloseButton() {
  if (!CloseButtonOffered()) return false;
  CloseShownNow(true);
  return true;
}

std::optional<AdFormat> AdNetwork::ShownFormat() {
  if (!N().shown) return std::nullopt;
  return N().shown->ad->format();
}

FullScreenAd* AdNetwork::Shown() { return ShownAd(); }
std::shared_ptr<FullScreenAd> AdNetwork::ShownHandle() { return N().shown ? N().shown->ad : nullptr; }

double AdNetwork::ShownSeconds() { return N().shown ? Now() - N().shown->opened_at : 0; }

void AdNetwork::ResetForNewProcess() {
  NetState& n = N();
  // Dropped loads never complete, so their handlers are not called. Fill, latency and the click
  // gate keep their settings.
  n.pending.clear();
  if (n.shown) Covers::Remove(n.shown->cover);
  n.shown.reset();  // a new process starts with the focus
  // Game code may still hold these banners; destroying them keeps such a handle from showing or
  // loading again.
  for (auto& w : n.banners)
    if (auto b = w.lock()) b->Destroy();
  n.banners.clear();
  std::fill(std::begin(n.loads), std::end(n.loads), 0);
  n.clicks = 0;
  n.config = {};
  n.fail_next_show = n.empty_next_load = false;
}

void AdNetwork::SetFill(bool fill) { N().fill = fill; }
bool AdNetwork::Fill() { return N().fill; }
void AdNetwork::SetLatency(std::optional<double> seconds) { N().latency = seconds; }
void AdNetwork::FailNextShow() { N().fail_next_show = true; }
void AdNetwork::EmptyNextLoad() { N().empty_next_load = true; }
int AdNetwork::LoadsStarted(AdFormat format) { return N().loads[int(format)]; }
int AdNetwork::Clicks() { return N().clicks; }
void AdNetwork::CountClick() { ++N().clicks; }
int AdNetwork::LoadsInFlight() { return int(N().pending.size()); }

std::vector<std::shared_ptr<BannerView>> AdNetwork::LiveBanners() {
  std::vector<std::shared_ptr<BannerView>> out;
  auto& list = N().banners;
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
  // The result holds strong pointers in a list of its own, so a banner let go during a caller's
  // loop stays valid until the loop ends.
  for (auto& w : list)
    if (auto b = w.lock(); b && !b->IsDestroyed()) out.push_back(b);
  return out;
}

}  // namespace zn
