// The engine's random numbers: in range, even, and the same for the same seed everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/random.h"

using namespace zn;

namespace {

// Fixed by the Mersenne Twister's standard output and the engine's own arithmetic, not by the
// standard library's distributions: these numbers are what seed 1 draws on every platform.
TEST(Random, ASeedDrawsTheSameNumbersEverywhere) {
  RandomGenerator g(1);
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(g.Range(0, 100));
  RandomGenerator again(1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(again.Range(0, 100), drawn[size_t(i)]);
  EXPECT_EQ(drawn, (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
}

TEST(Random, RangesStayInBoundsAndAreEven) {
  RandomGenerator g(7);
  struct Case {
    int min, max;
  } cases[] = {{0, 1}, {0, 3}, {-5, 5}, {0, 26}, {10, 10}, {3, 2}};
  for (const auto& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      int v = g.Range(c.min, c.max);
      if (c.max <= c.min)
        ASSERT_EQ(v, c.min);
      else
        ASSERT_TRUE(v >= c.min && v < c.max) << v;
    }
  }
  std::array<int, 10> counts{};
  for (int i = 0; i < 100000; ++i) ++counts[size_t(g.Range(0, 10))];
  for (int n : counts) EXPECT_NEAR(n, 10000, 500);
  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    float v = g.value();
    ASSERT_TRUE(v >= 0 && v <= 1);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST(Random, StreamsFollowTheSeedWithoutShiftingTheSharedGenerator) {
  RandomStream ads("ads");
  Random::Seed(5);
  int first = ads.Get().Range(0, 1000000);
  RandomGenerator shared_copy = Random::Shared();
  for (int i = 0; i < 10; ++i) ads.Get().Range(0, 10);
  EXPECT_EQ(Random::Shared().Bits(), shared_copy.Bits());
  Random::Seed(5);
  EXPECT_EQ(ads.Get().Range(0, 1000000), first) << "seeding again starts the stream again";
  Random::Seed(6);
  EXPECT_NE(ads.Get().Range(0, 1000000), first);
  RandomStream other("other");
  Random::Seed(5);
  EXPECT_NE(other.Get().Range(0, 1000000), first) << "each name is a stream of its own";
}

}  // namespace
