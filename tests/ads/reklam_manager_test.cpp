// The ad manager against the simulated network: its log lines, slots, handlers and mends.
#include "game/config.h"
#include "tests/ads/ads_fixture.h"

using namespace game;

using namespace zn;

// Starts with every slot filled, so the request has something to replace. The banner is torn down
// and rebuilt first, then the interstitial, then the rewarded ad; within each full-screen format
// the old ad goes before the new load begins.
TEST_F(AdsTest, RequestingAllFormatsWhileHeldDestroysAndReloadsInOrder) {
  LoadAll();
  // Taken after the first loads, so that only the lines of the second request are compared.
  size_t mark = Log::Lines().size();
  Ads().RequestAllAdsAfterInternet();
  std::vector<std::string> lines = LinesFrom(mark);
  // The ad manager's own lines; the network logs each request beside them.
  std::erase_if(lines, [](const std::string& l) { return l.rfind("Ad request (", 0) == 0; });
  EXPECT_EQ(lines, (std::vector<std::string>{
                                 "Creating banner view.",
                                 "Destroying banner view.",
                                 "Banner view created.",
                                 "Loading banner ad.",
                                 "Destroying interstitial ad.",
                                 "Loading interstitial ad.",
                                 "Destroying rewarded ad.",
                                 "Loading rewarded ad.",
                             }));
  // A full-screen slot is emptied when the request is made, not when its replacement lands. Until
  // the loads settle there is no ad to show.
  EXPECT_FALSE(GameInfo::interstitial);
  EXPECT_FALSE(GameInfo::rewardedVideo);
  Settle();
  EXPECT_TRUE(GameInfo::interstitial && GameInfo::rewardedVideo);
  // One load from LoadAll and one from the request.
  EXPECT_EQ(AdNetwork::LoadsStarted(AdFormat::Interstitial), 2);
}

TEST_F(AdsTest, LoadedLinesCarryTheResponseAndTheBannerShowsItself) {
  LoadAll();
  // The expected text is built from the ad now held in the slot, so the line must belong to that
  // very ad and not to another load.
  EXPECT_EQ(Count("Banner view loaded an ad with response : " + GameInfo::bannerAd->GetResponseInfo().ToString()), 1);
  EXPECT_EQ(Count("Interstitial ad loaded with response : " + GameInfo::interstitial->GetResponseInfo().ToString()), 1);
  EXPECT_EQ(Count("Rewarded ad loaded with response : " + GameInfo::rewardedVideo->GetResponseInfo().ToString()), 1);
  // No ShowAd_Banner call was made: a banner goes on screen, and counts its impression, as soon as
  // it has loaded.
  EXPECT_TRUE(GameInfo::bannerAd->IsShowing());
  EXPECT_EQ(Count("Banner view recorded an impression."), 1);
  EXPECT_EQ(Count("Banner view paid 1200 USD."), 1);
  EXPECT_TRUE(Errors().empty());
}

