// The rate prompt: the counting rule through the scene-number setter, the prompt's taps, and the
// dance scene's entry coins.
#include <gtest/gtest.h>

#include "engine/services/settings_store.h"
#include "game/common/SceneNumberSetter.h"
#include "game/menus/PuanlaManager.h"
#include "scenes/kit.h"
#include "scenes/prompts.h"
#include "tests/menus/home_fixture.h"

using namespace game;

namespace {

// A small scene with the standard objects, a characters panel and a number setter. In the
// builder the setter asks the rate rule at every start, as the builder scene does.
void BuildRateScene(int number, bool with_prompt) {
  scenes::kit::Root root = scenes::kit::CreateRoot();
  scenes::kit::Common common = scenes::kit::AddCommon(root);
  zn::GameObject* panel = scenes::kit::UiObject("CharactersPanel", &root.front->transform());
  auto* setter = zn::GameObject::Create("SceneNumberSetter")->AddComponent<SceneNumberSetter>();
  setter->localSceneNumberIndex = number;
  if (with_prompt) {
    scenes::prompts::AddRatePrompt(&root.front->transform(), panel, setter);
  } else {
    setter->puanlamaSorBaslangicta = true;  // asks, but outside the builder
  }
  (void)common;
}

class RateTest : public HomeTest {
 protected:
  void BootRate() {
    Boot();
    zn::SceneManager::Register("BodySelection", [] { BuildRateScene(1, true); });
    zn::SceneManager::Register("Dance", [] { BuildRateScene(2, false); });
    zn::SceneManager::Register("GardenDance", [] { BuildRateScene(3, false); });
  }
  // One start of the builder; true when the prompt opened.
  bool EnterBuilder() {
    Load("BodySelection");
    return Active("RatePrompt");
  }
  static zn::SettingsStore& Store() { return zn::SettingsStore::Process(); }
};

}  // namespace

TEST_F(RateTest, FiresOnThe2nd5th9thAnd14thStartAndTheBackgroundCloses) {
  BootRate();
  std::vector<int> fired;
  for (int start = 1; start <= 14; ++start) {
    if (!EnterBuilder()) continue;
    fired.push_back(start);
    EXPECT_FALSE(Active("CharactersPanel"));
    TapBackground();
    EXPECT_FALSE(Active("RatePrompt"));
    EXPECT_TRUE(Active("CharactersPanel"));
    EXPECT_FALSE(GameInfo::PuanlaPopUpAcik);
  }
  EXPECT_EQ(fired, (std::vector<int>{2, 5, 9, 14}));
  EXPECT_EQ(GameInfo::PuanlamaYapildiBilgisi, 0);
  EXPECT_EQ(UrlCount(), 0u);
  EXPECT_EQ(Store().GetInt("DRB"), 5) << "the stored count keeps the count that fired";
}

TEST_F(RateTest, AStoredCountOfSevenFiresAtTheFirstStartOfTheNextRun) {
  BootRate();
  Store().SetInt("DRB", 7);
  Store().Save();
  app_->Restart();
  zn::SceneManager::Register("BodySelection", [] { BuildRateScene(1, true); });
  EXPECT_TRUE(EnterBuilder());
}

TEST_F(RateTest, NoCountingOfflineNorOutsideTheBuilder) {
  BootRate();
  Load("Dance");
  Load("GardenDance");
  EXPECT_EQ(GameInfo::ResimBitirmeAdedi, 0);
  zn::Network::SetOverride(false);
  EXPECT_FALSE(EnterBuilder());
  EXPECT_FALSE(EnterBuilder());
  EXPECT_EQ(GameInfo::ResimBitirmeAdedi, 0);
  EXPECT_FALSE(Store().HasKey("DRB") && Store().GetInt("DRB") != 0);
}

TEST_F(RateTest, RateButtonOpensTheStoreOnlyWithNetworkAndEndsTheAsking) {
  BootRate();
  EnterBuilder();
  ASSERT_TRUE(EnterBuilder());
  zn::Network::SetOverride(false);
  GameInfo::internetVar = false;  // the monitor's verdict after its offline poll
  Tap("RatePrompt/Card/RateButton");
  PassGate();
  EXPECT_TRUE(Active("RatePrompt")) << "offline the tap does nothing";
  EXPECT_EQ(UrlCount(), 0u);
  zn::Network::SetOverride(true);
  Tap("RatePrompt/Card/RateButton");
  PassGate();
  EXPECT_FALSE(Active("RatePrompt"));
  EXPECT_EQ(LastUrl(), "market://details?id=com.pixelpepper.zandrimo");
  EXPECT_EQ(GameInfo::PuanlamaYapildiBilgisi, 1);
  EXPECT_EQ(Store().GetInt("DRU"), 1);
  int count = GameInfo::ResimBitirmeAdedi;
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(EnterBuilder());
  EXPECT_EQ(GameInfo::ResimBitirmeAdedi, count) << "no more counting once rated";
}

// Once rated, later runs do not ask again: the mark is read when the game starts.
TEST_F(RateTest, TheRatedMarkHoldsThePromptBackInLaterRuns) {
  BootRate();
  Store().SetInt("DRU", 1);
  Store().Save();
  app_->Restart();
  EXPECT_EQ(GameInfo::PuanlamaYapildiBilgisi, 1);
}

TEST_F(RateTest, LeavingWithThePromptOpenLetsItOpenAgain) {
  BootRate();
  EnterBuilder();
  ASSERT_TRUE(EnterBuilder());
  Load("Dance");
  EXPECT_FALSE(GameInfo::PuanlaPopUpAcik);
  Load("BodySelection");
  auto* manager = zn::SceneManager::Active()->Find("PuanlaManager")->GetComponent<PuanlaManager>();
  manager->PanelAc();
  EXPECT_TRUE(Active("RatePrompt"));
  // Opening again only hides the characters panel again.
  auto panels = app::MatchTargets("CharactersPanel");
  ASSERT_EQ(panels.size(), 1u);
  panels[0]->SetActive(true);
  manager->PanelAc();
  EXPECT_FALSE(Active("CharactersPanel"));
  EXPECT_TRUE(Active("RatePrompt"));
}

TEST_F(RateTest, EveryEntryOfTheDanceScenePaysTenCoinsAndSetsTheNumber) {
  BootRate();
  int coins = GameInfo::CoinAdetBilgisi;
  Load("Dance");
  EXPECT_EQ(GameInfo::SceneNumberIndex, 2);
  Load("GardenDance");
  EXPECT_EQ(GameInfo::SceneNumberIndex, 3);
  Load("Dance");
  EXPECT_EQ(GameInfo::CoinAdetBilgisi, coins + 20);
  EXPECT_EQ(Store().GetInt("CoinAdet"), coins + 20);
}
