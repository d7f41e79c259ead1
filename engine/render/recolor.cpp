/*
 * Recolours a picture in two passes over its pixels: the first averages saturation and lightness
 * over the coloured part, the second gives that part the target's hue and shifts both values by
 * one fixed amount. Both passes weigh pixels through the same classifier, so the part that is
 * averaged is the part that moves. Finished pictures sit in one static cache, matched by source,
 * its version and the packed colour. A miss drops entries with dead sources, makes the picture,
 * then trims to the budget. The cache has no lock, so its callers share one thread.
 */
#include "engine/render/recolor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace zn {
namespace {

struct Hsl {
  float h = 0, s = 0, l = 0;  // h in turns (0..1)
};

Hsl ToHsl(float r, float g, float b) {
  float hi = std::max({r, g, b}), lo = std::min({r, g, b});
  Hsl out;
  out.l = (hi + lo) * 0.5f;
  float d = hi - lo;
  // Greys leave here with hue and saturation 0, before the divisions by d below.
  if (d <= 1e-6f) return out;
  // Near black and near white the saturation is a ratio of rounding errors; a floor under the
  // divisor keeps an off-white off-white.
  out.s = std::min(1.f, d / std::max(1 - std::fabs(2 * out.l - 1), 0.2f));
  float h;
  // The brightest channel picks the third of the colour wheel. With red on top and g < b the
  // quotient is negative, so 6 is added: (1, 0, 0.5) gives 5.5, then 5.5 / 6 = 0.917 turns.
  if (hi == r)
    h = (g - b) / d + (g < b ? 6 : 0);
  else if (hi == g)
    h = (b - r) / d + 2;
  else
    h = (r - g) / d + 4;
  out.h = h / 6;
  return out;
}

// One wrap is enough, as callers pass a hue in 0..1 plus or minus a third. The channel climbs from
// p to q over a sixth of a turn, holds until a half and is back at p by two thirds.
float HueChannel(float p, float q, float t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.f / 6) return p + (q - p) * 6 * t;
  if (t < 0.5f) return q;
  if (t < 2.f / 3) return p + (q - p) * (2.f / 3 - t) * 6;
  return p;
}

// Not an exact inverse of ToHsl near white and black, because of the floor there: (1, 0.9, 0.9)
// gets saturation 0.5 and comes back as about (0.975, 0.925, 0.925).
void FromHsl(Hsl c, float* r, float* g, float* b) {
  if (c.s <= 0) {
    *r = *g = *b = c.l;
    return;
  }
  float q = c.l < 0.5f ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
  float p = 2 * c.l - q;
  *r = HueChannel(p, q, c.h + 1.f / 3);
  *g = HueChannel(p, q, c.h);
  *b = HueChannel(p, q, c.h - 1.f / 3);
}

