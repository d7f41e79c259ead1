// The simulated ad network on its own: latency, fill, the full-screen timelines, focus, input.
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "engine/ads/ads_overlay.h"
#include "engine/core/covers.h"
#include "engine/core/random.h"
#include "tests/ads/ads_fixture.h"

using namespace zn;

namespace {

// One load's answer. The flag is separate from the ad because a failed load also leaves the ad
// null.
struct LoadResult {
  bool done = false;
  std::shared_ptr<InterstitialAd> ad;
  std::optional<std::string> error;
};

// The callback writes into r during a later frame, so r must stay alive until the load has landed.
void LoadInto(LoadResult& r) {
  InterstitialAd::Load("unit", AdRequest{}, [&r](std::shared_ptr<InterstitialAd> ad, const LoadAdError* e) {
    r.done = true;
    r.ad = std::move(ad);
    if (e) r.error = e->ToString();
  });
}

// The handlers keep a pointer to this log, so it must not move or go away while the ad can still
// raise events. Rewards are not logged here; they come through the callback given to Show.
struct EventLog {
  std::vector<std::string> events;
  void Attach(FullScreenAd& ad) {
    ad.OnAdFullScreenContentOpened = [this] { events.push_back("opened"); };
    ad.OnAdImpressionRecorded = [this] { events.push_back("impression"); };
    ad.OnAdPaid = [this](const AdValue&) { events.push_back("paid"); };
    ad.OnAdClicked = [this] { events.push_back("clicked"); };
    ad.OnAdFullScreenContentClosed = [this] { events.push_back("closed"); };
    ad.OnAdFullScreenContentFailed = [this](const AdError& e) { events.push_back("failed: " + e.GetMessage()); };
  }
};

// The limit of 40 frames turns a load that never lands into a null result instead of an endless
// loop.
std::shared_ptr<RewardedAd> LoadedRewarded() {
  std::shared_ptr<RewardedAd> out;
  RewardedAd::Load("unit", AdRequest{}, [&out](std::shared_ptr<RewardedAd> ad, const LoadAdError*) { out = ad; });
  for (int i = 0; i < 40 && !out; ++i) Engine::Frame(Time::kFixedStep);
  return out;
}

// Stops at the first answer, good or bad, because it watches the flag. LoadedRewarded watches the
// pointer, so after a failed load it runs all its 40 frames.
std::shared_ptr<InterstitialAd> LoadedInterstitial() {
  LoadResult r;
  LoadInto(r);
  for (int i = 0; i < 40 && !r.done; ++i) Engine::Frame(Time::kFixedStep);
  return r.ad;
}

}  // namespace

TEST_F(AdsTest, LoadCompletesThroughTheQueueAfterTheHeadlessLatency) {
  LoadResult r;
  LoadInto(r);
  // 0.45 s falls short of the 0.5 s latency, and the further 0.06 s brings the total to 0.51 s,
  // just past it.
  RunFor(0.45);
  EXPECT_FALSE(r.done);
  EXPECT_EQ(AdNetwork::LoadsInFlight(), 1);
  RunFor(0.06);
  ASSERT_TRUE(r.done);
  EXPECT_TRUE(r.ad);
  EXPECT_FALSE(r.error);
  EXPECT_EQ(AdNetwork::LoadsStarted(AdFormat::Interstitial), 1);
}

