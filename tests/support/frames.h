#pragma once
// Frames compared in tests: how far apart two pictures are, and a small repeatable random
// sequence to change a scene with.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace zn::test {

// The largest difference of one colour channel between two ARGB pixels, in levels of 255.
inline int LevelsApart(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8) most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return most;
}

inline uint32_t PixelOf(SDL_Surface* s, int x, int y) { return static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)]; }

// The same at the worst pixel of two frames of one size.
inline int WorstLevelsApart(SDL_Surface* a, SDL_Surface* b) {
  int most = 0;
  for (int y = 0; y < b->h; ++y)
    for (int x = 0; x < b->w; ++x) most = std::max(most, LevelsApart(PixelOf(a, x, y), PixelOf(b, x, y)));
  return most;
}

// Next(n) is in [0, n), the same sequence for the same seed.
struct Repeatable {
  uint32_t state;
  int Next(int n) {
    state = state * 1664525u + 1013904223u;
    return int((state >> 8) % uint32_t(n));
  }
};

}  // namespace zn::test