float Smooth(float lo, float hi, float v) {
  float t = std::clamp((v - lo) / (hi - lo), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// How much of a pixel is outline ink (dark) and how much is a white detail.
struct Kind {
  float ink, white;
};
Kind Classify(float r, float g, float b, const Hsl& c) {
  float value = std::max({r, g, b});
  // Ink goes by the brightest channel, not lightness: a deep red (0.5, 0, 0) has lightness 0.25
  // but value 0.5, so it counts as colour. The soft ranges keep antialiased edges from splitting
  // into hard steps.
  return {1 - Smooth(0.26f, 0.33f, value), Smooth(0.80f, 0.92f, c.l) * (1 - Smooth(0.10f, 0.30f, c.s))};
}

// The weighted mean of what is to be recoloured, and whether the white is the colour.
struct Paint {
  bool white_is_colour = false;
  float mean_s = 0, mean_l = 0;
};

constexpr float kByte = 1.f / 255;

// Reads four bytes a pixel in R, G, B, A order and steps rows by pitch, which may exceed w * 4.
Paint Measure(const SDL_Surface* s) {
  double coloured = 0, coloured_s = 0, coloured_l = 0;
  double painted = 0, painted_s = 0, painted_l = 0;
  for (int y = 0; y < s->h; ++y) {
    const uint8_t* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x, px += 4) {
      if (px[3] == 0) continue;
      float r = px[0] * kByte, g = px[1] * kByte, b = px[2] * kByte, a = px[3] * kByte;
      Hsl c = ToHsl(r, g, b);
      Kind k = Classify(r, g, b, c);
      // Opacity scales both weights: a half-transparent pure white adds 0.5 to painted and nothing
      // to coloured.
      double paint = a * (1 - k.ink), colour = paint * (1 - k.white);
      painted += paint, painted_s += paint * c.s, painted_l += paint * c.l;
      coloured += colour, coloured_s += colour * c.s, coloured_l += colour * c.l;
    }
  }
  Paint p;
  // A white part (a ghost's sheet, a unicorn) has almost nothing coloured: its white is its colour.
  p.white_is_colour = coloured < 0.08 * painted;
  double n = p.white_is_colour ? painted : coloured;
  // With no painted pixel the means stay 0; the weight in Make is then 0 too, so they are not
  // applied.
  if (n > 0) {
    p.mean_s = float((p.white_is_colour ? painted_s : coloured_s) / n);
    p.mean_l = float((p.white_is_colour ? painted_l : coloured_l) / n);
  }
  return p;
}

uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Opacity is left out, so targets differing only in it share an entry. {0.2, 0.5, 1} becomes bytes
// 51, 128, 255, packed as 0xFF8033.
uint32_t Pack(Color c) {
  Color k = c.Clamped();
  return uint32_t(ToByte(k.r)) | uint32_t(ToByte(k.g)) << 8 | uint32_t(ToByte(k.b)) << 16;
}

struct Entry {
  // Weak, so the cache does not keep a source alive. The raw address is a quick first test; since
  // an address can be reused, a match is confirmed by locking this.
  std::weak_ptr<Texture> source;
  const Texture* raw = nullptr;
  uint64_t version = 0;
  uint32_t colour = 0;
  std::shared_ptr<Texture> result;
  size_t bytes = 0;
  uint64_t last_use = 0;
  int64_t used_in_frame = 0;  // Time::framesSinceLaunch of its last use
};

// `bytes` must stay the sum of the entries' sizes, so single removals go through Drop.
struct Cache {
  std::vector<Entry> entries;
  size_t bytes = 0;
  size_t budget = Recolor::kDefaultBudget;
  uint64_t tick = 0;

  void Drop(size_t i) {
    bytes -= entries[i].bytes;
    entries.erase(entries.begin() + long(i));
  }
  void DropDead() {
    // Backwards, since Drop moves the later entries down.
    for (size_t i = entries.size(); i-- > 0;)
      if (entries[i].source.expired()) Drop(i);
  }
  // Least recently used first, never the one just made.
  void Trim(const Texture* keep) {
    // The last entry stays even when it alone exceeds the budget.
    while (bytes > budget && entries.size() > 1) {
      size_t oldest = entries.size();
      for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].result.get() != keep && (oldest == entries.size() || entries[i].last_use < entries[oldest].last_use))
          oldest = i;
      if (oldest == entries.size()) break;
      Drop(oldest);
    }
  }
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