// The two formats differ on purpose in the table: an interstitial starts its reload before its
// closed line is logged, a rewarded ad logs the closing first. Code that relies on either order is
// held to it here.
TEST_F(AdsTest, ClosingAFullScreenAdReloadsInTheOrderOfItsFormat) {
  struct Case {
    const char* name;
    bool rewarded;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"interstitial", false,
       {"Destroying interstitial ad.", "Loading interstitial ad.", "Interstitial ad full screen content closed."}},
      {"rewarded", true, {"Rewarded ad full screen content closed.", "Destroying rewarded ad.", "Loading rewarded ad."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadAll();
    if (c.rewarded)
      Ads().ShowAd_Rewarded();
    else
      Ads().ShowAd_Interstial();
    RunFor(2.5);
    size_t mark = Log::Lines().size();
    ASSERT_TRUE(AdNetwork::CloseShown());
    Frame();
    std::vector<std::string> wanted = c.order;
    EXPECT_EQ(Only(wanted, mark), c.order);
    Settle();
    // The test asked for no load after the closing, so a filled slot shows that the close handler
    // did the reload.
    EXPECT_TRUE(c.rewarded ? bool(GameInfo::rewardedVideo) : bool(GameInfo::interstitial));
    EXPECT_TRUE(Errors().empty());
  }
}

TEST_F(AdsTest, ShowingAnEmptySlotLogsOneErrorAndShowsNothing) {
  struct Case {
    const char* name;
    // A pointer to a member function lets one loop drive both show methods; the call below needs
    // the parentheses around the object and the pointer.
    void (ReklamManager::*show)();
    const char* error;
  };
  const Case cases[] = {
      {"interstitial", &ReklamManager::ShowAd_Interstial, "Interstitial ad is not ready yet."},
      {"rewarded", &ReklamManager::ShowAd_Rewarded, "Rewarded ad is not ready yet."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log::Clear();
    (Ads().*c.show)();
    // Long enough for a delayed show, a second error or a quiet reload to turn up in the checks
    // that follow.
    Frames(120);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    EXPECT_EQ(LinesFrom().size(), 1u);
    EXPECT_FALSE(AdNetwork::ShownFormat());
    EXPECT_FALSE(GameInfo::odulHaketti);
  }
}

// No frame runs between the two calls, so the second is refused on the state the first left at
// once, while that ad has been neither closed nor replaced.
TEST_F(AdsTest, ARewardedAdShownTwiceIsNotReadyTheSecondTime) {
  LoadAll();
  Ads().ShowAd_Rewarded();
  Log::Clear();
  Ads().ShowAd_Rewarded();
  EXPECT_EQ(Errors(), std::vector<std::string>{"Rewarded ad is not ready yet."});
}

// The cases bracket the impression: it has not come at 0.5 seconds and has come by 1.05. Closing
// early after it still earns the reward, and finishing the ad after only 0.2 seconds brings the
// impression with it.
TEST_F(AdsTest, TheRewardIsDueAtTheImpressionWhateverComesAfter) {
  struct Case {
    const char* name;
    double watched;
    bool finish;
    bool due;
  };
  const Case cases[] = {
      {"closed before the impression", 0.5, false, false},
      {"closed right after the impression", 1.05, false, true},
      {"finished", 0.2, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadAll();
    // Cleared by hand because a case that earned the reward leaves both set, and the next one
    // would then pass without earning anything.
    GameInfo::odulHaketti = false;
    GameInfo::odulDurum = 0;
    Ads().ShowAd_Rewarded();
    RunFor(c.watched);
    ASSERT_TRUE(c.finish ? AdNetwork::FinishShown() : AdNetwork::CloseShown());
    Frame();
    EXPECT_EQ(GameInfo::odulHaketti.load(), c.due);
    EXPECT_EQ(GameInfo::odulDurum, c.due ? 1 : 0);
    EXPECT_EQ(Count("Rewarded ad recorded an impression."), c.due ? 1 : 0);
    // Count would otherwise include the impression of the case before: the third would find two
    // lines where it expects one.
    Log::Clear();
  }
}

TEST_F(AdsTest, AFullRewardedViewLogsEveryEventInOrder) {
  LoadAll();
  size_t mark = Log::Lines().size();
  Ads().ShowAd_Rewarded();
  // Runs past both the impression and the granting of the reward, so the close button ends a
  // complete view.
  RunFor(5.1);
  ASSERT_TRUE(AdNetwork::PressCloseButton());
  Frame();
  std::vector<std::string> lines = LinesFrom(mark);
  // The closing also starts a reload, whose lines follow and are not of interest here. The min
  // keeps the range valid when fewer than six lines were logged, so that the test fails on the
  // comparison instead of reading past the end.
  std::vector<std::string> head(lines.begin(), lines.begin() + std::min<size_t>(lines.size(), 6));
  EXPECT_EQ(head, (std::vector<std::string>{
                      "Showing rewarded ad.",
                      "Rewarded ad full screen content opened.",
                      "Rewarded ad recorded an impression.",
                      "Rewarded ad paid 14000 USD.",
                      "Rewarded ad granted a reward: 10 coins",
                      "Rewarded ad full screen content closed.",
                  }));
}

TEST_F(AdsTest, LoadFailuresAreLoggedAndLeaveTheSlotsAsTheyWere) {
  AdNetwork::SetFill(false);
  Ads().RequestAllAdsAfterInternet();
  Settle();
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "Banner view failed to load an ad with error : No fill",
                          "Interstitial ad failed to load an ad with error : No fill",
                          "Rewarded ad failed to load an ad with error : No fill",
                      }));
  EXPECT_TRUE(GameInfo::bannerAd);  // a failed banner stays held
  EXPECT_FALSE(GameInfo::interstitial);
  EXPECT_FALSE(GameInfo::rewardedVideo);
  // A network that answers with nothing at all.
  AdNetwork::SetFill(true);
  Log::Clear();
  // This holds for one load only, so it is set again before the rewarded one, and each load
  // settles before the next is prepared.
  AdNetwork::EmptyNextLoad();
  Ads().LoadAd_Interstitial();
  Settle();
  AdNetwork::EmptyNextLoad();
  Ads().LoadAd_Rewarded();
  Settle();
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "Unexpected error: Interstitial load event fired with null ad and null error.",
                          "Unexpected error: Rewarded load event fired with null ad and null error.",
                      }));
  EXPECT_FALSE(GameInfo::interstitial || GameInfo::rewardedVideo);
  // The manager does not retry by itself.
  int before = AdNetwork::LoadsStarted(AdFormat::Interstitial);
  Frames(600);
  EXPECT_EQ(AdNetwork::LoadsStarted(AdFormat::Interstitial), before);
}

