#pragma once
// Random numbers that repeat: the same seed gives the same numbers on every standard library and
// every platform. The bits come from the 64-bit Mersenne Twister, whose output the C++ standard
// fixes; ranges are cut from them here rather than by the library's distributions, which each
// library implements its own way.
//
// Random is the engine's one shared generator, seeded from the clock unless a seed is given.
// Random::Fork() makes a new generator seeded from the shared one (a fresh generator that still
// follows the seed); a RandomStream is a generator of its own for a subsystem whose draws must
// not shift the game's sequence (the ad network), derived from the same seed.
#include <cstdint>
#include <random>
#include <string_view>

namespace zn {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0x5eed) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }

  uint64_t Bits() { return gen_(); }
  // Whole number in [min, max); min when the range is empty. Every value equally likely.
  int Range(int min, int max_exclusive);
  // Real number in [min, max], both ends possible.
  float Range(float min, float max) { return min + (max - min) * value(); }
  double Range(double min, double max) { return min + (max - min) * Unit(); }
  // Real number in [0, 1], both ends possible, in steps of 2^-24.
  float value();
  // True with probability p.
  bool Chance(double p) { return Unit() < p; }

 private:
  // [0, 1) in steps of 2^-53.
  double Unit() { return double(gen_() >> 11) * 0x1.0p-53; }
  // Uniform in [0, n], n < 2^64 - 1.
  uint64_t UpTo(uint64_t n);
  std::mt19937_64 gen_;
};

class Random {
 public:
  static void Seed(uint64_t seed);
  static void SeedFromClock();
  static uint64_t CurrentSeed() { return seed_; }

  static int Range(int min, int max_exclusive) { return Shared().Range(min, max_exclusive); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static float value() { return Shared().value(); }

  // A new generator seeded by a draw from the shared one.
  static RandomGenerator Fork() { return RandomGenerator(Shared().Bits()); }
  // Counts the seedings, so streams know when to start again.
  static uint64_t Generation() { return generation_; }

  static RandomGenerator& Shared() {
    static RandomGenerator gen;
    return gen;
  }

 private:
  static inline uint64_t seed_ = 0x5eed;
  static inline uint64_t generation_ = 0;
};

// A named generator of its own, seeded from the process seed and its name, and seeded again
// each time the shared generator is.
class RandomStream {
 public:
  explicit RandomStream(std::string_view name);
  RandomGenerator& Get();

 private:
  uint64_t name_hash_;
  uint64_t generation_ = ~uint64_t(0);
  RandomGenerator gen_;
};

}  // namespace zn
