// The other-apps screen: its buttons, their links, the network check, and the way home.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/ui/graphic.h"
#include "game/menus/UygulamaButon.h"
#include "game/menus/UygulamalarContent.h"
#include "tests/menus/home_fixture.h"

using namespace game;

namespace {

// Enters the other-apps screen by way of the home screen and checks its shuffled buttons, the
// links they open and the banner, which stays hidden here and returns at home. Enter waits for the
// ads first, so that a hidden banner is not merely one that has yet to land. A tapped link opens
// after PassGate and only with network, which the tests switch through zn::Network::SetOverride.
// Expected links come from GameInfo::UygulamaPaketAdresleri, by the number in the button's name.
class OtherAppsTest : public HomeTest {
 protected:
  void Enter() {
    Boot();
    PastLoading();
    RunFor(1.0);  // the ads land
    Load("DigerUygulamalar");
  }
  // Returned by value, so an order from one visit can still be compared after the next load
  // replaces the scene. It holds all twelve entries, this game's own included, though only eleven
  // become buttons.
  static std::vector<int> Order() {
    auto* content = zn::SceneManager::Active()->Find("Content")->GetComponent<UygulamalarContent>();
    return content->order();
  }
  static bool BannerShown() { return GameInfo::bannerAd && GameInfo::bannerAd->IsShowing(); }
};

}  // namespace

TEST_F(OtherAppsTest, ElevenButtonsEveryEntryButOurOwnWithTheirLinks) {
  Enter();
  ASSERT_EQ(SceneName(), "DigerUygulamalar");
  EXPECT_FALSE(BannerShown());
  for (int i = 0; i <= 10; ++i) {
    zn::GameObject* go = Obj("AppButton" + std::to_string(i));
    ASSERT_NE(go, nullptr) << i;
    auto* button = go->GetComponent<UygulamaButon>();
    EXPECT_EQ(button->uygulamaResimId, i);
    EXPECT_EQ(button->uygulamaAdres, GameInfo::UygulamaPaketAdresleri[size_t(i)]);
  }
  // Entry 11 is this game; the child count below also rules out an extra button under another
  // name.
  EXPECT_EQ(app::MatchTargets("AppButton11").size(), 0u);
  EXPECT_EQ(zn::SceneManager::Active()->Find("Content")->transform().childCount(), 11);

  Tap("AppButton0");

  PassGate();
  EXPECT_EQ(LastUrl(), GameInfo::UygulamaPaketAdresleri[0]) << "the maker's page opens unchanged";
  EXPECT_EQ(LastUrl().rfind("https://", 0), 0u);
  Tap("AppButton3");
  PassGate();
  EXPECT_EQ(LastUrl(), "market://details?" + GameInfo::UygulamaPaketAdresleri[3]);
  EXPECT_EQ(LastUrl().rfind("market://details?id=", 0), 0u);
}

TEST_F(OtherAppsTest, TwoVisitsShuffleIndependently) {
  Enter();
  std::vector<int> first = Order();
  Load("DigerUygulamalar");
  std::vector<int> second = Order();
  ASSERT_EQ(first.size(), 12u);
  // If the shuffles are even, two equal orders come up once in 12!, about 479 million.
  EXPECT_NE(first, second);
  // Sorted, the order must read 0 to 11, so the shuffle neither lost nor doubled an entry.
  std::sort(first.begin(), first.end());
  for (int i = 0; i < 12; ++i) EXPECT_EQ(first[size_t(i)], i);
}

TEST_F(OtherAppsTest, OfflineTapOpensNothingAndDropsTheBanner) {
  Enter();
  ASSERT_TRUE(GameInfo::bannerAd);
  zn::Network::SetOverride(false);
  Tap("AppButton5");
  PassGate();
  EXPECT_EQ(UrlCount(), 0u);
  EXPECT_FALSE(GameInfo::internetVar);
  EXPECT_FALSE(GameInfo::bannerAd);
  EXPECT_EQ(SceneName(), "DigerUygulamalar");
}

TEST_F(OtherAppsTest, RegainedNetworkRequestsAdsButKeepsTheBannerHiddenUntilHome) {
  Enter();
  zn::Network::SetOverride(false);
  Tap("AppButton5");
  PassGate();
  zn::Network::SetOverride(true);
  Tap("AppButton5");
  PassGate();
  EXPECT_TRUE(GameInfo::internetVar);
  EXPECT_EQ(LastUrl(), "market://details?" + GameInfo::UygulamaPaketAdresleri[5]);
  RunFor(1.0);  // the new banner lands
  // Checked first, so that the next line means a hidden banner and not a missing one.
  ASSERT_TRUE(GameInfo::bannerAd);
  EXPECT_FALSE(BannerShown());
  Tap("HomeButton");
  EXPECT_EQ(SceneName(), "Intro");
  EXPECT_TRUE(BannerShown());
  EXPECT_FALSE(GameInfo::DigerUygulamalarEkraniAcik);
}

TEST_F(OtherAppsTest, BackKeyGoesHome) {
  Enter();
  Back();
  EXPECT_EQ(SceneName(), "Intro");
  EXPECT_TRUE(BannerShown());
}

TEST_F(OtherAppsTest, MissingPicturesLeavePlainButtons) {
  Enter();
  std::string root = zn::Resources::Root();
  zn::Resources::SetRoot((dir_ / "no-resources").string());
  // Without this, pictures loaded by the first visit could still come from the cache.
  zn::Resources::ClearCache();
  Load("DigerUygulamalar");
  // The root is shared by the whole process, so it is put back before later tests can meet the
  // empty folder.
  zn::Resources::SetRoot(root);
  EXPECT_EQ(zn::SceneManager::Active()->Find("Content")->transform().childCount(), 11);
  Tap("AppButton7");
  PassGate();
  EXPECT_EQ(LastUrl(), "market://details?" + GameInfo::UygulamaPaketAdresleri[7]);
}
