#include "engine/render/software_blit.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZN_RAYS_AVX2 1  // a wider ray span for processors that have AVX2, chosen when drawing
#endif
#if defined(ZN_HAVE_PIXMAN)
#include <pixman.h>
#endif

namespace zn {

namespace {

inline uint32_t Premultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto ch = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (ch((p >> 16) & 255) << 16) | (ch((p >> 8) & 255) << 8) | ch(p & 255);
}

// A pixel being worked on: its four channels in 16-bit lanes, so every channel is scaled at
// once. SSE2 registers where the processor has them (every x86-64), 64-bit words elsewhere.
#if defined(__SSE2__)
using Px = __m128i;  // lanes 0..3: B, G, R, A

inline Px Load(uint32_t p) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), _mm_setzero_si128()); }
// Packing saturates, so a rounding step past 255 stays at full intensity.
inline uint32_t Store(Px q) { return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(q, q))); }
inline uint32_t AlphaOf(Px q) { return uint32_t(_mm_extract_epi16(q, 3)); }
// Rounded x / 255 in each lane, for lanes up to 255 * 255.
inline Px Div255(Px x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
inline Px Factors(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return _mm_set_epi16(0, 0, 0, 0, short(a), short(r), short(g), short(b)); }
inline Px Scale(Px q, Px factors) { return Div255(_mm_mullo_epi16(q, factors)); }
inline Px ScaleAll(Px q, uint32_t f) { return Div255(_mm_mullo_epi16(q, _mm_set1_epi16(short(f)))); }
// Weights fx, fy in 1/256ths towards the right and lower texels.
inline Px Bilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx, uint32_t fy) {
  const Px z = _mm_setzero_si128();
  Px top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p00)), _mm_cvtsi32_si128(int(p01))), z);
  Px bot = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p10)), _mm_cvtsi32_si128(int(p11))), z);
  Px col = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(256 - fy))), _mm_mullo_epi16(bot, _mm_set1_epi16(short(fy)))), 8);
  Px t = _mm_mullo_epi16(col, _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - fx)), _mm_set1_epi16(short(fx))));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_si128(t, 8)), 8);
}
// The same from two texel pairs read as 64-bit words (left texel in the low half).
inline Px BilinearPairs(uint64_t top_pair, uint64_t bottom_pair, uint32_t fx, uint32_t fy) {
  const Px z = _mm_setzero_si128();
  Px top = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(top_pair)), z);
  Px bot = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(bottom_pair)), z);
  Px col = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(256 - fy))), _mm_mullo_epi16(bot, _mm_set1_epi16(short(fy)))), 8);
  Px t = _mm_mullo_epi16(col, _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - fx)), _mm_set1_epi16(short(fx))));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_si128(t, 8)), 8);
}
inline uint32_t OverMix(uint32_t d, Px s, uint32_t sa) { return Store(_mm_add_epi16(s, ScaleAll(Load(d), 255 - sa))); }
#else
using Px = uint64_t;  // lanes from the low end: B, R, G, A
constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;

inline Px Load(uint32_t p) { return (p & 0x00FF00FFu) | (uint64_t(p & 0xFF00FF00u) << 24); }
inline uint32_t Store(Px q) {
  // A rounding step can reach 256 in a lane; keep it at full intensity instead of wrapping.
  uint64_t carry = q & 0x0100010001000100ull;
  q = (q | (carry - (carry >> 8))) & kLanes;
  return uint32_t(q & 0x00FF00FFu) | uint32_t((q >> 24) & 0xFF00FF00u);
}
inline uint32_t AlphaOf(Px q) { return uint32_t(q >> 48); }
inline Px Div255(Px x) {
  x += 0x0080008000800080ull;
  return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}
inline Px Factors(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return Px(b) | Px(r) << 16 | Px(g) << 32 | Px(a) << 48; }
inline Px Scale(Px q, Px f) {
  Px p = 0;
  for (int shift = 0; shift < 64; shift += 16) p |= (((q >> shift) & 0xFFFF) * ((f >> shift) & 0xFFFF)) << shift;
  return Div255(p);
}
inline Px ScaleAll(Px q, uint32_t f) { return Div255(q * f); }
inline Px Lerp(Px a, Px b, uint32_t f) { return ((a * (256 - f) + b * f) >> 8) & kLanes; }
// Down each column first, then across, as the SSE2 path does: each step drops its own fraction of
// a level, so the other order would round otherwise.
inline Px Bilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx, uint32_t fy) {
  return Lerp(Lerp(Load(p00), Load(p10), fy), Lerp(Load(p01), Load(p11), fy), fx);
}
inline Px BilinearPairs(uint64_t top, uint64_t bottom, uint32_t fx, uint32_t fy) {
  return Bilinear(uint32_t(top), uint32_t(top >> 32), uint32_t(bottom), uint32_t(bottom >> 32), fx, fy);
}
inline uint32_t OverMix(uint32_t d, Px s, uint32_t sa) { return Store(s + ScaleAll(Load(d), 255 - sa)); }
#endif

// Premultiplied source over the destination.
inline void Over(uint32_t& d, Px s) {
  uint32_t sa = AlphaOf(s);
  if (sa == 0) return;
  d = sa >= 255 ? Store(s) : OverMix(d, s, sa);
}

enum class ModKind { None, Alpha, Full };

// The tint and opacity as premultiplied factors.
struct Modulation {
  ModKind kind = ModKind::None;
  uint32_t r = 255, g = 255, b = 255, a = 255;
  Px factors;
  explicit Modulation(Rgba8 c) {
    a = c.a;
    r = (uint32_t(c.r) * c.a + 127) / 255;
    g = (uint32_t(c.g) * c.a + 127) / 255;
    b = (uint32_t(c.b) * c.a + 127) / 255;
    factors = Factors(r, g, b, a);
    if (c.r == 255 && c.g == 255 && c.b == 255) kind = c.a == 255 ? ModKind::None : ModKind::Alpha;
    else kind = ModKind::Full;
  }
  // The tint alone as a premultiplied pixel, for solid fills.
  uint32_t Solid() const { return (a << 24) | (r << 16) | (g << 8) | b; }
};

template <ModKind kMod>
inline Px Modulate(Px s, const Modulation& m) {
  if constexpr (kMod == ModKind::None) return s;
  else if constexpr (kMod == ModKind::Alpha) return ScaleAll(s, m.a);
  else return Scale(s, m.factors);
}

// The picture and the texels a quad may read. Spans walk texel positions in 16.16 fixed
// point, shifted by half a texel so the integer part is the upper-left texel of the square
// that is filtered.
struct SpanSampler {
  const SoftImage* img;
  int sx0, sy0, sx1m, sy1m;  // last texel column and row inside the source rectangle
};

// Writes one filtered sample, or skips it when the four texels are all clear.
template <ModKind kMod, bool kStore>
inline void PutSample(uint32_t& dst, uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx, uint32_t fy,
                      const Modulation& mod) {
  Px s;
  if (p00 == p01 && p10 == p11 && p00 == p10) {
    // Flat areas of a picture need no filtering.
    if (p00 == 0) return;
    if constexpr (kMod == ModKind::None) {
      uint32_t a = p00 >> 24;
      dst = kStore || a == 255 ? p00 : OverMix(dst, Load(p00), a);
      return;
    }
    s = Load(p00);
  } else {
    s = Bilinear(p00, p01, p10, p11, fx, fy);
  }
  s = Modulate<kMod>(s, mod);
  if constexpr (kStore) dst = Store(s);
  else Over(dst, s);
}