// An ad that could not open has not been used up: it keeps its slot and can be shown again, unlike
// one that did open.
TEST_F(AdsTest, FailureToOpenIsLoggedAndTheAdStaysHeld) {
  LoadAll();
  AdNetwork::FailNextShow();
  Ads().ShowAd_Interstial();
  Frame();
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "Interstitial ad failed to open full screen content with error : The ad could not be presented."});
  EXPECT_TRUE(GameInfo::interstitial && GameInfo::interstitial->CanShowAd());
}

// Width is pixels x 160 / dpi, with the second and fourth insets taken off the sides. A 1080 pixel
// screen at 320 dpi gives 540; less 40 + 40 it is 1000 pixels, so 500. At 480 dpi, 1079 pixels
// make 359.67, cut to 359 so that the banner never exceeds the room it has.
TEST_F(AdsTest, BannerWidthComesFromTheSafeAreaOrTheWholeScreen) {
  struct Case {
    const char* name;
    float dpi;
    ScreenInsets insets;
    int width_dp;
  };
  const Case cases[] = {
      {"no insets", 320, {}, 540},
      {"a narrower safe area", 320, {60, 40, 60, 40}, 500},
      {"odd pixels truncate", 480, {0, 1, 0, 0}, 359},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetDpi(c.dpi);
    Screen::SetSafeInsets(c.insets);
    Ads().CreateBannerView();
    ASSERT_TRUE(GameInfo::bannerAd);
    EXPECT_EQ(GameInfo::bannerAd->size().width, c.width_dp);
    int h = GameInfo::bannerAd->size().height;
    // The adaptive height follows from the width, so only its bounds are checked.
    EXPECT_GE(h, 50);
    EXPECT_LE(h, 90);
  }
  Screen::SetSafeInsets({});
}

TEST_F(AdsTest, ALoadInFlightIsNotStartedTwice) {
  Ads().LoadAd_Interstitial();
  Ads().LoadAd_Interstitial();
  Ads().LoadAd_Rewarded();
  Ads().LoadAd_Rewarded();
  // The second call of each pair is turned away with a log line and never reaches the network.
  EXPECT_EQ(AdNetwork::LoadsStarted(AdFormat::Interstitial), 1);
  EXPECT_EQ(AdNetwork::LoadsStarted(AdFormat::Rewarded), 1);
  EXPECT_EQ(Count("Loading interstitial ad."), 1);
  EXPECT_EQ(Count("Interstitial ad is already loading."), 1);
  Settle();
  ASSERT_TRUE(GameInfo::interstitial);
  // Landed: the next request replaces it as before.
  Ads().LoadAd_Interstitial();
  EXPECT_EQ(AdNetwork::LoadsStarted(AdFormat::Interstitial), 2);
  EXPECT_FALSE(GameInfo::interstitial);
  // A failed load clears the flag too.
  Settle();
  AdNetwork::SetFill(false);
  Ads().LoadAd_Rewarded();
  Settle();
  Ads().LoadAd_Rewarded();
  // The first load, the one that failed and the one after it. Were the flag still set after the
  // failure, the count would stay at 2.
  EXPECT_EQ(AdNetwork::LoadsStarted(AdFormat::Rewarded), 3);
}

TEST_F(AdsTest, TestDevicesAreAddedOnceAndConfigureEveryRequest) {
  Ads().RequestAllAdsAfterInternet();
  Ads().RequestAllAdsAfterInternet();
  Ads().RequestAllAds();
  std::vector<std::string> want = {AdRequest::TestDeviceSimulator, config::kTestDeviceIds[0], config::kTestDeviceIds[1]};
  // Three requests through both entry points still leave three ids, in this order; adding them at
  // each request would give nine.
  EXPECT_EQ(Ads().deviceIds, want);
  EXPECT_EQ(MobileAds::GetRequestConfiguration().testDeviceIds, want);
}

