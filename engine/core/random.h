#pragma once
// The engine's one shared random generator. Seeded from the clock unless a seed is given.
#include <cstdint>
#include <random>

namespace zn {

class Random {
 public:
  static void Seed(uint64_t seed) { Gen().seed(seed); }
  static void SeedFromClock();
  // Whole number in [min, max); min when the range is empty.
  static int Range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, max_exclusive - 1);
    return d(Gen());
  }
  // Real number in [min, max], both ends possible.
  static float Range(float min, float max) { return min + (max - min) * value(); }
  // Real number in [0, 1], both ends possible.
  static float value() {
    constexpr uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, kSteps);
    return float(d(Gen())) / float(kSteps);
  }
  static std::mt19937_64& Gen() {
    static std::mt19937_64 gen{0x5eed};
    return gen;
  }
};

}  // namespace zn