// As PutSample, for texel pairs that lie side by side in memory.
template <ModKind kMod, bool kStore>
inline void PutPairSample(uint32_t& dst, const uint32_t* r0, const uint32_t* r1, uint32_t fx, uint32_t fy,
                          const Modulation& mod) {
  uint64_t top, bottom;
  std::memcpy(&top, r0, 8);
  std::memcpy(&bottom, r1, 8);
  Px s;
  if (top == bottom && uint32_t(top) == uint32_t(top >> 32)) {
    uint32_t p = uint32_t(top);
    if (p == 0) return;
    if constexpr (kMod == ModKind::None) {
      uint32_t a = p >> 24;
      dst = kStore || a == 255 ? p : OverMix(dst, Load(p), a);
      return;
    }
    s = Load(p);
  } else {
    s = BilinearPairs(top, bottom, fx, fy);
  }
  s = Modulate<kMod>(s, mod);
  if constexpr (kStore) dst = Store(s);
  else Over(dst, s);
}

// The pixels [a, b) of a span whose samples need no clamping: f(i) = f0 + i * d stays within
// [lo, hi) there. Works on the fixed-point values, so it agrees with the loop exactly.
void Unclamped(int64_t f0, int64_t d, int64_t lo, int64_t hi, int n, int& a, int& b) {
  auto inside = [&](int i) {
    int64_t f = f0 + int64_t(i) * d;
    return f >= lo && f < hi;
  };
  if (d == 0) {
    if (!inside(0)) a = b = 0;
    return;
  }
  double ta = (double(d > 0 ? lo : hi) - double(f0)) / double(d), tb = (double(d > 0 ? hi : lo) - double(f0)) / double(d);
  int ia = int(std::clamp(std::ceil(ta), 0.0, double(n))), ib = int(std::clamp(std::ceil(tb), 0.0, double(n)));
  // The division is only a guess near the ends; settle them on the exact test.
  while (ia > 0 && inside(ia - 1)) --ia;
  while (ia < ib && !inside(ia)) ++ia;
  while (ib < n && inside(ib)) ++ib;
  while (ib > ia && !inside(ib - 1)) --ib;
  a = std::max(a, ia);
  b = std::min(b, ib);
  if (b < a) b = a;
}

template <ModKind kMod, bool kStore>
void BilinearSpan(uint32_t* dst, int n, const SpanSampler& sp, int64_t uf, int64_t vf, int64_t du, int64_t dv,
                  const Modulation& mod) {
  const int64_t umin = int64_t(sp.sx0) << 16, umax = int64_t(sp.sx1m) << 16;
  const int64_t vmin = int64_t(sp.sy0) << 16, vmax = int64_t(sp.sy1m) << 16;
  const uint32_t* px = sp.img->px.data();
  const size_t w = size_t(sp.img->w);
  auto clamped = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      int64_t cu = std::clamp(uf + i * du, umin, umax), cv = std::clamp(vf + i * dv, vmin, vmax);
      int ix = int(cu >> 16), iy = int(cv >> 16);
      int ix1 = ix + (ix < sp.sx1m), iy1 = iy + (iy < sp.sy1m);
      const uint32_t* r0 = px + size_t(iy) * w;
      const uint32_t* r1 = px + size_t(iy1) * w;
      PutSample<kMod, kStore>(dst[i], r0[ix], r0[ix1], r1[ix], r1[ix1], uint32_t(cu >> 8) & 255, uint32_t(cv >> 8) & 255, mod);
    }
  };
  // Inside, the right and lower neighbours always exist: no clamping, pairs read together.
  int a = 0, b = n;
  Unclamped(uf, du, umin, umax, n, a, b);
  Unclamped(vf, dv, vmin, vmax, n, a, b);
  clamped(0, a);
  int64_t u = uf + a * du, v = vf + a * dv;
  for (int i = a; i < b; ++i, u += du, v += dv) {
    const uint32_t* r0 = px + size_t(v >> 16) * w + size_t(u >> 16);
    const uint32_t* r1 = r0 + w;
    PutPairSample<kMod, kStore>(dst[i], r0, r1, uint32_t(u >> 8) & 255, uint32_t(v >> 8) & 255, mod);
  }
  clamped(b, n);
}

// One texel per pixel (an unscaled, unturned copy, maybe mirrored).
template <ModKind kMod, bool kStore>
void ExactSpan(uint32_t* dst, int n, const uint32_t* row, int ix, int step, int lo, int hi, const Modulation& mod) {
  if constexpr (kStore && kMod == ModKind::None) {
    if (step == 1 && ix >= lo && ix + n - 1 <= hi) {
      std::memcpy(dst, row + ix, size_t(n) * 4);
      return;
    }
  }
  for (int i = 0; i < n; ++i, ix += step) {
    uint32_t p = row[std::clamp(ix, lo, hi)];
    if constexpr (kMod == ModKind::None) {
      if (kStore || (p >> 24) == 255) dst[i] = p;
      else if (p >> 24) dst[i] = OverMix(dst[i], Load(p), p >> 24);
      continue;
    }
    if (p == 0) continue;
    Over(dst[i], Modulate<kMod>(Load(p), mod));
  }
}

void SolidSpan(uint32_t* dst, int n, uint32_t premultiplied) {
  uint32_t a = premultiplied >> 24;
  if (a == 255) {
    std::fill(dst, dst + n, premultiplied);
    return;
  }
  if (a == 0) return;
  Px s = Load(premultiplied);
  for (int i = 0; i < n; ++i) dst[i] = OverMix(dst[i], s, a);
}

// Narrows [lo, hi) to the pixel-centre positions x where 0 <= a x + b < 1.
bool Narrow(double a, double b, double& lo, double& hi) {
  if (std::fabs(a) < 1e-12) return b >= 0 && b < 1;
  double p0 = -b / a, p1 = (1 - b) / a;
  if (p0 > p1) std::swap(p0, p1);
  lo = std::max(lo, p0);
  hi = std::min(hi, p1);
  return lo < hi;
}

inline bool NearInt(double x, double tol) { return std::fabs(x - std::round(x)) < tol; }

// Far-off coordinates (a huge scale) become whole pixels without overflowing.
inline int ToPixel(double x, bool up) {
  x = std::clamp(up ? std::ceil(x) : std::floor(x), -double(1 << 24), double(1 << 24));
  return int(x);
}

struct QuadSetup {
  // Pixel centre (px, py) to quad coordinates s, t and texel coordinates u, v.
  double s_x, s_y, s_0, t_x, t_y, t_0;
  double u_x, u_y, u_0, v_x, v_y, v_0;
};

template <ModKind kMod, bool kStore>
void DrawRows(const PixelTarget& target, PixelRect area, const TexQuad& q, const QuadSetup& k, const Modulation& mod) {
  const SoftImage* img = q.image;
  // An unscaled, unturned copy whose pixel centres land on texel centres needs no filtering.
  bool exact = img && std::fabs(std::fabs(k.u_x) - 1) < 1e-5 && std::fabs(std::fabs(k.v_y) - 1) < 1e-5 &&
               std::fabs(k.u_y) < 1e-6 && std::fabs(k.v_x) < 1e-6 && NearInt(k.u_x * 0.5 + k.u_0 - 0.5, 1e-3) &&
               NearInt(k.v_y * 0.5 + k.v_0 - 0.5, 1e-3);
  const uint32_t solid = mod.Solid();
  SpanSampler sp{img, q.src.x0, q.src.y0, q.src.x1 - 1, q.src.y1 - 1};
  for (int y = area.y0; y < area.y1; ++y) {
    double py = y + 0.5;
    double lo = area.x0, hi = area.x1;  // pixel centres x + 0.5 within the area
    if (!Narrow(k.s_x, k.s_y * py + k.s_0, lo, hi) || !Narrow(k.t_x, k.t_y * py + k.t_0, lo, hi)) continue;
    int i0 = std::max(area.x0, int(std::ceil(lo - 0.5)));
    int i1 = std::min(area.x1, int(std::ceil(hi - 0.5)));
    if (i1 <= i0) continue;
    uint32_t* dst = target.Row(y) + i0;
    int n = i1 - i0;
    if (!img) {
      SolidSpan(dst, n, solid);
      continue;
    }
    double cx = i0 + 0.5;
    double u = k.u_x * cx + k.u_y * py + k.u_0, v = k.v_x * cx + k.v_y * py + k.v_0;
    if (exact) {
      int iy = std::clamp(int(std::floor(v)), sp.sy0, sp.sy1m);
      const uint32_t* row = img->px.data() + size_t(iy) * size_t(img->w);
      ExactSpan<kMod, kStore>(dst, n, row, int(std::floor(u)), k.u_x > 0 ? 1 : -1, sp.sx0, sp.sx1m, mod);
    } else {
      // Stepped in fixed point from where the quad's row begins, not from where the clip starts
      // it, so that a part of the frame drawn again samples exactly as the whole frame did.
      auto fixed = [](double x) { return int64_t(std::llround(x * 65536.0)); };
      double row_lo = -1e30, row_hi = 1e30;
      Narrow(k.s_x, k.s_y * py + k.s_0, row_lo, row_hi);
      Narrow(k.t_x, k.t_y * py + k.t_0, row_lo, row_hi);
      int start = std::min(i0, ToPixel(row_lo - 0.5, true));
      double sx = start + 0.5;
      int64_t du = fixed(k.u_x), dv = fixed(k.v_x);
      int64_t uf = fixed(k.u_x * sx + k.u_y * py + k.u_0 - 0.5) + int64_t(i0 - start) * du;
      int64_t vf = fixed(k.v_x * sx + k.v_y * py + k.v_0 - 0.5) + int64_t(i0 - start) * dv;
      BilinearSpan<kMod, kStore>(dst, n, sp, uf, vf, du, dv, mod);
    }
  }
}

}  // namespace