std::shared_ptr<Texture> Recolor::Make(const Texture& source, Color target) {
  SDL_Surface* original = source.surface();
  if (!original) return nullptr;
  // On a little-endian machine this format stores R, G, B, A, as the byte indexing needs. A
  // converted copy belongs to this function and is freed on each way out; the source's own surface
  // is not.
  SDL_Surface* rgba = original->format->format == SDL_PIXELFORMAT_ABGR8888
                          ? original
                          : SDL_ConvertSurfaceFormat(original, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) {
    Log::Error("Recolour of '" + source.path() + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, rgba->w, rgba->h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!out) {
    if (rgba != original) SDL_FreeSurface(rgba);
    Log::Error("Recolour of '" + source.path() + "': " + SDL_GetError());
    return nullptr;
  }
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  const Paint paint = Measure(rgba);
  const Hsl goal = ToHsl(std::clamp(target.r, 0.f, 1.f), std::clamp(target.g, 0.f, 1.f), std::clamp(target.b, 0.f, 1.f));
  // With a goal lightness of 0.6 and a mean of 0.45, 0.15 is added: 0.3 becomes 0.45 and 0.7
  // becomes 0.85, so their contrast survives.
  const float shift_s = goal.s - paint.mean_s, shift_l = goal.l - paint.mean_l;
  for (int y = 0; y < rgba->h; ++y) {
    const uint8_t* in = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    uint8_t* to = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < rgba->w; ++x, in += 4, to += 4) {
      to[3] = in[3];
      float r = in[0] * kByte, g = in[1] * kByte, b = in[2] * kByte;
      Hsl c = ToHsl(r, g, b);
      Kind k = Classify(r, g, b, c);
      float weight = (1 - k.ink) * (paint.white_is_colour ? 1 : 1 - k.white);
      if (in[3] == 0 || weight <= 0) {
        to[0] = in[0], to[1] = in[1], to[2] = in[2];
        continue;
      }
      // The lightness limits stop short of black and white, where the hue would vanish.
      Hsl shifted{goal.h, std::clamp(c.s + shift_s, 0.f, 1.f), std::clamp(c.l + shift_l, 0.04f, 0.97f)};
      float nr, ng, nb;
      FromHsl(shifted, &nr, &ng, &nb);
      to[0] = ToByte(r + (nr - r) * weight);
      to[1] = ToByte(g + (ng - g) * weight);
      to[2] = ToByte(b + (nb - b) * weight);
    }
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  if (rgba != original) SDL_FreeSurface(rgba);
  return std::make_shared<Texture>(source.path() + "#recolour", out);
}

std::shared_ptr<Texture> Recolor::Cached(const std::shared_ptr<Texture>& source, Color target) {
  if (!source || IsAsDrawn(target)) return nullptr;
  Cache& cache = TheCache();
  const uint32_t colour = Pack(target);
  ++cache.tick;
  // A changed version no longer matches, so a new picture is made; the outdated entry stays until
  // it is trimmed, released or its source dies.
  for (Entry& e : cache.entries)
    if (e.raw == source.get() && e.colour == colour && e.version == source->version() && e.source.lock() == source) {
      e.last_use = cache.tick;
      e.used_in_frame = Time::framesSinceLaunch;
      return e.result;
    }
  cache.DropDead();
  auto made = Make(*source, target);
  // A failure is not remembered: the next call tries again.
  if (!made) return nullptr;
  Entry e;
  e.source = source;
  e.raw = source.get();
  e.version = source->version();
  e.colour = colour;
  e.bytes = size_t(made->width()) * size_t(made->height()) * 4;
  e.result = made;
  e.last_use = cache.tick;
  e.used_in_frame = Time::framesSinceLaunch;
  cache.bytes += e.bytes;
  cache.entries.push_back(std::move(e));
  cache.Trim(made.get());
  return made;
}

size_t Recolor::CachedCount() { return TheCache().entries.size(); }
size_t Recolor::CachedBytes() { return TheCache().bytes; }

// Trims at once. Pictures still held by callers outlive their entries.
void Recolor::SetBudget(size_t bytes) {
  TheCache().budget = bytes;
  TheCache().Trim(nullptr);
}

size_t Recolor::ReleaseUnused(size_t* count) {
  Cache& cache = TheCache();
  // The last frame drawn is the one that used a recoloured picture last: what it drew stays.
  int64_t shown = 0;
  // With last uses in frames 118, 120 and 120, `shown` is 120 and only the first goes, unless
  // another's source has died.
  for (const Entry& e : cache.entries) shown = std::max(shown, e.used_in_frame);
  size_t bytes = 0, n = 0;
  for (size_t i = cache.entries.size(); i-- > 0;)
    if (cache.entries[i].used_in_frame < shown || cache.entries[i].source.expired()) {
      bytes += cache.entries[i].bytes;
      ++n;
      cache.Drop(i);
    }
  if (count) *count = n;
  return bytes;
}

// The budget and the tick carry on unchanged.
void Recolor::ClearCache() {
  TheCache().entries.clear();
  TheCache().bytes = 0;
}

}  // namespace zn