TEST_F(AdsTest, LoadsFailWithNoFillWhenOfflineOrUnfilled) {
  struct Case {
    const char* name;
    bool fill;
    bool online_at_start;
    bool online_at_end;
    bool filled;
  };
  const Case cases[] = {
      {"filled", true, true, true, true},
      {"fill off", false, true, true, false},
      {"offline when asked", true, false, true, false},
      {"offline when landing", true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdNetwork::SetFill(c.fill);
    Network::SetOverride(c.online_at_start);
    LoadResult r;
    LoadInto(r);
    // Switched between the request and its landing, so the cases show that the connection counts
    // at both moments: being online again at the end does not rescue a load asked for offline.
    Network::SetOverride(c.online_at_end);
    Settle();
    ASSERT_TRUE(r.done);
    EXPECT_EQ(bool(r.ad), c.filled);
    EXPECT_EQ(r.error.value_or(""), c.filled ? "" : "No fill");
  }
}

TEST_F(AdsTest, WindowLatencyIsRandomBetweenPointThreeAndOneAndAHalfSecondsAndLeavesTheGameRandomAlone) {
  // The fixture's Headless platform has a fixed latency; a window platform draws it at random.
  Application::SetPlatform(RuntimePlatform::LinuxPlayer);
  // The copy starts in the same state as the game's generator. If the loads drew from the shared
  // one, the two would give different bits at the end.
  RandomGenerator game_copy = Random::Shared();
  std::vector<double> landed;
  for (int i = 0; i < 30; ++i)
    InterstitialAd::Load("unit", AdRequest{},
                         [&landed](std::shared_ptr<InterstitialAd>, const LoadAdError*) { landed.push_back(Time::unscaledTime); });
  // Longer than the greatest latency of 1.5 s plus the frame that delivers it, so all 30 loads
  // have landed.
  RunFor(1.6);
  ASSERT_EQ(landed.size(), 30u);
  // Callbacks append as they run and time only moves forward, so the front is the earliest landing
  // and the back the latest.
  double first = landed.front(), last = landed.back();
  EXPECT_GE(first, 0.3 - 1e-6);
  // Loads land on frames, so one may be seen up to a step after its latency has run out.
  EXPECT_LE(last, 1.5 + Time::kFixedStep + 1e-6);
  EXPECT_GT(last - first, 0.2);  // not one fixed value
  EXPECT_EQ(Random::Shared().Bits(), game_copy.Bits());
}

TEST_F(AdsTest, RewardedTimelineImpressionCountdownRewardAndCloseWithFocus) {
  auto ad = LoadedRewarded();
  ASSERT_TRUE(ad);
  EventLog log;
  log.Attach(*ad);
  std::vector<double> rewards;
  // Empties the list of focus changes, so the next read holds just what Show caused.
  Application::TakeFocusChanges();
  ad->Show([&rewards](const Reward& r) { rewards.push_back(r.Amount); });
  EXPECT_EQ(Application::TakeFocusChanges(), std::vector<bool>{false});
  EXPECT_EQ(AdNetwork::ShownFormat(), AdFormat::Rewarded);
  EXPECT_FALSE(ad->CanShowAd());

  // The checks sit on both sides of each moment: 0.9 s and 1.05 s around the impression at one
  // second, then 4.85 s and 5.05 s around the reward and the close button at five.
  RunFor(0.9);
  EXPECT_EQ(log.events, std::vector<std::string>{"opened"});
  RunFor(0.15);
  EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "impression", "paid"}));
  RunFor(3.8);
  EXPECT_TRUE(rewards.empty());
  // A press before the button is offered is refused and leaves the ad running, as the reward below
  // shows.
  EXPECT_FALSE(AdNetwork::PressCloseButton());
  RunFor(0.2);
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_TRUE(AdNetwork::CloseButtonOffered());
  EXPECT_TRUE(AdNetwork::PressCloseButton());
  // Focus is back as soon as the button is pressed, while the closed event is looked for after a
  // further frame.
  EXPECT_EQ(Application::TakeFocusChanges(), std::vector<bool>{true});
  Frame();
  EXPECT_EQ(log.events.back(), "closed");
  EXPECT_FALSE(AdNetwork::ShownFormat());
}

TEST_F(AdsTest, InterstitialOffersItsCloseButtonAfterTwoSeconds) {
  auto ad = LoadedInterstitial();
  ASSERT_TRUE(ad);
  EventLog log;
  log.Attach(*ad);
  ad->Show();
  // 1.9 s is just before the two second mark, and the next 0.15 s makes 2.05 s, just after it.
  RunFor(1.9);
  EXPECT_FALSE(AdNetwork::CloseButtonOffered());
  EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "impression", "paid"}));
  RunFor(0.15);
  EXPECT_TRUE(AdNetwork::PressCloseButton());
  Frame();
  EXPECT_EQ(log.events.back(), "closed");
}