SoftImage::SoftImage() {
  static std::atomic<uint64_t> next{1};
  id = next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<SoftImage> SoftImage::FromStraightArgb(int w, int h, const uint32_t* argb) {
  if (w <= 0 || h <= 0 || !argb) return nullptr;
  SoftImageBuilder builder(w, h, w, h);
  for (int y = 0; y < h; ++y) builder.AddRow(argb + size_t(y) * size_t(w));
  return builder.Finish();
}

std::shared_ptr<SoftImage> SoftImage::FromSurface(SDL_Surface* surface, int w, int h) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
  if (w <= 0 || h <= 0) w = surface->w, h = surface->h;
  w = std::min(w, surface->w), h = std::min(h, surface->h);
  SoftImageBuilder builder(surface->w, surface->h, w, h);
  std::vector<uint32_t> row(size_t(surface->w));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return nullptr;
  bool ok = true;
  for (int y = 0; y < surface->h && ok; ++y) {
    const void* from = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
    ok = SDL_ConvertPixels(surface->w, 1, surface->format->format, from, surface->pitch, SDL_PIXELFORMAT_ARGB8888,
                           row.data(), surface->w * 4) == 0;
    if (ok) builder.AddRow(row.data());
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return ok ? builder.Finish() : nullptr;
}

namespace {

// The four channels of a pixel as floats (B, G, R, A), summed and scaled together: one SSE
// register where the processor has it, four floats elsewhere. Lane by lane the arithmetic is the
// same (a multiplication, then an addition), so both make the same pixels.
#if defined(__SSE2__)
using Sum4 = __m128;
inline Sum4 Zero4() { return _mm_setzero_ps(); }
inline Sum4 Load4(const float* f) { return _mm_loadu_ps(f); }
inline void Store4(float* f, Sum4 v) { _mm_storeu_ps(f, v); }
inline Sum4 Channels4(uint32_t p) {
  const __m128i z = _mm_setzero_si128();
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), z), z));
}
inline Sum4 AddScaled(Sum4 sum, Sum4 c, float f) { return _mm_add_ps(sum, _mm_mul_ps(c, _mm_set1_ps(f))); }
// The pixel whose area summed to `sum`: each channel rounded to the nearest level, and (rounding
// apart, a colour never passes its opacity) no colour above its alpha.
inline uint32_t Average(Sum4 sum, float area) {
  Sum4 v = _mm_add_ps(_mm_div_ps(sum, _mm_set1_ps(area)), _mm_set1_ps(0.5f));
  __m128i c = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.f)));
  c = _mm_min_epi16(c, _mm_shuffle_epi32(c, _MM_SHUFFLE(3, 3, 3, 3)));  // lanes of 0..255
  c = _mm_packs_epi32(c, c);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(c, c)));
}
#else
struct Sum4 {
  float v[4];
};
inline Sum4 Zero4() { return {}; }
inline Sum4 Load4(const float* f) { return {{f[0], f[1], f[2], f[3]}}; }
inline void Store4(float* f, Sum4 s) { std::memcpy(f, s.v, sizeof s.v); }
inline Sum4 Channels4(uint32_t p) { return {{float(p & 255), float((p >> 8) & 255), float((p >> 16) & 255), float(p >> 24)}}; }
inline Sum4 AddScaled(Sum4 sum, Sum4 c, float f) {
  for (int k = 0; k < 4; ++k) sum.v[k] += c.v[k] * f;
  return sum;
}
inline uint32_t Average(Sum4 sum, float area) {
  auto channel = [&](int k) { return uint32_t(std::clamp(sum.v[k] / area + 0.5f, 0.f, 255.f)); };
  uint32_t a = channel(3);
  return a << 24 | std::min(a, channel(2)) << 16 | std::min(a, channel(1)) << 8 | std::min(a, channel(0));
}
#endif

// The first pixel from x on that is not clear (n when there is none), passing over clear
// stretches sixteen pixels at a time where the processor can.
inline int SkipClear(const uint32_t* argb, int x, int n) {
  if (x >= n || (argb[x] >> 24) != 0) return x;
#if defined(__SSE2__)
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u)), z = _mm_setzero_si128();
  auto at = [argb](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(argb + i)); };
  while (x + 16 <= n) {
    __m128i any = _mm_or_si128(_mm_or_si128(at(x), at(x + 4)), _mm_or_si128(at(x + 8), at(x + 12)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, alpha), z)) != 0xFFFF) break;
    x += 16;
  }
#endif
  while (x < n && (argb[x] >> 24) == 0) ++x;
  return x;
}

// Straight-alpha pixels premultiplied, at their own size; false when any is not opaque.
bool PremultiplyRow(const uint32_t* argb, int n, uint32_t* out) {
  bool opaque = true;
  int x = 0;
#if defined(__SSE2__)
  // Four at a time where they are all opaque or all clear, as most of a cut-out picture is.
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u)), z = _mm_setzero_si128();
  for (; x + 4 <= n; x += 4) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(argb + x));
    __m128i a = _mm_and_si128(p, alpha);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), p);
      continue;
    }
    opaque = false;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, z)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), z);
      continue;
    }
    for (int k = 0; k < 4; ++k) out[x + k] = Premultiply(argb[x + k]);
  }
#endif
  for (; x < n; ++x) {
    if ((argb[x] >> 24) != 255) opaque = false;
    out[x] = Premultiply(argb[x]);
  }
  return opaque;
}

}  // namespace

SoftImageBuilder::SoftImageBuilder(int sw, int sh, int w, int h)
    : sw_(std::max(1, sw)), sh_(std::max(1, sh)), w_(std::clamp(w, 1, sw_)), h_(std::clamp(h, 1, sh_)) {
  image_ = std::make_shared<SoftImage>();
  image_->w = w_;
  image_->h = h_;
  image_->px.resize(size_t(w_) * size_t(h_));
  reduced_ = w_ != sw_ || h_ != sh_;
  if (!reduced_) return;
  // Source column x covers [x, x + 1); target column i covers [i * step, (i + 1) * step).
  double step = double(sw_) / w_;
  column_.resize(size_t(sw_));
  column_share_.resize(size_t(sw_));
  column_rest_.resize(size_t(sw_));
  for (int x = 0; x < sw_; ++x) {
    int i = std::min(w_ - 1, int(x / step));
    double edge = (i + 1) * step;
    float share = float(std::clamp(edge - x, 0.0, 1.0));
    column_[size_t(x)] = i;
    column_share_[size_t(x)] = share;
    column_rest_[size_t(x)] = 1 - share;
  }
  line_.resize(size_t(w_) * 4 + 4);  // room for one column more, where the last one's rest goes
  sums_.assign(size_t(w_) * 4, 0.f);
  next_sums_.assign(size_t(w_) * 4, 0.f);
  sums_lo_ = next_lo_ = w_;
}

