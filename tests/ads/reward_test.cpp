// Reward delivery: the poller, the dispatch of every reward type, and whole rewarded videos.
#include <unistd.h>

#include <filesystem>

#include "engine/services/settings_store.h"
#include "game/ads/InternetManager.h"
#include "game/ads/OdulGoster.h"
#include "game/ads/RewardController.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/common/CommonFunctions.h"
#include "game/dance/ButtonManager_DanceScene.h"
#include "tests/ads/ads_fixture.h"

using namespace game;

using namespace zn;

namespace {

// Adds to the ads fixture a settings file of its own and a starting balance, so stored coins and
// unlocks can be checked without leaking into another test.
class RewardTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The process id keeps test processes running side by side from sharing a file.
    store_ = std::filesystem::temp_directory_path() / ("zn-ads-reward-" + std::to_string(::getpid()) + ".json");
    // Removed before opening, so values left by an earlier run with the same id are not read back.
    std::filesystem::remove(store_);
    SettingsStore::Process().Open(store_.string());
    // The expected balances in this file are counted from these 20 coins.
    GameInfo::CoinAdetBilgisi = 20;
  }
  void TearDown() override {
    AdsTest::TearDown();
    std::filesystem::remove(store_);
  }

  // A dance-like scene: the hub, a dance manager pointing at it, a characters panel, and
  // (optionally) the poller and the monitor.
  void Load(bool with_poller = true, const char* name = "RewardScene") {
    // The flag is captured by value because the builder runs later, when the scene is loaded.
    SceneManager::Register(name, [with_poller] {
      GameObject::Create("InternetManager")->AddComponent<InternetManager>();
      if (with_poller) GameObject::Create("RewardController")->AddComponent<RewardController>();
      GameObject* hub = GameObject::Create("CommonFunctions");
      hub->AddComponent<CommonFunctions>();
      GameObject* panel = GameObject::Create("CharactersPanel");
      GameObject* dance = GameObject::Create("DanceManager");
      auto* buttons = dance->AddComponent<ButtonManager_DanceScene>();
      buttons->commonFunctions = Ref<GameObject>(hub);
      buttons->CharactersPanel = Ref<GameObject>(panel);
      GameObject::Create("VideoButton")->AddComponent<OdulGoster>();
      // The eyes of character 8, locked for a video by default.
      auto* part = GameObject::Create("PartButton")->AddComponent<BodyPartSelectOperation>();
      part->bodyPartType = 2;
      part->partIndex = 7;
    });
    ASSERT_TRUE(SceneManager::LoadImmediately(name));
  }
  static GameObject* Obj(const char* name) { return GameObject::Find(name); }
  // The reward asked for, then the flag raised as an impression would.
  static void Due(int type, GameObject* target) {
    GameInfo::OdulTip = type;
    GameInfo::OdulIcinNesne = Ref<GameObject>(target);
    GameInfo::odulHaketti = true;
  }

  std::filesystem::path store_;
};

}  // namespace

// Handled types reset the type to -1 and drop the target. Types without an action leave both as
// they were, but the flag is lowered either way.
TEST_F(RewardTest, EachRewardTypeRunsItsActionOnceAndClearsTheRequest) {
  struct Case {
    const char* name;
    int type;
    const char* target;
    // A video adds 25 coins (20 to 45) and a share adds 15 (20 to 35).
    int coins;            // after, from 20
    int counter_before;   // background changes so far
    int counter_after;
    bool panel_shown;     // the dance manager's actions show the characters again
    int type_after;
    bool target_kept;
  };
  const Case cases[] = {
      {"coins for a video", 1, "CommonFunctions", 45, 0, 0, false, -1, false},
      {"unlock a part", 2, "PartButton", 20, 0, 0, false, -1, false},
      {"next dance", 3, "DanceManager", 20, 0, 0, true, -1, false},
      {"paid background starts the count again", 4, "DanceManager", 20, 3, 1, true, -1, false},
      {"back from a share", 5, "DanceManager", 35, 0, 0, false, -1, false},
      {"nothing asked yet", 0, "CommonFunctions", 20, 0, 0, false, 0, true},
      {"already paid", -1, "CommonFunctions", 20, 0, 0, false, -1, true},
      {"share in progress", 50, "DanceManager", 20, 0, 0, false, 50, true},
      {"unknown type", 7, "CommonFunctions", 20, 0, 0, false, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Run by hand to give each row a fresh state. The framework also calls SetUp and TearDown
    // around the whole loop, so both must bear being repeated.
    SetUp();
    Load();
    Frame();
    // Find does not return an inactive object, so finding the panel later means the reward's
    // action switched it on again.
    Obj("CharactersPanel")->SetActive(false);
    GameInfo::backgroundChangeCounter = c.counter_before;
    Due(c.type, Obj(c.target));
    Frame();
    EXPECT_FALSE(GameInfo::odulHaketti);
    EXPECT_EQ(GameInfo::CoinAdetBilgisi, c.coins);
    EXPECT_EQ(GameInfo::backgroundChangeCounter, c.counter_after);
    EXPECT_EQ(Obj("CharactersPanel") != nullptr, c.panel_shown);
    EXPECT_EQ(GameInfo::OdulTip, c.type_after);
    EXPECT_EQ(bool(GameInfo::OdulIcinNesne), c.target_kept);
    bool unlocked = c.type == 2;
    // The lists hold part numbers counted from one, so partIndex 7 is entry "8", the one that
    // disappears when unlocked.
    const GameInfo::TextList locked_list = unlocked ? GameInfo::TextList{"10", "14"} : GameInfo::TextList{"8", "10", "14"};
    EXPECT_EQ(GameInfo::Reklam2, locked_list);
    EXPECT_EQ(Obj("PartButton")->GetComponent<BodyPartSelectOperation>()->isLocked, !unlocked);
    if (unlocked) {
      // The remaining entries are stored joined by a dash.
      EXPECT_EQ(SettingsStore::Process().GetString("Reklam2"), "10-14");
    }
    // A second flag with nothing new asked for pays nothing.
    GameInfo::odulHaketti = true;
    Frame();
    EXPECT_EQ(GameInfo::CoinAdetBilgisi, c.coins);
    EXPECT_EQ(GameInfo::OdulTip, c.type_after);
    SceneManager::UnloadActive();
    TearDown();
  }
}

TEST_F(RewardTest, CoinsArePaidOnTheMainThreadAndStored) {
  Load();
  Frame();
  Due(1, Obj("CommonFunctions"));
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, 20);  // nothing before the poller's frame
  Frame();
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, 45);
  // The new balance is written to the store in the same frame, not just kept in memory.
  EXPECT_EQ(SettingsStore::Process().GetInt("CoinAdet"), 45);
}

