#include "engine/ui/burst.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "tests/ui/ui_fixture.h"

namespace zn::testing_ui {
namespace {

class BurstTest : public UiScene {
 protected:
  static void Frame() {
    Time::Advance(Time::kFixedStep);
    SceneManager::RunStartAndUpdate();
    SceneManager::EndOfFrame();  // objects destroyed in the frame go now
  }
  static int Pieces() {
    int n = 0;
    for (const auto& root : SceneManager::Active()->roots())
      for (Image* image : root->GetComponentsInChildren<Image>()) n += image->gameObject()->name() == "Piece";
    return n;
  }
};

// Sparkles fly out and fall, then clear themselves away; the game's own random numbers go on
// exactly as if nothing had been thrown.
TEST_F(BurstTest, PiecesFlyFallAndGoWithoutDrawingOnTheGamesRandomNumbers) {
  Random::Seed(42);
  float expected = RandomGenerator(Random::Shared()).value();  // the draw that comes next
  Burst* burst = Burst::Spawn(&canvas->transform(), {0, 0});
  burst->count = 12;
  burst->direction = 90;
  burst->spread = 0;  // straight up
  burst->lifetime = 0.5f;
  Frame();
  EXPECT_EQ(Pieces(), 12);
  float first = 0;
  for (Image* image : canvas->GetComponentsInChildren<Image>())
    if (image->gameObject()->name() == "Piece") first = image->rectTransform()->anchoredPosition().y;
  EXPECT_GT(first, 0) << "thrown upwards";
  for (int f = 0; f < 40; ++f) Frame();
  EXPECT_EQ(Pieces(), 0);
  EXPECT_EQ(SceneManager::Active()->Find("Burst"), nullptr) << "the burst removes itself";
  EXPECT_EQ(Random::value(), expected);
}

}  // namespace
}  // namespace zn::testing_ui