void SoftImageBuilder::AddRow(const uint32_t* argb) {
  if (row_ >= sh_) return;
  if (!reduced_) {
    if (!PremultiplyRow(argb, w_, image_->px.data() + size_t(row_) * size_t(w_))) image_->opaque = false;
    ++row_;
    return;
  }
  // Across: the row's premultiplied channels summed into target columns, from the left. The
  // column being summed is held in `sum`, and what its pixels leave to the next one in `rest`;
  // a column is written out when the row moves past it, so only the columns from the first
  // pixel that is not clear to the last are written (lo..hi), and nothing else is read.
  int lo = 0, hi = -1, at = -1;
  Sum4 sum = Zero4(), rest = Zero4();
  for (int x = 0; x < sw_; ++x) {
    x = SkipClear(argb, x, sw_);  // clear pixels add nothing (the clear parts of a cut-out picture)
    if (x == sw_) break;
    uint32_t p = argb[x];
    int i = column_[size_t(x)];
    if (i != at) {
      if (at < 0) {
        lo = i;
        sum = Zero4();
      } else {
        Store4(&line_[size_t(at) * 4], sum);
        if (i == at + 1) {
          sum = rest;
        } else {
          Store4(&line_[size_t(at + 1) * 4], rest);
          std::fill(line_.begin() + ptrdiff_t(at + 2) * 4, line_.begin() + ptrdiff_t(i) * 4, 0.f);
          sum = Zero4();
        }
      }
      rest = Zero4();
      at = i;
    }
    Sum4 c = Channels4(Premultiply(p));
    sum = AddScaled(sum, c, column_share_[size_t(x)]);
    rest = AddScaled(rest, c, column_rest_[size_t(x)]);
  }
  if (at >= 0) {
    Store4(&line_[size_t(at) * 4], sum);
    Store4(&line_[size_t(at + 1) * 4], rest);
    hi = std::min(at + 1, w_ - 1);
  }
  // Down: the row falls in target row y, and maybe partly in the next one.
  double step = double(sh_) / h_;
  int y = std::min(h_ - 1, int(row_ / step));
  double edge = (y + 1) * step;
  float share = float(std::clamp(edge - row_, 0.0, 1.0));
  float share_rest = 1 - share;
  if (lo <= hi) {
    for (int i = lo; i <= hi; ++i) {
      float* s = &sums_[size_t(i) * 4];
      Store4(s, AddScaled(Load4(s), Load4(&line_[size_t(i) * 4]), share));
    }
    sums_lo_ = std::min(sums_lo_, lo), sums_hi_ = std::max(sums_hi_, hi);
    if (share_rest != 0) {
      for (int i = lo; i <= hi; ++i) {
        float* s = &next_sums_[size_t(i) * 4];
        Store4(s, AddScaled(Load4(s), Load4(&line_[size_t(i) * 4]), share_rest));
      }
      next_lo_ = std::min(next_lo_, lo), next_hi_ = std::max(next_hi_, hi);
    }
  }
  ++row_;
  if (row_ >= edge - 1e-9 || row_ == sh_) {
    EmitRow(y);
    if (sums_lo_ <= sums_hi_)
      std::fill(sums_.begin() + ptrdiff_t(sums_lo_) * 4, sums_.begin() + ptrdiff_t(sums_hi_ + 1) * 4, 0.f);
    std::swap(sums_, next_sums_);
    sums_lo_ = next_lo_, sums_hi_ = next_hi_;
    next_lo_ = w_, next_hi_ = -1;
  }
}

void SoftImageBuilder::EmitRow(int y) {
  float area = float((double(sw_) / w_) * (double(sh_) / h_));
  uint32_t* out = image_->px.data() + size_t(y) * size_t(w_);
  int lo = std::max(0, sums_lo_), hi = std::min(w_ - 1, sums_hi_);
  if (lo > hi) lo = w_, hi = w_ - 1;
  // Outside the columns summed into, every pixel is clear.
  std::fill(out, out + lo, 0u);
  std::fill(out + hi + 1, out + w_, 0u);
  if (lo > 0 || hi < w_ - 1) image_->opaque = false;
  uint32_t all = 0xFF000000u;
  for (int x = lo; x <= hi; ++x) {
    uint32_t p = Average(Load4(&sums_[size_t(x) * 4]), area);
    all &= p;
    out[x] = p;
  }
  if ((all >> 24) != 255) image_->opaque = false;
}

std::shared_ptr<SoftImage> SoftImageBuilder::Finish() {
  if (row_ < sh_ || !image_) return nullptr;
  return std::move(image_);
}

namespace {

// Whether a quad draws anything at all: visible, reading inside its picture, with texel
// positions that fit the 16.16 stepping, and with a finite shape of some area.
bool Drawable(const TexQuad& q) {
  if (q.tint.a == 0) return false;
  if (q.image && (q.src.Empty() || q.src.x0 < 0 || q.src.y0 < 0 || q.src.x1 > q.image->w || q.src.y1 > q.image->h)) return false;
  for (float c : {q.u0, q.v0, q.u1, q.v1})
    if (!(std::fabs(c) < float(1 << 20))) return false;
  double det = double(q.axis_s.x) * q.axis_t.y - double(q.axis_s.y) * q.axis_t.x;
  return std::isfinite(det) && std::fabs(det) >= 1e-9 && std::isfinite(q.origin.x) && std::isfinite(q.origin.y);
}

}  // namespace

namespace {
#if defined(ZN_HAVE_PIXMAN)
std::atomic<bool> use_pixman{true};
#else
std::atomic<bool> use_pixman{false};
#endif
}  // namespace

bool PixmanSpans() { return use_pixman; }

void SetPixmanSpans(bool on) {
#if defined(ZN_HAVE_PIXMAN)
  use_pixman = on;
#else
  (void)on;
#endif
}

