/*
 * Checks that a step never overshoots: 2.5 of a 5 long way gives (1.5, 2).
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

TEST(Math, MoveTowardsLandsWhenClose) {
  EXPECT_EQ(zn::MoveTowards({0, 0, 0}, {3, 4, 0}, 100000), zn::Vec3(3, 4, 0));
  zn::Vec3 half = zn::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f);
  EXPECT_NEAR(half.x, 1.5f, 1e-5);
  EXPECT_NEAR(half.y, 2.0f, 1e-5);
}
