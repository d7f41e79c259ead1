#include "engine/core/random.h"

#include <chrono>

namespace zn {

void Random::SeedFromClock() {
  Seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
       uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace zn