#if defined(ZN_HAVE_PIXMAN)
namespace {

// Pixman's spans are several times faster than ours wherever a drawing is unturned and
// untinted (measured in bench/blit_bench.cpp): plain copies, scaled copies, faded copies and
// solid fills. Turned drawings and colour tints stay ours: pixman's turned path is slower than
// ours, and its component alpha is not a tint.
bool DrawWithPixman(const PixelTarget& target, PixelRect clip, const TexQuad& q) {
  if (q.axis_s.y != 0 || q.axis_t.x != 0) return false;
  if (q.image && (q.tint.r != 255 || q.tint.g != 255 || q.tint.b != 255)) return false;
  // The pixels whose centres lie inside the rectangle.
  float xa = std::min(q.origin.x, q.origin.x + q.axis_s.x), xb = std::max(q.origin.x, q.origin.x + q.axis_s.x);
  float ya = std::min(q.origin.y, q.origin.y + q.axis_t.y), yb = std::max(q.origin.y, q.origin.y + q.axis_t.y);
  PixelRect area = PixelRect{ToPixel(xa - 0.5, true), ToPixel(ya - 0.5, true), ToPixel(xb - 0.5, true), ToPixel(yb - 0.5, true)}
                       .Intersect(clip)
                       .Intersect(target.Bounds());
  if (area.Empty()) return true;
  const int w = area.x1 - area.x0, h = area.y1 - area.y0;
  const int dx = area.x0, dy = area.y0 - target.y0;  // in the band's own rows
  const Modulation mod(q.tint);
  if (!q.image) {
    uint32_t solid = mod.Solid();
    if ((solid >> 24) == 255) {
      pixman_fill(target.px, target.pitch, 32, dx, dy, w, h, solid);
      return true;
    }
  }
  pixman_image_t* dst = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, target.w, target.h, target.px, target.pitch * 4);
  if (!dst) return false;
  pixman_image_t* src = nullptr;
  pixman_image_t* mask = nullptr;
  pixman_op_t op = PIXMAN_OP_OVER;
  int sx = 0, sy = 0;
  if (!q.image) {
    uint32_t solid = mod.Solid();
    pixman_color_t c{uint16_t(((solid >> 16) & 255) * 257), uint16_t(((solid >> 8) & 255) * 257), uint16_t((solid & 255) * 257),
                     uint16_t((solid >> 24) * 257)};
    src = pixman_image_create_solid_fill(&c);
  } else {
    const SoftImage& img = *q.image;
    const PixelRect& r = q.src;
    src = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, r.x1 - r.x0, r.y1 - r.y0,
                                            const_cast<uint32_t*>(img.px.data()) + size_t(r.y0) * size_t(img.w) + size_t(r.x0),
                                            img.w * 4);
    // Texel coordinates of a frame pixel's centre, as our own spans compute them. The source is
    // addressed in the frame's coordinates, not the band's, so that every band samples alike.
    double ux = (double(q.u1) - q.u0) / q.axis_s.x, vy = (double(q.v1) - q.v0) / q.axis_t.y;
    double u0 = q.u0 - ux * q.origin.x - r.x0, v0 = q.v0 - vy * q.origin.y - r.y0;
    bool exact = std::fabs(ux - 1) < 1e-5 && std::fabs(vy - 1) < 1e-5 && NearInt(u0, 1e-3) && NearInt(v0, 1e-3);
    if (exact) {
      sx = int(std::lround(u0)) + area.x0;
      sy = int(std::lround(v0)) + area.y0;
    } else {
      pixman_transform_t m;
      pixman_transform_init_identity(&m);
      m.matrix[0][0] = pixman_double_to_fixed(ux);
      m.matrix[0][2] = pixman_double_to_fixed(u0);
      m.matrix[1][1] = pixman_double_to_fixed(vy);
      m.matrix[1][2] = pixman_double_to_fixed(v0);
      pixman_image_set_transform(src, &m);
      bool one_to_one = std::fabs(std::fabs(ux) - 1) < 1e-5 && std::fabs(std::fabs(vy) - 1) < 1e-5;
      pixman_image_set_filter(src, one_to_one ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
      pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);  // samples stay inside the rectangle read
      sx = area.x0, sy = area.y0;
    }
    if (q.tint.a != 255) {
      pixman_color_t alpha{0, 0, 0, uint16_t(q.tint.a * 257)};
      mask = pixman_image_create_solid_fill(&alpha);
    } else if (img.opaque) {
      op = PIXMAN_OP_SRC;
    }
  }
  if (src) pixman_image_composite32(op, src, mask, dst, sx, sy, 0, 0, dx, dy, w, h);
  if (mask) pixman_image_unref(mask);
  if (src) pixman_image_unref(src);
  pixman_image_unref(dst);
  return src != nullptr;
}

}  // namespace
#endif

void DrawTexQuad(const PixelTarget& target, PixelRect clip, const TexQuad& q) {
  if (!Drawable(q)) return;
#if defined(ZN_HAVE_PIXMAN)
  if (use_pixman.load(std::memory_order_relaxed) && DrawWithPixman(target, clip, q)) return;
#endif
  double sx = q.axis_s.x, sy = q.axis_s.y, tx = q.axis_t.x, ty = q.axis_t.y;
  double det = sx * ty - sy * tx;
  QuadSetup k{};
  k.s_x = ty / det;
  k.s_y = -tx / det;
  k.s_0 = -(k.s_x * q.origin.x + k.s_y * q.origin.y);
  k.t_x = -sy / det;
  k.t_y = sx / det;
  k.t_0 = -(k.t_x * q.origin.x + k.t_y * q.origin.y);
  double du = double(q.u1) - q.u0, dv = double(q.v1) - q.v0;
  k.u_x = k.s_x * du, k.u_y = k.s_y * du, k.u_0 = q.u0 + k.s_0 * du;
  k.v_x = k.t_x * dv, k.v_y = k.t_y * dv, k.v_0 = q.v0 + k.t_0 * dv;

  double xs[4] = {q.origin.x, q.origin.x + sx, q.origin.x + tx, q.origin.x + sx + tx};
  double ys[4] = {q.origin.y, q.origin.y + sy, q.origin.y + ty, q.origin.y + sy + ty};
  auto [xmin, xmax] = std::minmax_element(xs, xs + 4);
  auto [ymin, ymax] = std::minmax_element(ys, ys + 4);
  PixelRect box{ToPixel(*xmin, false), ToPixel(*ymin, false), ToPixel(*xmax, true), ToPixel(*ymax, true)};
  PixelRect area = box.Intersect(clip).Intersect(target.Bounds());
  if (area.Empty()) return;

  Modulation mod(q.tint);
  bool store = q.image && q.image->opaque && mod.kind == ModKind::None;
  switch (mod.kind) {
    case ModKind::None:
      if (store) DrawRows<ModKind::None, true>(target, area, q, k, mod);
      else DrawRows<ModKind::None, false>(target, area, q, k, mod);
      break;
    case ModKind::Alpha:
      DrawRows<ModKind::Alpha, false>(target, area, q, k, mod);
      break;
    case ModKind::Full:
      DrawRows<ModKind::Full, false>(target, area, q, k, mod);
      break;
  }
}

void FillRoundedRect(const PixelTarget& target, PixelRect clip, Rect rc, float radius, Rgba8 c) {
  if (c.a == 0 || !(rc.width > 0) || !(rc.height > 0) || !std::isfinite(rc.x + rc.y + rc.width + rc.height)) return;
  radius = std::clamp(radius, 0.f, std::min(rc.width, rc.height) * 0.5f);
  PixelRect area = PixelRect{ToPixel(rc.x, false), ToPixel(rc.y, false), ToPixel(rc.xMax(), true), ToPixel(rc.yMax(), true)}
                       .Intersect(clip)
                       .Intersect(target.Bounds());
  if (area.Empty()) return;
  const uint32_t s = Modulation(c).Solid();
  for (int y = area.y0; y < area.y1; ++y) {
    double py = y + 0.5;
    if (py < rc.y || py >= rc.yMax()) continue;
    double dy = 0;
    if (py < rc.y + radius) dy = rc.y + radius - py;
    else if (py > rc.yMax() - radius) dy = py - (rc.yMax() - radius);
    double inset = radius - std::sqrt(std::max(0.0, double(radius) * radius - dy * dy));
    double lo = rc.x + inset, hi = rc.xMax() - inset;
    int i0 = std::max(area.x0, int(std::ceil(lo - 0.5)));
    int i1 = std::min(area.x1, int(std::ceil(hi - 0.5)));
    if (i1 > i0) SolidSpan(target.Row(y) + i0, i1 - i0, s);
  }
}

// The fade of the rays: full opacity `alpha` out to `inner` from the centre, then falling
// evenly to nothing at `radius`.
struct RayFade {
  float radius, slope, alpha;  // opacity = clamp((radius - r) * slope, 0, alpha)
};

// One row of one ray: n pixels from the one whose centre is `px` from the centre of the rays
// along the row, the row `py2` away squared. A pixel's opacity is the fade at its distance times
// the part of it inside both edges, where d0 = a0 + b0 x and d1 = a1 + b1 x are the signed
// distances to them.
struct RayRow {
  float px, py2;
  float a0, b0, a1, b1;
};

uint32_t RayAlpha(const RayRow& r, const RayFade& f, float x) {
  float cover = std::clamp(r.a0 + r.b0 * x + 0.5f, 0.f, 1.f) * std::clamp(r.a1 + r.b1 * x + 0.5f, 0.f, 1.f);
  float fade = std::clamp((f.radius - std::sqrt(x * x + r.py2)) * f.slope, 0.f, f.alpha);
  return uint32_t(fade * cover + 0.5f);
}