TEST_F(AdsTest, TestControlsFinishAndCloseEarly) {
  struct Case {
    const char* name;
    bool finish;
    double after;
    std::vector<std::string> events;
    size_t rewards;
  };
  // Finishing plays out the rest of the ad, so even at once it yields the impression, the payment
  // and the reward. Closing keeps what has already happened: 0.5 s is before the impression, 1.2 s
  // is after it, and neither earns the reward.
  const Case cases[] = {
      {"finish at once", true, 0, {"opened", "impression", "paid", "closed"}, 1},
      {"close early", false, 0.5, {"opened", "closed"}, 0},
      {"close after the impression", false, 1.2, {"opened", "impression", "paid", "closed"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ad = LoadedRewarded();
    ASSERT_TRUE(ad);
    EventLog log;
    log.Attach(*ad);
    size_t rewards = 0;
    ad->Show([&rewards](const Reward&) { ++rewards; });
    Frame();
    RunFor(c.after);
    EXPECT_TRUE(c.finish ? AdNetwork::FinishShown() : AdNetwork::CloseShown());
    Frame();
    EXPECT_EQ(log.events, c.events);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_FALSE(AdNetwork::FinishShown());  // nothing shown any more
  }
}

TEST_F(AdsTest, ShowFailuresKeepTheAdShowable) {
  auto ad = LoadedInterstitial();
  ASSERT_TRUE(ad);
  EventLog log;
  log.Attach(*ad);
  // Arms a single failure: the same ad opens normally when shown again further down.
  AdNetwork::FailNextShow();
  ad->Show();
  Frame();
  EXPECT_EQ(log.events, std::vector<std::string>{"failed: The ad could not be presented."});
  EXPECT_FALSE(AdNetwork::ShownFormat());
  EXPECT_TRUE(ad->CanShowAd());
  // A failed show must not take focus from the game, not even for a moment.
  EXPECT_TRUE(Application::TakeFocusChanges().empty());

  // A second full-screen ad cannot open over the first.
  ad->Show();
  // Loading runs frames while the first ad is up. That ad stays open because nothing closes it, so
  // the second Show meets it.
  auto other = LoadedInterstitial();
  EventLog other_log;
  other_log.Attach(*other);
  other->Show();
  Frame();
  EXPECT_EQ(other_log.events, std::vector<std::string>{"failed: Another full screen ad is already showing."});
  EXPECT_EQ(AdNetwork::ShownFormat(), AdFormat::Interstitial);
}

TEST_F(AdsTest, OverlayTakesEveryPointWhileFullScreenAndOnlyTheStripForTheBanner) {
  // With no ad up, no overlay may be visible, or the later hits would prove nothing.
  ASSERT_EQ(Overlays::TopVisible(), nullptr);
  auto banner = std::make_shared<BannerView>("unit", AdSize{320, 50}, AdPosition::Bottom);
  banner->LoadAd(AdRequest{});
  Settle();
  ASSERT_TRUE(banner->IsShowing());
  Rect strip = banner->ScreenRect();
  // Screen y grows downward, so the strip's lower edge must lie on the screen's bottom at 1920.
  EXPECT_FLOAT_EQ(strip.y + strip.height, 1920.f);
  // y 1900 is 20 pixels above the bottom edge, inside the strip; y 400 is far above it and must
  // stay with the game.
  EXPECT_NE(Overlays::At({540, 1900}), nullptr);
  EXPECT_EQ(Overlays::At({540, 400}), nullptr);
  banner->Hide();
  EXPECT_EQ(Overlays::At({540, 1900}), nullptr);

  auto ad = LoadedInterstitial();
  ad->Show();
  EXPECT_NE(Overlays::At({540, 400}), nullptr);
  EXPECT_NE(Overlays::At({5, 5}), nullptr);
  // No frame is run after this: the overlay must let go of the points at once.
  AdNetwork::CloseShown();
  EXPECT_EQ(Overlays::At({540, 400}), nullptr);
}

// A banner under a prompt that hides banners (or under a full-screen ad) is not on screen: it
// is not drawn, takes no taps and counts no impression until the cover goes.
TEST_F(AdsTest, ABannerWaitsUnderACoverThatHidesIt) {
  Covers::Id prompt = Covers::Push("prompt", {.hidesBanner = true});
  auto banner = std::make_shared<BannerView>("unit", AdSize{320, 50}, AdPosition::Bottom);
  int impressions = 0;
  banner->OnAdImpressionRecorded = [&] { ++impressions; };
  banner->LoadAd(AdRequest{});
  Settle();
  // The cover holds back showing, not loading, so the banner is ready when the cover goes.
  EXPECT_TRUE(banner->loaded());
  EXPECT_FALSE(banner->IsShowing());
  EXPECT_EQ(Overlays::At({540, 1900}), nullptr);
  EXPECT_EQ(impressions, 0);
  Covers::Remove(prompt);
  Frame();
  EXPECT_TRUE(banner->IsShowing());
  EXPECT_EQ(impressions, 1);

  // The banner is hidden a second time here, by a full-screen ad instead of a prompt, and its
  // return must not add an impression.
  auto ad = LoadedInterstitial();
  ad->Show();
  EXPECT_FALSE(banner->IsShowing());
  AdNetwork::CloseShown();
  Frames(2);
  EXPECT_TRUE(banner->IsShowing());
  EXPECT_EQ(impressions, 1) << "the same creative counts once";
}

TEST_F(AdsTest, TapsOnTheFullScreenAdClickOrCloseOnceOffered) {
  auto ad = LoadedInterstitial();
  EventLog log;
  log.Attach(*ad);
  ad->Show();
  // Any point finds the overlay while a full-screen ad is up, even one near the corner.
  Overlay* overlay = Overlays::At({10, 10});
  ASSERT_NE(overlay, nullptr);
  Rect close = AdsOverlay::CloseButtonRect(Screen::width(), Screen::height());
  Vec2 on_close{close.x + close.width / 2, close.y + close.height / 2};
  // Passes a press and a release at one point straight to the overlay, without going through the
  // game's input.
  auto tap = [&](Vec2 p) {
    overlay->HandlePointer({OverlayPointer::Down, p});
    overlay->HandlePointer({OverlayPointer::Up, p});
  };
  // The first second takes no touches: the finger that opened the ad does not click it.
  tap({540, 900});
  // The first two taps fall at 0 s and 0.1 s before touches count; the 0.2 s that follow put the
  // next two 0.1 s after it.
  RunFor(AdNetwork::kIgnoreTouchesFor - 0.1);
  tap({540, 900});
  RunFor(0.2);
  tap(on_close);
  EXPECT_EQ(AdNetwork::ShownFormat(), AdFormat::Interstitial);  // not offered yet
  tap({540, 900});
  RunFor(AdNetwork::kInterstitialCloseAt);
  tap(on_close);
  EXPECT_FALSE(AdNetwork::ShownFormat());
  Frame();
  // Four taps came before the close button was offered, yet there is one click: the two early ones
  // and the one on the empty close spot add none.
  EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "impression", "paid", "clicked", "closed"}));
}

