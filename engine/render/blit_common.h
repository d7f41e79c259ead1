#pragma once
// The pixel arithmetic every part of the blitter shares: a pixel's four channels worked on at
// once (SSE2 lanes where the processor has them, 64-bit words elsewhere; both give the same
// pixels), "over", the tint as premultiplied factors, and pixel rounding. Only the blitter's own
// files include it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/software_blit.h"

namespace zn::blit {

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


inline void SolidSpan(uint32_t* dst, int n, uint32_t premultiplied) {
  uint32_t a = premultiplied >> 24;
  if (a == 255) {
    std::fill(dst, dst + n, premultiplied);
    return;
  }
  if (a == 0) return;
  Px s = Load(premultiplied);
  for (int i = 0; i < n; ++i) dst[i] = OverMix(dst[i], s, a);
}

inline bool NearInt(double x, double tol) { return std::fabs(x - std::round(x)) < tol; }

// Far-off coordinates (a huge scale) become whole pixels without overflowing.
inline int ToPixel(double x, bool up) {
  x = std::clamp(up ? std::ceil(x) : std::floor(x), -double(1 << 24), double(1 << 24));
  return int(x);
}

// Whether a quad draws anything at all: visible, reading inside its picture, with texel
// positions that fit the 16.16 stepping, and with a finite shape of some area.
bool Drawable(const TexQuad& q);
// Whether pixman's spans are switched on (never without pixman).
bool UsePixman();

}  // namespace zn::blit
