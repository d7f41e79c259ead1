#include "engine/core/random.h"

#include <atomic>
#include <chrono>
#include <optional>

namespace zn {
namespace {

struct FreshState {
  std::optional<uint64_t> run_seed;  // set in a seeded run
  std::atomic<uint64_t> calls{0};
};

FreshState& F() {
  static FreshState s;
  return s;
}

uint64_t SplitMix64(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace

void Random::Seed(uint64_t seed) {
  Gen().seed(seed);
  F().run_seed = seed;
  F().calls = 0;
}

void Random::SeedFromClock() {
  Gen().seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
  F().run_seed.reset();
}

// In a seeded run: the run's seed and a count, so the run repeats. Otherwise the system's
// entropy mixed with the clock and the count, so calls in quick succession differ.
uint32_t Random::FreshSeed() {
  uint64_t call = F().calls.fetch_add(1) + 1;
  if (F().run_seed) return uint32_t(SplitMix64(*F().run_seed ^ SplitMix64(call)));
  std::random_device device;
  uint64_t clock = uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::seed_seq seq{device(), device(), uint32_t(clock), uint32_t(clock >> 32), uint32_t(call)};
  uint32_t out[1];
  seq.generate(out, out + 1);
  return out[0];
}

}  // namespace zn