#if defined(__SSE2__)
// Four pixels blended with the colour (twice, in `colours`) at the opacities of `alpha`, one to a
// 32-bit lane: the arithmetic of OverMix lane by lane.
inline void BlendFour(uint32_t* dst, __m128i alpha, __m128i colours) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  // Each pixel's opacity in the four lanes of its channels: a0 a0 a0 a0 a1 a1 a1 a1, and so on.
  __m128i pairs = _mm_packs_epi32(alpha, alpha);
  pairs = _mm_unpacklo_epi16(pairs, pairs);
  const __m128i al = _mm_unpacklo_epi32(pairs, pairs), ah = _mm_unpackhi_epi32(pairs, pairs);
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  const __m128i lo = _mm_add_epi16(Div255(_mm_mullo_epi16(colours, al)),
                                   Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, al))));
  const __m128i hi = _mm_add_epi16(Div255(_mm_mullo_epi16(colours, ah)),
                                   Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ah))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}
#endif

#if defined(ZN_RAYS_AVX2)
// Eight pixels at a time, with the same arithmetic lane by lane as the four of RaySpan (no fused
// multiply-adds, so both give the same pixels). Returns how many it drew: all n, or a multiple of
// eight that leaves fewer than eight.
__attribute__((target("avx2"))) inline __m256i Div255Avx2(__m256i v) {
  v = _mm256_add_epi16(v, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// Eight pixels blended with the colour (in both halves of each 128 bits) at the opacities of
// `alpha`, one to a 32-bit lane. As in BlendFour, within each half of the register: pixels
// 0 1 | 4 5 and 2 3 | 6 7.
__attribute__((target("avx2"))) inline void BlendEightAvx2(uint32_t* dst, __m256i alpha, __m256i colours) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  __m256i pairs = _mm256_packs_epi32(alpha, alpha);
  pairs = _mm256_unpacklo_epi16(pairs, pairs);
  const __m256i al = _mm256_unpacklo_epi32(pairs, pairs), ah = _mm256_unpackhi_epi32(pairs, pairs);
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
  const __m256i lo = _mm256_add_epi16(Div255Avx2(_mm256_mullo_epi16(colours, al)),
                                      Div255Avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, al))));
  const __m256i hi = _mm256_add_epi16(Div255Avx2(_mm256_mullo_epi16(colours, ah)),
                                      Div255Avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, ah))));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_packus_epi16(lo, hi));
}

__attribute__((target("avx2"))) int RaySpanAvx2(uint32_t* dst, int n, int room, const RayRow& r, const RayFade& f, uint64_t colour) {
  const __m256 py2 = _mm256_set1_ps(r.py2), eight = _mm256_set1_ps(8.f);
  const __m256 a0 = _mm256_set1_ps(r.a0 + 0.5f), b0 = _mm256_set1_ps(r.b0), a1 = _mm256_set1_ps(r.a1 + 0.5f), b1 = _mm256_set1_ps(r.b1);
  const __m256 radius = _mm256_set1_ps(f.radius), slope = _mm256_set1_ps(f.slope), most = _mm256_set1_ps(f.alpha);
  const __m256 zero_f = _mm256_setzero_ps(), one = _mm256_set1_ps(1.f), half = _mm256_set1_ps(0.5f);
  const __m256i colours = _mm256_set1_epi64x(int64_t(colour));
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const float x = r.px;
  __m256 xs = _mm256_setr_ps(x, x + 1.f, x + 2.f, x + 3.f, x + 4.f, x + 5.f, x + 6.f, x + 7.f);
  int i = 0;
  for (; i + 8 <= n || (i < n && i + 8 <= n + room); i += 8, xs = _mm256_add_ps(xs, eight)) {
    __m256 fade = _mm256_sub_ps(radius, _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(xs, xs), py2)));
    fade = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(fade, slope), zero_f), most);
    __m256 c0 = _mm256_min_ps(_mm256_max_ps(_mm256_add_ps(a0, _mm256_mul_ps(b0, xs)), zero_f), one);
    __m256 c1 = _mm256_min_ps(_mm256_max_ps(_mm256_add_ps(a1, _mm256_mul_ps(b1, xs)), zero_f), one);
    __m256i alpha = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(fade, _mm256_mul_ps(c0, c1)), half));
    if (i + 8 > n) alpha = _mm256_and_si256(alpha, _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes));
    if (_mm256_testz_si256(alpha, alpha)) continue;
    BlendEightAvx2(dst + i, alpha, colours);
  }
  return std::min(i, n);
}

// The opacities of a mask's row, eight at a time. Returns how many it blended (a multiple of
// eight that leaves fewer than eight).
__attribute__((target("avx2"))) int MaskSpanAvx2(uint32_t* dst, const uint8_t* mask, int n, uint64_t colour) {
  const __m256i colours = _mm256_set1_epi64x(int64_t(colour));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    int64_t eight;
    std::memcpy(&eight, mask + i, 8);
    if (eight != 0) BlendEightAvx2(dst + i, _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(eight)), colours);
  }
  return i;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// `room` pixels after the n may be read and written back as they are: the last few pixels of
// the span then go four at a time too.
void RaySpan(uint32_t* dst, int n, int room, const RayRow& r, const RayFade& f, Rgba8 c) {
  const Px colour = Load(0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
  int i = 0;
  float x = r.px;
#if defined(ZN_RAYS_AVX2)
  if (HasAvx2() && n >= 8) {
    i = RaySpanAvx2(dst, n, room, r, f, uint64_t(_mm_cvtsi128_si64(colour)));
    x += float(i);
  }
#endif
#if defined(__SSE2__)
  // Four pixels at a time, with the arithmetic of OverMix lane by lane.
  const __m128 py2 = _mm_set1_ps(r.py2), four = _mm_set1_ps(4.f);
  const __m128 a0 = _mm_set1_ps(r.a0 + 0.5f), b0 = _mm_set1_ps(r.b0), a1 = _mm_set1_ps(r.a1 + 0.5f), b1 = _mm_set1_ps(r.b1);
  const __m128 radius = _mm_set1_ps(f.radius), slope = _mm_set1_ps(f.slope), most = _mm_set1_ps(f.alpha);
  const __m128 zero_f = _mm_setzero_ps(), one = _mm_set1_ps(1.f), half = _mm_set1_ps(0.5f);
  const __m128i zero = _mm_setzero_si128();
  const __m128i colours = _mm_unpacklo_epi64(colour, colour);
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
  __m128 xs = _mm_setr_ps(x, x + 1.f, x + 2.f, x + 3.f);
  for (; i + 4 <= n || (i < n && i + 4 <= n + room); i += 4, xs = _mm_add_ps(xs, four), x += 4.f) {
    __m128 fade = _mm_sub_ps(radius, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(xs, xs), py2)));
    fade = _mm_min_ps(_mm_max_ps(_mm_mul_ps(fade, slope), zero_f), most);
    __m128 c0 = _mm_min_ps(_mm_max_ps(_mm_add_ps(a0, _mm_mul_ps(b0, xs)), zero_f), one);
    __m128 c1 = _mm_min_ps(_mm_max_ps(_mm_add_ps(a1, _mm_mul_ps(b1, xs)), zero_f), one);
    __m128i alpha = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(fade, _mm_mul_ps(c0, c1)), half));
    if (i + 4 > n) alpha = _mm_and_si128(alpha, _mm_cmplt_epi32(lanes, _mm_set1_epi32(n - i)));  // a pixel at 0 stays
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    BlendFour(dst + i, alpha, colours);
  }
  i = std::min(i, n);
#else
  (void)room;
#endif
  for (; i < n; ++i, x += 1.f) {
    uint32_t alpha = RayAlpha(r, f, x);
    if (alpha != 0) dst[i] = OverMix(dst[i], ScaleAll(colour, alpha), alpha);
  }
}