// Made for young children: every request is child-directed, rated for all ages and
// non-personalised; the network says so for each request and shows only children's products.
TEST_F(AdsTest, RequestsAreChildDirectedRatedGAndNonPersonalised) {
  LoadAll();
  const RequestConfiguration& c = MobileAds::GetRequestConfiguration();
  EXPECT_TRUE(c.tagForChildDirectedTreatment);
  EXPECT_EQ(c.maxAdContentRating, "G");
  EXPECT_TRUE(Ads().request.NonPersonalized());
  for (const char* format : {"banner", "interstitial", "rewarded"})
    EXPECT_EQ(Count(std::string("Ad request (") + format +
                    "): child-directed treatment on, max ad content rating G, non-personalised ads"),
              1)
        << format;
  // Creatives may differ from load to load, so one suitable ad would prove little. Each pass
  // replaces the held interstitial and checks the new one.
  for (int i = 0; i < 40; ++i) {
    Ads().LoadAd_Interstitial();
    Settle();
    ASSERT_TRUE(GameInfo::interstitial);
    EXPECT_TRUE(GameInfo::interstitial->creative().childSafe) << GameInfo::interstitial->creative().name;
  }
}

TEST_F(AdsTest, RequestAllAdsKeepsAHeldBanner) {
  LoadAll();
  // Holding a reference keeps the old view alive, so a new banner could not take its address and
  // pass as the same one.
  auto banner = GameInfo::bannerAd;
  // Unlike RequestAllAdsAfterInternet, which rebuilds the banner, this leaves a held one in place
  // and reloads the full-screen formats.
  Ads().RequestAllAds();
  EXPECT_EQ(GameInfo::bannerAd, banner);
  EXPECT_EQ(Count("Destroying banner view."), 0);
  EXPECT_EQ(Count("Destroying interstitial ad."), 1);
}

TEST_F(AdsTest, BannerShowHideAndDestroyThroughTheManager) {
  LoadAll();
  Ads().HideAd_Banner();
  EXPECT_FALSE(GameInfo::bannerAd->IsShowing());
  Ads().ShowAd_Banner();
  EXPECT_TRUE(GameInfo::bannerAd->IsShowing());
  // Kept so that the view can still be questioned after the manager has let go of it.
  auto banner = GameInfo::bannerAd;
  Ads().DestroyAd_Banner();
  EXPECT_FALSE(GameInfo::bannerAd);
  EXPECT_TRUE(banner->IsDestroyed());
  EXPECT_EQ(Overlays::TopVisible(), nullptr);
  EXPECT_EQ(Count("Hiding banner view."), 1);
  EXPECT_EQ(Count("Showing banner view."), 1);
  EXPECT_EQ(Count("Destroying banner view."), 1);
  // Without a banner view these do nothing.
  Log::Clear();
  Ads().ShowAd_Banner();
  Ads().HideAd_Banner();
  Ads().DestroyAd_Banner();
  EXPECT_TRUE(LinesFrom().empty());
}

// A window resized or turned gets a banner of its new adaptive size, as a phone turned round
// does; a banner the game hid comes back hidden, and one that already fits is left alone.
TEST_F(AdsTest, TheBannerIsMadeAgainForANewScreenSize) {
  // Set before the first load, because a banner takes its width from the screen at the time it is
  // created.
  Screen::SetSize(540, 960);
  LoadAll();
  std::shared_ptr<BannerView> narrow = GameInfo::bannerAd;
  ASSERT_EQ(narrow->size().width, 540);
  Ads().RefitBanner();
  EXPECT_EQ(GameInfo::bannerAd, narrow);  // the same size: nothing to do

  Screen::SetSize(1000, 700);
  Ads().RefitBanner();
  EXPECT_TRUE(narrow->IsDestroyed());
  ASSERT_TRUE(GameInfo::bannerAd);
  EXPECT_EQ(GameInfo::bannerAd->size().width, 1000);
  // The refitted banner is a new view that has to load its own ad before it can show.
  Settle();
  EXPECT_TRUE(GameInfo::bannerAd->IsShowing());
  EXPECT_EQ(GameInfo::bannerAd->ScreenRect().width, 1000);

  Ads().HideAd_Banner();
  Screen::SetSize(1920, 1080);
  Ads().RefitBanner();
  // A loaded banner normally shows itself, so the hidden state has to be checked after the load
  // has landed, not before.
  Settle();
  EXPECT_EQ(GameInfo::bannerAd->size().width, 1920);
  // Both checks are needed: a banner without an ad would not be showing either, while hidden()
  // tells that the choice to hide it was carried over.
  EXPECT_TRUE(GameInfo::bannerAd->hidden());
  EXPECT_FALSE(GameInfo::bannerAd->IsShowing());
  EXPECT_TRUE(Errors().empty());
}
