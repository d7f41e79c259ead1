// The scenario commands and the `ads` dump section, played in a small scene with the monitor,
// the poller and the hub: a whole rewarded video for coins, seen through the state JSON.
#include <unistd.h>

#include <filesystem>

#include "app/ads_commands.h"
#include "app/scenario.h"
#include "app/state_dump.h"
#include "engine/services/settings_store.h"
#include "game/ads/InternetManager.h"
#include "game/ads/RewardController.h"
#include "game/common/CommonFunctions.h"
#include "tests/ads/ads_fixture.h"

using namespace game;

using namespace zn;

namespace {

// Plays short command scripts against a small scene of three objects and checks the exit code that
// Play returns: 0 when the script holds, 1 when a line fails while running, 2 when the text is
// refused at parsing. Between scripts the tests set GameInfo's static fields and call its ad
// manager directly, as a button would. SetUp has to load the scene first, since the tests look up
// CommonFunctions by name and hand it over as the object the reward is for.
class AdsScenarioTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    app::InstallCoreCommands();
    app::InstallAdsCommands();
    store_ = std::filesystem::temp_directory_path() / ("zn-ads-scn-" + std::to_string(::getpid()) + ".json");
    // The process id keeps parallel runs apart, but ids come round again: a file left under the
    // same name would bring old coins into Open.
    std::filesystem::remove(store_);
    SettingsStore::Process().Open(store_.string());
    // The balance both reward tests count from: a finished video takes it to 45, an early close
    // leaves it at 20.
    GameInfo::CoinAdetBilgisi = 20;
    SceneManager::Register("AdsScene", [] {
      GameObject::Create("InternetManager")->AddComponent<InternetManager>();
      GameObject::Create("RewardController")->AddComponent<RewardController>();
      GameObject::Create("CommonFunctions")->AddComponent<CommonFunctions>();
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("AdsScene"));
  }
  void TearDown() override {
    AdsTest::TearDown();
    std::filesystem::remove(store_);
  }

  // Runs script lines; the runner's exit code.
  int Play(const std::string& text) {
    // The whole text is parsed before its first line runs, so a bad last line also returns 2 with
    // nothing played.
    auto parsed = app::ScenarioRunner::Parse("test.scn", text);
    if (!parsed.error.empty()) {
      parse_error_ = parsed.error;
      return 2;
    }
    return runner_.RunLines(parsed.lines);
  }
  static nlohmann::json Ads() { return app::StateDump::Collect()["ads"]; }

  app::GameApp game_{app::Options{}};
  // Members are built in the order they are declared, so game_ must stay above the runner that
  // takes it.
  app::ScenarioRunner runner_{game_};
  std::string parse_error_;
  std::filesystem::path store_;
};

}  // namespace

TEST_F(AdsScenarioTest, AFinishedRewardedVideoPaysThroughThePoller) {
  ASSERT_EQ(Play("frames 1\n"
                 "expect GameInfo.internetVar == true\n"
                 "expect ads.loads.rewarded == 1\n"
                 "wait 0.6\n"
                 "expect GameInfo.rewardedVideo == true\n"
                 "expect ads.banner == \"shown\"\n"
                 "expect ads.fullscreen == \"none\"\n"),
            0);
  // What the hub's video-for-coins button does.
  GameInfo::OdulTip = 1;
  GameInfo::OdulIcinNesne = Ref<GameObject>(GameObject::Find("CommonFunctions"));
  GameInfo::reklamManager->ShowAd_Rewarded();
  // The payout is 25 coins, 20 + 25 = 45, and must reach both GameInfo and the stored prefs.
  // OdulTip back at -1 and odulHaketti at false show the claim was used up, and the second load
  // shows the next video was already asked for.
  EXPECT_EQ(Play("frames 1\n"
                 "expect ads.fullscreen == \"rewarded\"\n"
                 "ads finish\n"
                 "expect ads.fullscreen == \"none\"\n"
                 "expect GameInfo.odulHaketti == false\n"
                 "expect GameInfo.CoinAdetBilgisi == 45\n"
                 "expect prefs.CoinAdet == 45\n"
                 "expect GameInfo.OdulTip == -1\n"
                 "expect ads.loads.rewarded == 2\n"
                 "wait 0.6\n"
                 "expect GameInfo.rewardedVideo == true\n"),
            0);
}

TEST_F(AdsScenarioTest, ClosingEarlyPaysNothingAndFinishingNothingFailsTheRun) {
  ASSERT_EQ(Play("frames 1\nwait 0.6\n"), 0);
  GameInfo::OdulTip = 1;
  GameInfo::OdulIcinNesne = Ref<GameObject>(GameObject::Find("CommonFunctions"));
  GameInfo::reklamManager->ShowAd_Rewarded();
  // OdulTip keeps its 1 here, unlike after a payout, where it goes back to -1.
  EXPECT_EQ(Play("ads close\n"
                 "expect GameInfo.CoinAdetBilgisi == 20\n"
                 "expect GameInfo.OdulTip == 1\n"),
            0);
  // The video is already closed, so there is nothing to finish: the line parses but fails when
  // run, hence 1 and not 2.
  EXPECT_EQ(Play("ads finish\n"), 1);
  EXPECT_EQ(Play("ads close\n"), 1);
}

TEST_F(AdsScenarioTest, FillOffMakesLoadsFailAndTheDumpSaysSo) {
  EXPECT_EQ(Play("ads fill off\n"
                 "frames 1\n"
                 "wait 0.6\n"
                 "expect ads.fill == false\n"
                 "expect GameInfo.rewardedVideo == false\n"
                 "expect GameInfo.bannerAd == true\n"
                 "expect ads.banner == \"hidden\"\n"
                 "expect errors == 3\n"
                 "ads fill on\n"
                 "ads latency 0.1\n"
                 "network off\n"
                 "network on\n"),
            0);
  GameInfo::reklamManager->LoadAd_Rewarded();
  // At 60 frames a second 7 frames last about 0.117 s, just past the 0.1 s latency set above.
  EXPECT_EQ(Play("frames 7\nexpect GameInfo.rewardedVideo == true\n"), 0);
  GameInfo::reklamManager->DestroyAd_Banner();
  EXPECT_EQ(Play("expect ads.banner == \"none\"\nexpect GameInfo.bannerAd == false\n"), 0);
}

TEST_F(AdsScenarioTest, BadAdsLinesAreRefusedBeforeAnythingRuns) {
  for (const char* line : {"ads\n", "ads fill\n", "ads fill maybe\n", "ads finish now\n", "ads latency -1\n",
                           "ads latency 1e9\n", "ads jump\n"}) {
    SCOPED_TRACE(line);
    // Play writes parse_error_ only on a refusal, so an old message left here could satisfy the
    // next case's check.
    parse_error_.clear();
    EXPECT_EQ(Play(line), 2);
    EXPECT_NE(parse_error_.find("test.scn:1: usage: ads"), std::string::npos) << parse_error_;
  }
  EXPECT_EQ(Play("ads latency default\nads showfail\n"), 0);
}