void FillRays(const PixelTarget& target, PixelRect clip, const Rays& rays, Rgba8 c) {
  const float radius = rays.radius;
  if (c.a == 0 || rays.count <= 0 || !(radius > 0.5f) || !std::isfinite(rays.centre.x + rays.centre.y + radius + rays.first + rays.step))
    return;
  const double cx = rays.centre.x, cy = rays.centre.y;
  PixelRect area = PixelRect{ToPixel(cx - radius, false), ToPixel(cy - radius, false), ToPixel(cx + radius, true), ToPixel(cy + radius, true)}
                       .Intersect(clip)
                       .Intersect(target.Bounds());
  if (area.Empty()) return;
  const double inner = std::clamp(double(rays.fade_from), 0.0, 0.999) * radius;
  const RayFade fade{radius, float(c.a / (radius - inner)), float(c.a)};
  // Each ray between two edges through the centre; a pixel's distance to an edge is linear along
  // a row, and its coverage the part of a pixel on the inner side.
  struct Wedge {
    double e0x, e0y, e1x, e1y;
    double inv0, inv1;  // 1 / b0 and 1 / b1 below (0 for an edge along the rows)
  };
  std::vector<Wedge> wedges;
  wedges.reserve(size_t(rays.count));
  double width = std::clamp(double(rays.share), 0.0, 1.0) * rays.step;
  for (int k = 0; k < rays.count; ++k) {
    double a0 = rays.first + double(k) * rays.step, a1 = a0 + width;
    if (a1 < a0) std::swap(a0, a1);
    if (a1 - a0 <= 0 || a1 - a0 >= M_PI) continue;  // nothing, or not a ray
    Wedge w{std::cos(a0), std::sin(a0), std::cos(a1), std::sin(a1), 0, 0};
    if (std::fabs(w.e0y) >= 1e-12) w.inv0 = -1 / w.e0y;
    if (std::fabs(w.e1y) >= 1e-12) w.inv1 = 1 / w.e1y;
    wedges.push_back(w);
  }
  for (int y = area.y0; y < area.y1; ++y) {
    double py = y + 0.5 - cy;
    if (std::fabs(py) >= radius) continue;
    double half = std::sqrt(double(radius) * radius - py * py);
    uint32_t* row = target.Row(y);
    for (const Wedge& w : wedges) {
      // d0 = cross(e0, p) and d1 = cross(p, e1), both at least -1/2 on a pixel the ray touches.
      double a0 = w.e0x * py, b0 = -w.e0y, a1 = -py * w.e1x, b1 = w.e1y;
      double lo = -half, hi = half;
      auto keep = [&](double a, double b, double inv) {
        if (inv == 0) return a > -0.5;
        double x = (-0.5 - a) * inv;
        if (b > 0) lo = std::max(lo, x);
        else hi = std::min(hi, x);
        return lo < hi;
      };
      if (!keep(a0, b0, w.inv0) || !keep(a1, b1, w.inv1)) continue;
      int i0 = std::max(area.x0, int(std::ceil(cx + lo - 0.5))), i1 = std::min(area.x1, int(std::ceil(cx + hi - 0.5)));
      if (i1 <= i0) continue;
      RayRow r{float(i0 + 0.5 - cx), float(py * py), float(a0), float(b0), float(a1), float(b1)};
      RaySpan(row + i0, i1 - i0, area.x1 - i1, r, fade, c);
    }
  }
}

std::shared_ptr<const RayMask> MakeRayMask(const SoftDraw& d) {
  auto mask = std::make_shared<RayMask>();
  mask->area = DrawBounds(d);
  const PixelRect& area = mask->area;
  if (area.Empty()) return mask;
  const int w = area.x1 - area.x0;
  mask->alpha.assign(size_t(w) * size_t(area.y1 - area.y0), 0);
  // White rays over clear pixels leave each channel at the rays' opacity there (x 255 / 255 is
  // exact). A band of rows at a time.
  constexpr int kRows = 32;
  std::vector<uint32_t> rows(size_t(area.x1) * kRows);
  const Rgba8 white{255, 255, 255, d.quad.tint.a};
  for (int y0 = area.y0; y0 < area.y1; y0 += kRows) {
    const int n = std::min(kRows, area.y1 - y0);
    std::fill(rows.begin(), rows.end(), 0u);
    const PixelTarget band{rows.data(), area.x1, n, area.x1, y0};
    FillRays(band, {area.x0, y0, area.x1, y0 + n}, d.rays, white);
    for (int y = y0; y < y0 + n; ++y) {
      const uint32_t* from = band.Row(y) + area.x0;
      uint8_t* to = mask->alpha.data() + size_t(y - area.y0) * size_t(w);
      for (int x = 0; x < w; ++x) to[x] = uint8_t(from[x]);
    }
  }
  return mask;
}

void FillRayMask(const PixelTarget& target, PixelRect band, const RayMask& mask, Rgba8 c) {
  const PixelRect area = band.Intersect(mask.area).Intersect(target.Bounds());
  if (area.Empty()) return;
  const Px colour = Load(0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
  const int w = mask.area.x1 - mask.area.x0, n = area.x1 - area.x0;
  for (int y = area.y0; y < area.y1; ++y) {
    const uint8_t* m = mask.alpha.data() + size_t(y - mask.area.y0) * size_t(w) + (area.x0 - mask.area.x0);
    uint32_t* dst = target.Row(y) + area.x0;
    int i = 0;
#if defined(ZN_RAYS_AVX2)
    if (HasAvx2()) i = MaskSpanAvx2(dst, m, n, uint64_t(_mm_cvtsi128_si64(colour)));
#endif
#if defined(__SSE2__)
    // The rest four at a time; the gaps between the rays are skipped.
    const __m128i colours = _mm_unpacklo_epi64(colour, colour), zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
      int32_t four;
      std::memcpy(&four, m + i, 4);
      if (four != 0) BlendFour(dst + i, _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero), colours);
    }
#endif
    for (; i < n; ++i)
      if (m[i]) dst[i] = OverMix(dst[i], ScaleAll(colour, m[i]), m[i]);
  }
}

namespace {

// True when the drawing paints every pixel of `area` with an opaque colour, so that nothing
// drawn there before it can show: an unturned quad of a solid colour or of an opaque picture,
// at full opacity, whose clip and edges hold the whole area.
bool PaintsOver(const SoftDraw& d, PixelRect area) {
  const TexQuad& q = d.quad;
  if (d.kind != SoftDraw::Kind::Quad || q.tint.a != 255 || (q.image && !q.image->opaque) || !Drawable(q)) return false;
  if (q.axis_s.y != 0 || q.axis_t.x != 0) return false;
  const PixelRect& c = d.clip;
  if (c.x0 > area.x0 || c.y0 > area.y0 || c.x1 < area.x1 || c.y1 < area.y1) return false;
  float x0 = std::min(q.origin.x, q.origin.x + q.axis_s.x), x1 = std::max(q.origin.x, q.origin.x + q.axis_s.x);
  float y0 = std::min(q.origin.y, q.origin.y + q.axis_t.y), y1 = std::max(q.origin.y, q.origin.y + q.axis_t.y);
  return x0 <= float(area.x0) && y0 <= float(area.y0) && x1 >= float(area.x1) && y1 >= float(area.y1);
}

}  // namespace

void ExecuteDraws(const PixelTarget& target, std::span<const SoftDraw> draws, PixelRect band) {
  band = band.Intersect(target.Bounds());
  if (band.Empty()) return;
  // Start at the last drawing that covers the whole band: what lies under it is never seen.
  size_t first = draws.size();
  while (first > 0 && !PaintsOver(draws[first - 1], band)) --first;
  if (first > 0) --first;
  for (size_t i = first; i < draws.size(); ++i) {
    const SoftDraw& d = draws[i];
    PixelRect clip = d.clip.Intersect(band);
    if (clip.Empty()) continue;
    if (d.kind == SoftDraw::Kind::Quad) DrawTexQuad(target, clip, d.quad);
    else if (d.kind == SoftDraw::Kind::RoundedRect) FillRoundedRect(target, clip, d.rect, d.radius, d.quad.tint);
    else FillRays(target, clip, d.rays, d.quad.tint);
  }
}

