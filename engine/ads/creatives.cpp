/*
 * Holds the fixed catalogue of made-up products, one list per ad format, from which the simulated
 * network picks and which the overlay draws. An ad remembers only its index in the list.
 */
#include "engine/ads/mobile_ads.h"

namespace zn {

// The lists are built once and live until the process ends, so callers may keep references. The
// index also names the picture, as in "Ads/banner2", so reordering a list pairs products with
// other pictures.
const std::vector<AdCreative>& CreativesOf(AdFormat format) {
  static const std::vector<AdCreative> banners = {
      {"Crunchy Comets", "The crunchiest breakfast in the galaxy!", {0.36f, 0.49f, 0.98f}, false},
      {"Wiggle Worms", "Sour, squishy, super silly gummies", {1.00f, 0.53f, 0.53f}, false},
      {"Bounce-O-Ball", "The ball that always bounces back", {0.30f, 0.67f, 0.97f}, true},
      {"Sky Kite Kit", "Build it, fly it, wow your friends", {0.32f, 0.81f, 0.40f}, true},
  };
  // At least one entry per list must stay fit for children, or a child-directed request has
  // nothing to choose from.
  static const std::vector<AdCreative> interstitials = {
      {"Fizzy Fruit Pops", "Frozen fizz in every flavour!", {1.00f, 0.53f, 0.53f}, false},
      {"Robo Buddy", "The toy robot that dances with you", {0.23f, 0.79f, 0.86f}, true},
      {"Tiny Chef Party", "Bake, decorate, celebrate!", {1.00f, 0.66f, 0.30f}, true},
  };
  static const std::vector<AdCreative> rewarded = {
      {"Galaxy Gum", "Out-of-this-world bubble gum", {0.52f, 0.37f, 0.97f}, false},
      {"Puzzle Planet", "A whole world of puzzles to solve", {0.21f, 0.31f, 0.78f}, true},
      {"Jumbo Crayons", "Big colours for big ideas", {0.99f, 0.77f, 0.10f}, true},
  };
  switch (format) {
    case AdFormat::Banner: return banners;
    case AdFormat::Interstitial: return interstitials;
    case AdFormat::Rewarded: return rewarded;
  }
  return banners;
}

}  // namespace zn