TEST_F(RewardTest, ADestroyedTargetPaysNothingAndClearsTheRequest) {
  Load();
  Frame();
  GameObject* hub = Obj("CommonFunctions");
  GameInfo::OdulTip = 1;
  GameInfo::OdulIcinNesne = Ref<GameObject>(hub);
  Destroy(hub);
  // The flag is still down in this frame, so the poller first acts once the target is really gone.
  Frame();  // gone at the end of the frame
  GameInfo::odulHaketti = true;
  Frame();
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, 20);
  EXPECT_EQ(GameInfo::OdulTip, -1);
  EXPECT_FALSE(GameInfo::OdulIcinNesne);
  EXPECT_TRUE(Errors().empty());
}

// The flag records that a reward is due, not how many, so impressions that arrive before the
// poller runs merge into one payment of 25.
TEST_F(RewardTest, TwoImpressionsBeforeThePollerPayOnce) {
  Load();
  Frame();
  Settle();
  ASSERT_TRUE(GameInfo::rewardedVideo);
  GameInfo::OdulTip = 1;
  GameInfo::OdulIcinNesne = Ref<GameObject>(Obj("CommonFunctions"));
  // The handler is called directly, without showing the ad, to get two impressions with no frame
  // between them.
  auto impression = GameInfo::rewardedVideo->OnAdImpressionRecorded;
  impression();
  impression();
  Frame();
  // Extra frames would reveal a second payment arriving late.
  Frames(10);
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, 45);
}

TEST_F(RewardTest, AWholeRewardedVideoPaysThroughThePoller) {
  struct Case {
    const char* name;
    bool finish;  // else closed right after its impression
  };
  for (const Case& c : {Case{"finished", true}, Case{"closed after the impression", false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    Load();
    Frame();  // the start-up check requests every format
    Settle();
    ASSERT_TRUE(GameInfo::rewardedVideo);
    GameInfo::OdulTip = 1;
    GameInfo::OdulIcinNesne = Ref<GameObject>(Obj("CommonFunctions"));
    Ads().ShowAd_Rewarded();
    Frame();
    EXPECT_EQ(AdNetwork::ShownFormat(), AdFormat::Rewarded);
    if (c.finish) {
      ASSERT_TRUE(AdNetwork::FinishShown());
    } else {
      // One second, on top of the frame already run, is enough to reach the impression; closing
      // earlier would pay nothing.
      RunFor(1.0);
      ASSERT_TRUE(AdNetwork::CloseShown());
    }
    Frame();
    EXPECT_EQ(GameInfo::CoinAdetBilgisi, 45);
    EXPECT_EQ(GameInfo::OdulTip, -1);
    Settle();
    EXPECT_TRUE(GameInfo::rewardedVideo);  // the next one is loaded
    SceneManager::UnloadActive();
    TearDown();
  }
}

// The button shows the video without setting a type itself, so the payment depends on what the
// last request left in OdulTip.
TEST_F(RewardTest, OdulGosterPaysWhateverTypeIsStillSet) {
  Load();
  Frame();
  Settle();
  // Type -1 after an earlier reward: the video pays nothing.
  GameInfo::OdulTip = -1;
  Obj("VideoButton")->GetComponent<OdulGoster>()->odul();
  ASSERT_TRUE(AdNetwork::FinishShown());
  Frame();
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, 20);
  // The second showing needs the replacement ad to have landed.
  Settle();
  // A type left from an earlier request that never showed is paid.
  GameInfo::OdulTip = 1;
  GameInfo::OdulIcinNesne = Ref<GameObject>(Obj("CommonFunctions"));
  Obj("VideoButton")->GetComponent<OdulGoster>()->odul();
  ASSERT_TRUE(AdNetwork::FinishShown());
  Frame();
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, 45);
}

// The flag, type and target live in GameInfo and outlast the scene. The next poller then finds a
// dead target, so it clears the request and the balance stays at 20.
TEST_F(RewardTest, WithoutAPollerTheFlagWaitsForTheNextSceneThatHasOne) {
  Load(false, "NoPoller");
  Frame();
  Due(1, Obj("CommonFunctions"));
  // Thirty frames show that nothing but a poller lowers the flag.
  Frames(30);
  EXPECT_TRUE(GameInfo::odulHaketti);
  Load(true, "WithPoller");  // the old hub went with its scene
  Frame();
  EXPECT_FALSE(GameInfo::odulHaketti);
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, 20);
  EXPECT_EQ(GameInfo::OdulTip, -1);
}
