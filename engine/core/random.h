#pragma once
// The engine's one shared random generator. Seeded from the clock unless a seed is given.
// Ranges are drawn by our own rule, not the standard library's distributions (whose
// algorithms differ between libraries), so a seeded run repeats in a browser as on the desktop.
#include <cstdint>
#include <random>

namespace zn {

class Random {
 public:
  // A seeded run: the shared sequence and every fresh seed repeat.
  static void Seed(uint64_t seed);
  // An unseeded run: fresh seeds come from the system's entropy and the clock.
  static void SeedFromClock();
  // Whole number in [min, max); min when the range is empty.
  static int Range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    return min + int(Below(Gen(), uint64_t(int64_t(max_exclusive) - min)));
  }
  // Real number in [min, max], both ends possible.
  static float Range(float min, float max) { return min + (max - min) * value(); }
  // Real number in [0, 1], both ends possible.
  static float value() {
    constexpr uint32_t kSteps = 1u << 24;
    return float(Below(Gen(), kSteps + 1)) / float(kSteps);
  }
  static std::mt19937_64& Gen() {
    static std::mt19937_64 gen{0x5eed};
    return gen;
  }

  // A seed for a generator of its own (one that must not shift the shared sequence).
  static uint32_t FreshSeed();

  // Uniform whole number in [0, n) for n > 0, from a generator of 32 or 64 bits: unbiased
  // (draws below 2^64 mod n are drawn again).
  template <class G>
  static uint64_t Below(G& gen, uint64_t n) {
    const uint64_t reject_below = (0 - n) % n;
    for (;;) {
      uint64_t x = Bits64(gen);
      if (x >= reject_below) return x % n;
    }
  }
  // Uniform whole number in [lo, hi], both ends possible; lo when hi < lo.
  template <class G>
  static int64_t Between(G& gen, int64_t lo, int64_t hi) {
    return hi <= lo ? lo : lo + int64_t(Below(gen, uint64_t(hi - lo) + 1));
  }

 private:
  template <class G>
  static uint64_t Bits64(G& gen) {
    static_assert(G::min() == 0 && (G::max() == UINT32_MAX || G::max() == UINT64_MAX), "a 32- or 64-bit generator");
    if constexpr (G::max() == UINT64_MAX) {
      return uint64_t(gen());
    } else {
      uint64_t high = uint64_t(gen());
      return high << 32 | uint64_t(gen());
    }
  }
};

}  // namespace zn
