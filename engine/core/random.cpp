/*
 * Cuts uniform ranges from raw generator bits and derives the seeds of named streams. Reseeding
 * Random only moves a generation count, which each stream compares on its next Get().
 */
#include "engine/core/random.h"

#include <chrono>
#include <limits>

namespace zn {
namespace {

// Spreads nearby seeds (7, 8, 9) over the whole 64-bit range.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

uint64_t HashName(std::string_view name) {
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

}  // namespace

uint64_t RandomGenerator::UpTo(uint64_t n) {
  // Here n + 1 would wrap to 0 and the modulo below would divide by zero.
  if (n == std::numeric_limits<uint64_t>::max()) return gen_();
  // Rejection keeps every value equally likely: draws from the incomplete last block are retried.
  const uint64_t span = n + 1;
  // For n = 2 the span is 3, which divides 2^64 - 1 evenly, so only the single draw 2^64 - 1 is
  // retried.
  const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
  uint64_t x;
  do x = gen_();
  while (x >= limit);
  return x % span;
}

int RandomGenerator::Range(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  // Widened first, since the distance between two ints can overflow int.
  uint64_t span = uint64_t(int64_t(max_exclusive) - int64_t(min));
  return int(int64_t(min) + int64_t(UpTo(span - 1)));
}

float RandomGenerator::value() {
  constexpr uint64_t kSteps = uint64_t(1) << 24;
  // UpTo includes kSteps itself, so 1 can come up.
  return float(UpTo(kSteps)) / float(kSteps);
}

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  ++generation_;
  Shared().Seed(seed);
}

void Random::SeedFromClock() {
  Seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
       uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

RandomStream::RandomStream(std::string_view name) : name_hash_(HashName(name)) {}

RandomGenerator& RandomStream::Get() {
  // The stream's count starts at the largest value, so the first Get() seeds it even if
  // Random::Seed was never called.
  if (generation_ != Random::Generation()) {
    generation_ = Random::Generation();
    gen_.Seed(Mix(Random::CurrentSeed() ^ name_hash_));
  }
  return gen_;
}

}  // namespace zn
