// The connectivity monitor and the connectivity-aware base in a small scene.
#include "game/ads/InternetControlLocal.h"
#include "game/ads/InternetManager.h"
#include "tests/ads/ads_fixture.h"

using namespace game;

using namespace zn;

namespace {

// A connectivity-aware control: asks for a check, then does its own thing.
struct TapControl : InternetControlLocal {
  int taps = 0;
  void Tap() {
    InternetKontrolLocal();
    ++taps;
  }
};

struct Loads {
  int banner, interstitial, rewarded;
  static Loads Now() {
    return {AdNetwork::LoadsStarted(AdFormat::Banner), AdNetwork::LoadsStarted(AdFormat::Interstitial),
            AdNetwork::LoadsStarted(AdFormat::Rewarded)};
  }
  Loads operator-(const Loads& o) const { return {banner - o.banner, interstitial - o.interstitial, rewarded - o.rewarded}; }
  bool operator==(const Loads&) const = default;
};

class MonitorTest : public AdsTest {
 protected:
  // A scene with the monitor (optional) and one connectivity-aware control.
  void Load(bool with_monitor) {
    SceneManager::Register("AdsScene", [with_monitor] {
      if (with_monitor) GameObject::Create("InternetManager")->AddComponent<InternetManager>();
      GameObject::Create("Button")->AddComponent<TapControl>();
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("AdsScene"));
  }
  static InternetManager* Monitor() {
    GameObject* go = GameObject::Find("InternetManager");
    return go ? go->GetComponent<InternetManager>() : nullptr;
  }
  static TapControl* Control() { return GameObject::Find("Button")->GetComponent<TapControl>(); }
};

}  // namespace

TEST_F(MonitorTest, FirstSceneOnlineRequestsEveryFormatOnceThenOnlyWhatIsMissing) {
  Load(true);
  Frame();  // the start-up check
  EXPECT_TRUE(GameInfo::internetVar);
  EXPECT_EQ(Loads::Now(), (Loads{1, 1, 1}));
  Settle();
  Monitor()->InternetKontrol2021();
  Monitor()->InternetKontrol(false);
  EXPECT_EQ(Loads::Now(), (Loads{1, 1, 1}));
  // Only the missing interstitial is asked for again.
  Ads().DestroyAd_Interstitial();
  Monitor()->InternetKontrol2021();
  EXPECT_EQ(Loads::Now(), (Loads{1, 2, 1}));
}

TEST_F(MonitorTest, FlagTableOfTheTwoChecks) {
  enum Check { StartUp, Full };
  struct Case {
    const char* name;
    bool flag_before;
    Check check;
    bool reachable;
    bool flag_after;
    bool banner_after;
    Loads loads;  // started by the check
    int destroy_lines;  // the manager's "Destroying banner view."
  };
  const Case cases[] = {
      {"offline belief, start-up check online", false, StartUp, true, true, true, {1, 1, 1}, 1},
      {"offline belief, start-up check offline", false, StartUp, false, false, false, {0, 0, 0}, 0},
      {"offline belief, full check offline", false, Full, false, false, false, {0, 0, 0}, 1},
      {"offline belief, full check online", false, Full, true, true, true, {1, 1, 1}, 1},
      {"online belief, start-up check online", true, StartUp, true, true, true, {0, 0, 0}, 0},
      {"online belief, full check online", true, Full, true, true, true, {1, 1, 1}, 1},
      {"online belief, start-up check offline", true, StartUp, false, true, false, {0, 0, 0}, 0},
      {"online belief, full check offline", true, Full, false, false, false, {0, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Load(true);
    // A banner view that exists, and for the online full check missing full-screen ads.
    Ads().CreateBannerView();
    GameInfo::bannerDurum = GameInfo::interstitialDurum = GameInfo::videoReklamDurum = 3;
    GameInfo::internetVar = c.flag_before;
    if (c.check == Full && c.flag_before && c.reachable) GameInfo::bannerAd->Destroy();  // reports destroyed
    Network::SetOverride(c.reachable);
    Loads before = Loads::Now();
    if (c.check == StartUp)
      Monitor()->InternetKontrol(false);
    else
      Monitor()->InternetKontrol2021();
    EXPECT_EQ(GameInfo::internetVar, c.flag_after);
    EXPECT_EQ(bool(GameInfo::bannerAd), c.banner_after);
    EXPECT_EQ(Loads::Now() - before, c.loads);
    bool codes_cleared = c.check == StartUp && !c.reachable;
    EXPECT_EQ(GameInfo::bannerDurum, codes_cleared ? 0 : 3);
    EXPECT_EQ(GameInfo::videoReklamDurum, codes_cleared ? 0 : 3);
    // The start-up check destroys the banner directly, without the manager's line.
    EXPECT_EQ(Count("Destroying banner view."), c.destroy_lines);
    SceneManager::UnloadActive();
    TearDown();
  }
}

TEST_F(MonitorTest, OfflineFullCheckLeavesHeldFullScreenAds) {
  Load(true);
  Frame();
  Settle();
  Network::SetOverride(false);
  Monitor()->InternetKontrol2021();
  EXPECT_FALSE(GameInfo::internetVar);
  EXPECT_FALSE(GameInfo::bannerAd);
  EXPECT_TRUE(GameInfo::interstitial && GameInfo::rewardedVideo);
}

TEST_F(MonitorTest, ReloadCodesOfOneReloadTheirFormat) {
  Load(true);
  Frame();
  Settle();
  GameInfo::interstitialDurum = 1;
  Loads before = Loads::Now();
  Monitor()->InternetKontrol(false);
  EXPECT_EQ(Loads::Now() - before, (Loads{0, 1, 0}));
}

TEST_F(MonitorTest, OfflinePollRunsAFullCheckEvery301Frames) {
  Network::SetOverride(false);
  Load(true);
  Frame();  // start-up check offline; the poll has counted 1
  EXPECT_FALSE(GameInfo::internetVar);
  Network::SetOverride(true);
  Frames(299);  // 300 counted
  EXPECT_FALSE(GameInfo::internetVar);
  EXPECT_EQ(Loads::Now(), (Loads{0, 0, 0}));
  Frame();  // 301: the full check finds the network
  EXPECT_TRUE(GameInfo::internetVar);
  EXPECT_EQ(Loads::Now(), (Loads{1, 1, 1}));
}

TEST_F(MonitorTest, StillOfflineThePollChecksAgain301FramesLater) {
  Network::SetOverride(false);
  Load(true);
  Frames(301);
  Ads().CreateBannerView();  // would be destroyed by the next full check
  Frames(300);
  EXPECT_TRUE(GameInfo::bannerAd);
  Frame();
  EXPECT_FALSE(GameInfo::bannerAd);
}

TEST_F(MonitorTest, OnlineBeliefKeepsThePollIdleThenTheNextFrameChecksAtOnce) {
  Load(true);
  Frame();
  Settle();
  Network::SetOverride(false);
  Frames(400);  // the belief stays online: no check, the counter grows past 300
  EXPECT_TRUE(GameInfo::internetVar);
  EXPECT_TRUE(GameInfo::bannerAd);
  Control()->Tap();  // full check: offline
  EXPECT_FALSE(GameInfo::internetVar);
  Network::SetOverride(true);
  Loads before = Loads::Now();
  Frame();  // the very next frame runs a full check
  EXPECT_TRUE(GameInfo::internetVar);
  EXPECT_EQ(Loads::Now() - before, (Loads{1, 1, 1}));
}

TEST_F(MonitorTest, NewSceneOfflineDestroysTheBannerButKeepsTheBelief) {
  Load(true);
  Frame();
  Settle();
  Network::SetOverride(false);
  Load(true);  // the next scene
  Frame();
  EXPECT_TRUE(GameInfo::internetVar);
  EXPECT_FALSE(GameInfo::bannerAd);
  Frames(600);
  EXPECT_FALSE(GameInfo::bannerAd);  // the poll stays idle
  // Back online, the next tap recreates the banner.
  Network::SetOverride(true);
  Control()->Tap();
  EXPECT_TRUE(GameInfo::bannerAd);
  EXPECT_EQ(AdNetwork::LoadsStarted(AdFormat::Banner), 2);
}

TEST_F(MonitorTest, FocusGainRecreatesTheBannerEvenOffline) {
  Load(true);
  Frame();
  Settle();
  auto old_banner = GameInfo::bannerAd;
  Network::SetOverride(false);
  Application::NotifyFocus(false);
  Frame();
  EXPECT_EQ(GameInfo::bannerAd, old_banner);  // losing the focus does nothing
  Application::NotifyFocus(true);
  Frame();
  ASSERT_TRUE(GameInfo::bannerAd);
  EXPECT_NE(GameInfo::bannerAd, old_banner);
  EXPECT_TRUE(old_banner->IsDestroyed());
  Settle();
  EXPECT_EQ(Errors(), std::vector<std::string>{"Banner view failed to load an ad with error : No fill"});
  EXPECT_TRUE(GameInfo::internetVar);
}

TEST_F(MonitorTest, ConnectivityAwareControlFindsTheMonitorByName) {
  Load(true);
  EXPECT_EQ(Control()->goInternet.get(), GameObject::Find("InternetManager"));
  GameInfo::internetVar = false;
  Control()->Tap();
  EXPECT_TRUE(GameInfo::internetVar);
  EXPECT_EQ(Control()->taps, 1);
}

TEST_F(MonitorTest, SceneWithoutMonitorSkipsOnlyTheCheck) {
  Load(false);
  EXPECT_FALSE(Control()->goInternet);
  GameInfo::internetVar = false;
  Control()->Tap();
  Frames(400);
  EXPECT_EQ(Control()->taps, 1);
  EXPECT_FALSE(GameInfo::internetVar);
  EXPECT_EQ(Loads::Now(), (Loads{0, 0, 0}));
  EXPECT_TRUE(Errors().empty());
}