// A click goes through whatever the game put in its way, and counts only for the ad still shown.
TEST_F(AdsTest, AClickWaitsForTheClickThroughAndLapsesWithItsAd) {
  std::vector<std::function<void()>> held;
  AdNetwork::SetClickThrough([&held](std::function<void()> click) { held.push_back(std::move(click)); });
  auto ad = LoadedRewarded();
  EventLog log;
  log.Attach(*ad);
  ad->Show([](const Reward&) {});
  // Past the opening second in which touches are ignored, so both taps below count.
  RunFor(1.2);
  Overlay* overlay = Overlays::At({10, 10});
  for (int i = 0; i < 2; ++i) {
    overlay->HandlePointer({OverlayPointer::Down, {540, 900}});
    overlay->HandlePointer({OverlayPointer::Up, {540, 900}});
  }
  Frame();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "clicked"), 0) << "held back";
  // Running a held action is what lets the click through; until then the tap leaves no event.
  held[0]();
  Frame();
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "clicked"), 1);
  // The ad closes with the second click still held, so running that one afterwards must change
  // nothing.
  AdNetwork::CloseShown();
  held[1]();
  Frame();
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "clicked"), 1) << "the ad is gone";
  // The handler refers to the local vector, so it is taken out before that vector goes away.
  AdNetwork::SetClickThrough(nullptr);
}

