// What the builder does to feel alive: the head list bouncing in, the coin counter's flight and
// count, the unlock celebration and the wobble of a part chosen again.
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/builder/PartListIntro.h"
#include "game/builder/PartWobble.h"
#include "game/common/CoinCounter.h"
#include "game/common/CommonFunctions.h"
#include "tests/builder/builder_fixture.h"

namespace buildertest {
namespace {

using G = GameInfo;

class Juice : public BuilderScene {
 protected:
  // The list is scrolled first so that the part is in view for the tap. Dividing by 14 spreads
  // Part0 to Part14 over the scroll range: index 0 gives 0, index 7 gives 0.5, index 14 gives 1.
  void TapPart(int step, int index) {
    auto* scroll = Any("BodyPartsScrollView")->GetComponent<zn::ScrollRect>();
    scroll->SetHorizontalNormalizedPosition(float(index) / 14.f);
    Tap("PartList" + std::to_string(step) + "/Part" + std::to_string(index));
  }
  // Counts exact matches of the path among the sounds recorded since the last ClearPlayed, so
  // tests clear the record before the step they measure.
  static int Played(const std::string& clip) {
    int n = 0;
    for (const auto& p : zn::Audio::Played()) n += p.path == clip ? 1 : 0;
    return n;
  }
  static int Count(const std::string& name) { return int(app::MatchTargets(name).size()); }
};

TEST_F(Juice, TheHeadListBouncesInAndAHintAsksForAHeadUntilOneIsChosen) {
  zn::Audio::ClearPlayed();
  Boot();
  auto* intro = Any("PartListIntro")->GetComponent<PartListIntro>();
  int shown = 0;
  // Counts calls instead of setting a flag, so an intro that reports its end twice fails too.
  intro->onShown.AddListener([&] { ++shown; });
  EXPECT_LT(Any("PartList0/Part0")->transform().localScale().x, 0.5f) << "still on its way in";
  EXPECT_EQ(Played("Audio/Whoosh"), 1);
  EXPECT_TRUE(Active("PickHeadHint"));
  Frames(80);
  for (int i = 0; i < 15; ++i)
    EXPECT_FLOAT_EQ(Any("PartList0/Part" + std::to_string(i))->transform().localScale().x, 1) << i;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(intro->shown());
  TapPart(0, 1);
  EXPECT_FALSE(Active("PickHeadHint"));
}

TEST_F(Juice, ABalanceThatGrowsFliesInThenCountsWhileTheLabelKeepsTheTruth) {
  // Has to be written before Boot, which starts the scene from this balance of 20.
  WriteStore(R"({"ints":{"CoinAdet":20}})");
  Boot();
  auto* counter = Any("CoinBar")->GetComponent<CoinCounter>();
  auto* label = Any("CoinLabel")->GetComponent<zn::Text>();
  // Adds 25, whatever its name says: 20 becomes 45. The label's text has the new balance at once,
  // while the counter still shows 20.
  Any("CommonFunctions")->GetComponent<CommonFunctions>()->Kazan50_CoinAdet();
  EXPECT_EQ(label->text, "45");
  Frames(2);
  EXPECT_GE(Count("FlyingCoin"), 3);
  EXPECT_EQ(counter->Shown(), 20) << "the number waits for the coins";
  EXPECT_FALSE(label->enabled());
  int last = 20;
  // Checked frame by frame, so a single dip on the way from 20 to 45 fails.
  for (int f = 0; f < 120; ++f) {
    Frames(1);
    EXPECT_GE(counter->Shown(), last) << "counts only up";
    last = counter->Shown();
  }
  EXPECT_EQ(counter->Shown(), 45);
  EXPECT_EQ(Count("FlyingCoin"), 0);
  EXPECT_TRUE(label->enabled()) << "back to the hub's own label";
  // Spending counts down at once, with nothing flying.
  Any("CommonFunctions")->GetComponent<CommonFunctions>()->Harca30_CoinAdet();
  Frames(2);
  EXPECT_EQ(Count("FlyingCoin"), 0);
  EXPECT_LT(counter->Shown(), 45);
  Frames(30);
  EXPECT_EQ(counter->Shown(), 15);
}

TEST_F(Juice, AnUnlockedPartSparklesWithAFanfare) {
  WriteStore(R"({"ints":{"CoinAdet":30}})");
  Boot();
  // Head 3: part number "4", coin-locked by default.
  zn::Audio::ClearPlayed();
  TapPart(0, 3);
  // Without the purchase the checks below would mean nothing, so the test stops here. The part
  // costs the whole 30.
  ASSERT_EQ(G::CoinAdetBilgisi, 0);
  Frames(1);
  EXPECT_EQ(Played("Audio/Unlock"), 1);
  EXPECT_GE(Count("Burst"), 1);
  Frames(120);
  EXPECT_EQ(Count("Burst"), 0) << "the sparkles clear away";
  // Sound effects off: still the sparkles, no fanfare.
  G::SoundAcikKapaliBilgisi = 2;
  G::CoinAdetBilgisi = 30;
  // The first fanfare is still in the record and would spoil the count of 0 below.
  zn::Audio::ClearPlayed();
  TapPart(0, 5);  // part number "6", coin-locked too
  ASSERT_EQ(G::CoinAdetBilgisi, 0);
  Frames(1);
  EXPECT_GE(Count("Burst"), 1);
  EXPECT_EQ(Played("Audio/Unlock"), 0);
}

TEST_F(Juice, APartChosenAgainWobblesWithoutTouchingItsTurn) {
  Boot();
  TapPart(0, 0);
  Tap("ForwardButton");
  // The first tap in step 1 only chooses the eyes; the same tap repeated below is what sets off
  // the wobble.
  TapPart(1, 1);
  zn::GameObject* eyes = Any("Character1/goz");
  auto* sprite = eyes->GetComponent<zn::SpriteRenderer>();
  TapPart(1, 1);
  // Largest turn to either side, hence the absolute value.
  float most = 0;
  // The wobble's length in frames at 60 a second, with five to spare for coming to rest.
  for (int f = 0; f < int(kWobbleSeconds * 60) + 5; ++f) {
    most = std::max(most, std::fabs(sprite->drawTurn));
    EXPECT_FLOAT_EQ(eyes->transform().localEulerAngles().z, 0) << "the recorded turn stays";
    Frames(1);
  }
  EXPECT_GT(most, 3.f) << "it rocks";
  EXPECT_NEAR(sprite->drawTurn, 0, 1e-3) << "and comes to rest";
}

}  // namespace
}  // namespace buildertest
