// The start-up sequence, the stored settings and the lock lists, across restarts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/game_app.h"
#include "app/monkey.h"
#include "app/state_dump.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/services/network.h"
#include "engine/services/settings_store.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"
#include "tests/support/game_fixture.h"

using namespace game;

namespace fs = std::filesystem;
using G = GameInfo;

namespace {

zn::SettingsStore& Store() { return zn::SettingsStore::Process(); }

class StateTest : public testsupport::GameFixture {
 protected:
  StateTest() : GameFixture("state") {}
  void Boot() { BootGame("Intro", 1080, 1920, 1); }
};

TEST_F(StateTest, FirstRunOnAnEmptyStore) {
  Boot();
  EXPECT_EQ(G::CoinAdetBilgisi, 20);
  EXPECT_EQ(G::MusicAcikKapaliBilgisi, 1);
  EXPECT_EQ(G::SoundAcikKapaliBilgisi, 1);
  EXPECT_EQ(G::ResimBitirmeAdedi, 0);
  EXPECT_EQ(G::Coin1, (G::TextList{"4", "6", "7", "8", "13"}));
  EXPECT_EQ(G::Reklam5, (G::TextList{"3", "9", "13", "14", "15"}));
  EXPECT_EQ(G::Selected_Body_Parts, (std::array<int, 5>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(G::vectorGoz, zn::Vec3(-10, -10, -10));
  EXPECT_EQ(G::rateUsCounter, 3);
  EXPECT_EQ(G::UygulamaPaketAdresleri.size(), 12u);
  EXPECT_EQ(G::UygulamaPaketAdresleri[11], G::UygulamaPaketAdresi);
  EXPECT_EQ(G::UygulamaPaketAdresleri[0].rfind("https://", 0), 0u);
  EXPECT_NE(G::UygulamaPaketAdresleri[0].find("/store/apps/developer?id="), std::string::npos);
  EXPECT_EQ(G::UygulamaPaketAdresleri[0].find(' '), std::string::npos);
  EXPECT_TRUE(GlobalFunctions::OyunBaslangic);
  // Written at once: the three switches and nothing else.
  zn::SettingsStore on_disk;
  on_disk.Open(app_->SettingsPath());
  EXPECT_EQ(on_disk.GetInt("CoinAdet"), 20);
  EXPECT_EQ(on_disk.GetInt("MusicAcikKapali"), 1);
  EXPECT_EQ(on_disk.GetInt("SoundAcikKapali"), 1);
  EXPECT_EQ(on_disk.contents().ints.size(), 3u);
  EXPECT_TRUE(on_disk.contents().texts.empty());
  EXPECT_EQ(Store().writes(), 1);  // in one save, not one for each
}

TEST_F(StateTest, FilledStoreOverlaysItsValues) {
  WriteStore(R"({"format":1,"ints":{"CoinAdet":77,"MusicAcikKapali":0,"SoundAcikKapali":2,"DRB":7},
                 "texts":{"Coin1":"4-6-8-13","Reklam2":"","Coin3":"1--2","Coin4":"x-14"}})");
  Boot();
  EXPECT_EQ(G::CoinAdetBilgisi, 77);
  EXPECT_EQ(G::MusicAcikKapaliBilgisi, 0);  // read as stored; anything but 1 is off
  EXPECT_EQ(G::SoundAcikKapaliBilgisi, 2);
  EXPECT_EQ(G::ResimBitirmeAdedi, 7);
  EXPECT_EQ(G::Coin1, (G::TextList{"4", "6", "8", "13"}));
  EXPECT_EQ(G::Reklam2, (G::TextList{""}));
  EXPECT_EQ(G::Coin3, (G::TextList{"1", "", "2"}));
  EXPECT_EQ(G::Coin4, (G::TextList{"x", "14"}));
  EXPECT_EQ(G::Coin2, (G::TextList{"1", "3", "5", "6", "7", "11", "12"}));  // not stored: default
}

TEST_F(StateTest, ANegativeStoredBalanceStartsAtZero) {
  WriteStore(R"({"ints":{"CoinAdet":-40}})");
  Boot();
  EXPECT_EQ(G::CoinAdetBilgisi, 0);
  EXPECT_EQ(Store().GetInt("CoinAdet"), 0);
  bool said = false;
  for (const auto& line : zn::Log::Lines()) said |= line.error && line.text.find("is negative") != std::string::npos;
  EXPECT_TRUE(said);
}

// Values a hand-edited or damaged store may hold. Of the wrong type they are dropped with one
// line each and their defaults apply; counters saturate instead of wrapping round; what the
// stored format allows (any switch number, stray pieces in a lock list) loads as it always did.
// The game's own invariants hold from the first frame on.
TEST_F(StateTest, StoredValuesAreCheckedAtLoad) {
  WriteStore(R"({"format":1,"ints":{"DRB":2147483646,"Coin1":5,"MusicAcikKapali":7},
                 "texts":{"CoinAdet":"999","Reklam1":"99-abc-"}})");
  Boot();
  EXPECT_EQ(G::Coin1, (G::TextList{"4", "6", "7", "8", "13"}));  // not every head for free
  EXPECT_EQ(G::CoinAdetBilgisi, 20);
  EXPECT_EQ(Store().GetInt("CoinAdet"), 20);
  EXPECT_FALSE(Store().HasKey("Coin1"));
  EXPECT_EQ(G::MusicAcikKapaliBilgisi, 7);  // off, as any value but 1
  EXPECT_EQ(G::Reklam1, (G::TextList{"99", "abc", ""}));
  int dropped = 0;
  for (const auto& line : zn::Log::Lines()) dropped += line.error && line.text.find("dropped it") != std::string::npos;
  EXPECT_EQ(dropped, 2);
  EXPECT_EQ(app::MonkeyInvariants().Check(app::StateDump::Collect(), {}), "");
  for (int i = 0; i < 3; ++i) GlobalFunctions::PuanlamaPopUpGosterilsin();
  EXPECT_GE(G::ResimBitirmeAdedi, 0);
  EXPECT_GE(Store().GetInt("DRB"), 0);
}

TEST_F(StateTest, LockListTextJoinsAndSplits) {
  struct Case {
    G::TextList list;
    std::string text;
    G::TextList read_back;
  } cases[] = {
      {{"4", "6", "7"}, "4-6-7", {"4", "6", "7"}},
      {{"13"}, "13", {"13"}},
      {{}, "", {""}},  // an empty list reads back as one empty entry
      {{"4", "", "7"}, "4--7", {"4", "", "7"}},
      {{"stray", "9"}, "stray-9", {"stray", "9"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(G::JoinLockList(c.list), c.text);
    G::TextList temp;
    G::TokenizeStringToList(temp, c.text);
    EXPECT_EQ(temp, c.read_back) << c.text;
  }
  G::TextList keep{"a"};
  G::TokenizeStringToList(keep, "1-2");
  EXPECT_EQ(keep, (G::TextList{"a", "1", "2"}));  // appends
}

TEST_F(StateTest, AnUnlockIsStoredAndSurvivesARestart) {
  Boot();
  G::TextList* before = &G::Coin1;
  G::RemoveFromSaveList("7", G::Coin1);
  G::ConvertForPlayerPref("Coin1", G::Coin1);
  EXPECT_EQ(Store().GetString("Coin1"), "4-6-8-13");
  // Removing a number that is not there changes nothing but is still written.
  G::RemoveFromSaveList("99", G::Coin2);
  G::ConvertForPlayerPref("Coin2", G::Coin2);
  app_->Restart();
  EXPECT_EQ(&G::Coin1, before);  // the list keeps its identity
  EXPECT_EQ(G::Coin1, (G::TextList{"4", "6", "8", "13"}));
  EXPECT_EQ(G::Coin2, (G::TextList{"1", "3", "5", "6", "7", "11", "12"}));
  EXPECT_EQ(G::Coin3, (G::TextList{"1", "2", "7", "9", "14"}));
  EXPECT_EQ(G::Reklam1, (G::TextList{"3", "9", "11", "14"}));
  // Every coin part of a type bought: the empty text, one empty entry after a restart.
  G::Coin5.clear();
  G::ConvertForPlayerPref("Coin5", G::Coin5);
  app_->Restart();
  EXPECT_EQ(G::Coin5, (G::TextList{""}));
}

TEST_F(StateTest, SwitchesToggleAndAreStored) {
  WriteStore(R"({"ints":{"MusicAcikKapali":0}})");
  Boot();
  EXPECT_EQ(G::MusicAcikKapaliBilgisi, 0);
  GlobalFunctions::MusicAcikKapaliKaydiOlustur();
  EXPECT_EQ(G::MusicAcikKapaliBilgisi, 1);
  GlobalFunctions::MusicAcikKapaliKaydiOlustur();
  EXPECT_EQ(G::MusicAcikKapaliBilgisi, 2);
  GlobalFunctions::SoundAcikKapaliKaydiOlustur();
  app_->Restart();
  EXPECT_EQ(G::MusicAcikKapaliBilgisi, 2);
  EXPECT_EQ(G::SoundAcikKapaliBilgisi, 2);
}

TEST_F(StateTest, RatedMarkIsStoredAndKeepsLaterRunsFromAsking) {
  Boot();
  EXPECT_EQ(G::PuanlamaYapildiBilgisi, 0);
  G::CihazaPuanlamaKaydiOlustur();
  EXPECT_EQ(Store().GetInt("DRU"), 1);
  app_->Restart();
  EXPECT_EQ(G::PuanlamaYapildiBilgisi, 1);
  EXPECT_FALSE(GlobalFunctions::PuanlamaPopUpGosterilsin());
}

TEST_F(StateTest, RateRuleFiresOnThe2nd5th9th14thCall) {
  Boot();
  std::vector<int> fired;
  for (int call = 1; call <= 14; ++call)
    if (GlobalFunctions::PuanlamaPopUpGosterilsin()) fired.push_back(call);
  EXPECT_EQ(fired, (std::vector<int>{2, 5, 9, 14}));
  EXPECT_EQ(G::rateUsCounter, 7);
  // Offline or after rating: no answer and no counting.
  int count = G::ResimBitirmeAdedi;
  zn::Network::SetOverride(false);
  EXPECT_FALSE(GlobalFunctions::PuanlamaPopUpGosterilsin());
  zn::Network::SetOverride(true);
  G::PuanlamaYapildiBilgisi = 1;
  EXPECT_FALSE(GlobalFunctions::PuanlamaPopUpGosterilsin());
  EXPECT_EQ(G::ResimBitirmeAdedi, count);
}

TEST_F(StateTest, StoredCountOfSevenFiresAtOnce) {
  WriteStore(R"({"ints":{"DRB":7}})");
  Boot();
  EXPECT_TRUE(GlobalFunctions::PuanlamaPopUpGosterilsin());
  EXPECT_EQ(G::ResimBitirmeAdedi, 0);
  EXPECT_EQ(Store().GetInt("DRB"), 8);  // memory only drops to 0
}

TEST_F(StateTest, ResetAllClearsTheSelectionButKeepsRatiosAndFlips) {
  Boot();
  G::Selected_Body_Parts = {1, 2, 3, 4, 5};
  G::Selected_List = {true, true, true, true, true};
  G::Selection_Body_Part = 4;
  G::vectorAgiz = {0.2f, 0.8f, 0};
  G::oranAgiz = 1.4f;
  G::flipGoz = true;
  G::Selected_Colours = {1, 2, 3, 4, 5};
  G::turnAgiz = 30;
  GlobalFunctions::ResetAll();
  EXPECT_EQ(G::Selected_Body_Parts, (std::array<int, 5>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(G::Selected_List, (std::array<bool, 5>{}));
  EXPECT_EQ(G::Selection_Body_Part, 0);
  EXPECT_EQ(G::vectorAgiz, zn::Vec3(-10, -10, -10));
  EXPECT_FLOAT_EQ(G::oranAgiz, 1.4f);
  EXPECT_TRUE(G::flipGoz);
  // A new creature starts as drawn and unturned.
  EXPECT_EQ(G::Selected_Colours, (std::array<int, 5>{}));
  EXPECT_EQ(G::turnAgiz, 0);
}

TEST_F(StateTest, RandomDrawsStayInRange) {
  for (uint64_t seed = 0; seed < 300; ++seed) {
    zn::Random::Seed(seed);
    G::SetStartValues();
    ASSERT_GE(G::DanceBackgroundIndex, 0);
    ASSERT_LT(G::DanceBackgroundIndex, 26);
    int m = GlobalFunctions::GetDanceMuzikNumarasi();
    ASSERT_GE(m, 0);
    ASSERT_LT(m, 3);
  }
}

TEST_F(StateTest, MissingBackgroundLeavesAnEmptyEntryAtItsPlace) {
  fs::path res = dir_ / "res" / "Dance_Backgrounds";
  fs::create_directories(res);
  // A 1-pixel PNG is enough; any picture will do.
  const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                               0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f,
                               0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                               0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00,
                               0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  for (int i = 1; i <= 26; ++i)
    if (i != 5) std::ofstream(res / (std::to_string(i) + ".png"), std::ios::binary).write((const char*)png, sizeof png);
  zn::Resources::SetRoot((dir_ / "res").string());
  zn::Resources::ClearCache();
  zn::Log::Clear();
  GlobalFunctions::InitDanceBackgrounds();
  ASSERT_EQ(G::DanceBackgrounds.size(), 26u);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(G::DanceBackgrounds[size_t(i)] == nullptr, i == 4) << i;
  EXPECT_EQ(zn::Log::ErrorCount(), 1);
  zn::Resources::ClearCache();
}

TEST(Randomize, TwoElementsSwapAboutHalfTheTimeAndEmptyListsStayEmpty) {
  int swapped = 0;
  for (int i = 0; i < 4000; ++i) {
    std::vector<int> v{1, 2};
    GameInfo::Randomize(v);
    swapped += v[0] == 2;
  }
  EXPECT_NEAR(swapped / 4000.0, 0.5, 0.05);
  std::vector<int> empty;
  GameInfo::Randomize(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{7};
  GameInfo::Randomize(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(Randomize, CallsInQuickSuccessionDoNotRepeatOneOrder) {
  // Five shuffles of ten entries in a burst, as the exit prompt's redraws do: with a clock-only
  // seed all five would come out the same.
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 5; ++i) {
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    GameInfo::Randomize(v);
    orders.insert(v);
  }
  EXPECT_EQ(orders.size(), 5u);
}

}  // namespace