namespace {

// Stands in for the screen, at the fixture's size: it keeps each text drawn and only counts the
// shapes. Texts pile up over draws, so the tests use a new painter for each picture they check.
// Drew compares whole strings, so "4" does not match "Reward in 4 s".
struct TextPainter : Painter {
  std::vector<std::string> texts;
  int fills = 0;
  int width() const override { return 1080; }
  int height() const override { return 1920; }
  void FillRect(Rect, Color) override { ++fills; }
  void FillRoundedRect(Rect, float, Color) override { ++fills; }
  void DrawSprite(const Sprite&, Rect, Color) override { ++fills; }
  void DrawText(const std::string& text, Rect, float, Color, TextAlign) override { texts.push_back(text); }
  bool Drew(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
};

}  // namespace

// Whatever number the countdown shows, the close control comes when it said: frame by frame,
// the seconds on screen round up the time until the close appears.
TEST_F(AdsTest, TheCountdownOnScreenIsWhenTheCloseComes) {
  for (bool rewarded : {false, true}) {
    // Keeps the ad alive after the branch that loaded it has ended.
    std::shared_ptr<FullScreenAd> ad;
    if (rewarded) {
      auto r = LoadedRewarded();
      r->Show([](const Reward&) {});
      ad = r;
    } else {
      auto i = LoadedInterstitial();
      i->Show();
      ad = i;
    }
    Overlay* overlay = Overlays::TopVisible();
    std::vector<std::pair<double, int>> shown;  // (time since opening, number on screen)
    double close_at = -1;
    // The frame limit ends the loop if the close control never comes; close_at then stays -1 and
    // the assertion below fails.
    for (int f = 0; f < 60 * 8 && close_at < 0; ++f) {
      Frame();
      TextPainter p;
      overlay->Draw(p);
      double t = AdNetwork::ShownSeconds();
      if (p.Drew("X")) {
        close_at = t;
        break;
      }
      // Accepts the bare number or the reward wording, so one loop serves both formats.
      for (int n = 1; n <= 9; ++n)
        if (p.Drew(std::to_string(n)) || p.Drew("Reward in " + std::to_string(n) + " s")) shown.push_back({t, n});
    }
    ASSERT_GT(close_at, 0) << rewarded;
    EXPECT_LE(close_at, rewarded ? AdNetwork::kRewardedCountdown + Time::kFixedStep : 5.0);
    ASSERT_FALSE(shown.empty());
    // Checked after the loop because the closing time is not known sooner. With a close at 5.0 s,
    // a frame at 3.2 s has 1.8 s left and must show 2. The small subtraction stops a rounding
    // error from lifting an exact 3 to 4.
    for (auto [t, n] : shown) EXPECT_EQ(n, int(std::ceil(close_at - t - 1e-6))) << rewarded << " at " << t;
    AdNetwork::CloseShown();
    Frames(2);
  }
}

TEST_F(AdsTest, RewardedAdDrawsItsCountdownThenItsCloseButton) {
  auto ad = LoadedRewarded();
  ad->Show([](const Reward&) {});
  // One second into a five second countdown leaves four, the number expected below.
  RunFor(1.0);
  Overlay* overlay = Overlays::TopVisible();
  ASSERT_NE(overlay, nullptr);
  TextPainter early;
  overlay->Draw(early);
  EXPECT_TRUE(early.Drew("Reward in 4 s"));
  EXPECT_FALSE(early.Drew("X"));
  EXPECT_TRUE(early.Drew("Ad"));
  // Brings the total to 5.1 s, just past the end of the countdown.
  RunFor(4.1);
  TextPainter late;
  overlay->Draw(late);
  EXPECT_TRUE(late.Drew("X"));
  EXPECT_TRUE(late.Drew("Reward granted"));
}