void LayOver(const PixelTarget& target, PixelRect area, const PixelTarget& layer) {
  area = area.Intersect(target.Bounds()).Intersect(layer.Bounds());
  if (area.Empty()) return;
  const int w = area.x1 - area.x0;
#if defined(ZN_HAVE_PIXMAN)
  if (use_pixman.load(std::memory_order_relaxed)) {
    const int h = area.y1 - area.y0;
    pixman_image_t* dst = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, w, h, target.Row(area.y0) + area.x0, target.pitch * 4);
    pixman_image_t* src = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, w, h, layer.Row(area.y0) + area.x0, layer.pitch * 4);
    if (dst && src) pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, w, h);
    if (src) pixman_image_unref(src);
    if (dst) pixman_image_unref(dst);
    if (dst && src) return;
  }
#endif
  for (int y = area.y0; y < area.y1; ++y) LayOverRun(target.Row(y) + area.x0, layer.Row(y) + area.x0, w);
}

void LayOverRun(uint32_t* dst, const uint32_t* layer, int n) {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time with the arithmetic of Over lane by lane: s + d (255 - sa) / 255.
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(layer + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
    __m128i pairs = _mm_srli_epi32(s, 24);
    pairs = _mm_packs_epi32(pairs, pairs);
    pairs = _mm_unpacklo_epi16(pairs, pairs);
    const __m128i al = _mm_sub_epi16(full, _mm_unpacklo_epi32(pairs, pairs)), ah = _mm_sub_epi16(full, _mm_unpackhi_epi32(pairs, pairs));
    __m128i* p = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(p);
    const __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(s, zero), Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), al)));
    const __m128i hi = _mm_add_epi16(_mm_unpackhi_epi8(s, zero), Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ah)));
    _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i)
    if (layer[i]) Over(dst[i], Load(layer[i]));
}

}  // namespace zn

namespace zn {
namespace {

uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;  // FNV-1a
  return h;
}

template <class T>
uint64_t Mix(uint64_t h, const T& v) {
  return Mix(h, &v, sizeof v);
}

}  // namespace

uint64_t DrawingKey(const SoftDraw& d) {
  const TexQuad& q = d.quad;
  uint64_t h = 0xcbf29ce484222325ull;
  h = Mix(h, d.kind);
  h = Mix(h, d.clip);
  h = Mix(h, q.image ? q.image->id : uint64_t(0));
  if (q.image) h = Mix(h, q.src);
  for (float f : {q.origin.x, q.origin.y, q.axis_s.x, q.axis_s.y, q.axis_t.x, q.axis_t.y, q.u0, q.v0, q.u1, q.v1}) h = Mix(h, f);
  h = Mix(h, q.tint);
  if (d.kind == SoftDraw::Kind::RoundedRect)
    for (float f : {d.rect.x, d.rect.y, d.rect.width, d.rect.height, d.radius}) h = Mix(h, f);
  if (d.kind == SoftDraw::Kind::Rays) {
    const Rays& r = d.rays;
    for (float f : {r.centre.x, r.centre.y, r.radius, r.fade_from, r.first, r.step, r.share}) h = Mix(h, f);
    h = Mix(h, r.count);
  }
  return h;
}

namespace {

bool Touch(const PixelRect& a, const PixelRect& b, int margin) {
  return a.x0 - margin < b.x1 && b.x0 - margin < a.x1 && a.y0 - margin < b.y1 && b.y0 - margin < a.y1;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

PixelRect DrawBounds(const SoftDraw& d) {
  if (d.kind == SoftDraw::Kind::Rays) {
    const Rays& r = d.rays;
    if (d.quad.tint.a == 0 || r.count <= 0 || !(r.radius > 0.5f) || !std::isfinite(r.centre.x + r.centre.y + r.radius)) return {};
    return PixelRect{ToPixel(r.centre.x - r.radius, false), ToPixel(r.centre.y - r.radius, false), ToPixel(r.centre.x + r.radius, true),
                     ToPixel(r.centre.y + r.radius, true)}
        .Intersect(d.clip);
  }
  if (d.kind == SoftDraw::Kind::RoundedRect) {
    const Rect& r = d.rect;
    if (d.quad.tint.a == 0 || !(r.width > 0) || !(r.height > 0) || !std::isfinite(r.x + r.y + r.width + r.height)) return {};
    return PixelRect{ToPixel(r.x, false), ToPixel(r.y, false), ToPixel(r.xMax(), true), ToPixel(r.yMax(), true)}.Intersect(d.clip);
  }
  const TexQuad& q = d.quad;
  if (!Drawable(q)) return {};
  double xs[4] = {q.origin.x, q.origin.x + q.axis_s.x, q.origin.x + q.axis_t.x, q.origin.x + q.axis_s.x + q.axis_t.x};
  double ys[4] = {q.origin.y, q.origin.y + q.axis_s.y, q.origin.y + q.axis_t.y, q.origin.y + q.axis_s.y + q.axis_t.y};
  auto [xmin, xmax] = std::minmax_element(xs, xs + 4);
  auto [ymin, ymax] = std::minmax_element(ys, ys + 4);
  return PixelRect{ToPixel(*xmin, false), ToPixel(*ymin, false), ToPixel(*xmax, true), ToPixel(*ymax, true)}.Intersect(d.clip);
}

void FrameDiff::Describe(std::span<const SoftDraw> draws, std::vector<Entry>* out) {
  out->clear();
  out->reserve(draws.size());
  for (size_t i = 0; i < draws.size(); ++i) {
    PixelRect b = DrawBounds(draws[i]);
    // A drawing that draws nothing changes nothing: it is left out altogether.
    if (!b.Empty()) out->push_back({DrawingKey(draws[i]), b, i});
  }
}

void FrameDiff::Take(std::span<const SoftDraw> draws) {
  Describe(draws, &last_);
  known_ = true;
}

void FrameDiff::Changed(std::span<const SoftDraw> draws, PixelRect frame, std::vector<PixelRect>* out,
                        std::vector<size_t>* changed_draws) const {
  out->clear();
  if (changed_draws) changed_draws->clear();
  if (!known_) {
    out->push_back(frame);
    if (changed_draws)
      for (size_t i = 0; i < draws.size(); ++i) changed_draws->push_back(i);
    return;
  }
  std::vector<Entry> now;
  Describe(draws, &now);
  const std::vector<Entry>& was = last_;
  auto same = [](const Entry& a, const Entry& b) { return a.hash == b.hash && a.bounds == b.bounds; };
  // The common beginning and end; in between, what both frames have in the same order is
  // matched greedily, and the rest changed.
  size_t p = 0, n = std::min(was.size(), now.size());
  while (p < n && same(was[p], now[p])) ++p;
  size_t q = 0;
  while (q < n - p && same(was[was.size() - 1 - q], now[now.size() - 1 - q])) ++q;
  std::vector<PixelRect> changed;
  std::vector<bool> matched(now.size(), false);
  size_t next = p;  // the first drawing of the new frame still free to match
  for (size_t i = p; i < was.size() - q; ++i) {
    size_t j = next;
    while (j < now.size() - q && !same(was[i], now[j])) ++j;
    if (j < now.size() - q) {
      matched[j] = true;
      next = j + 1;
    } else {
      changed.push_back(was[i].bounds);
    }
  }
  for (size_t j = p; j < now.size() - q; ++j)
    if (!matched[j]) {
      changed.push_back(now[j].bounds);
      if (changed_draws) changed_draws->push_back(now[j].index);
    }
  // Rectangles that meet become one; past a handful, the frame's share they cover is drawn as one.
  constexpr int kMargin = 8;
  constexpr size_t kMaxRects = 12;
  for (PixelRect r : changed) {
    r = r.Intersect(frame);
    if (r.Empty()) continue;
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t k = 0; k < out->size(); ++k)
        if (Touch(r, (*out)[k], kMargin)) {
          r = Union(r, (*out)[k]);
          out->erase(out->begin() + long(k));
          merged = true;
          break;
        }
    }
    out->push_back(r);
  }
  if (out->size() > kMaxRects) {
    PixelRect all = (*out)[0];
    for (const PixelRect& r : *out) all = Union(all, r);
    out->assign(1, all);
  }
}

}  // namespace zn
