// The turning rays: drawn with smooth edges, or blended again through a kept mask of their opacity.
#include "engine/render/software_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZN_RAYS_AVX2 1  // a wider ray span for processors that have AVX2, chosen when drawing
#endif

#include "engine/render/blit_common.h"

namespace zn {

using namespace blit;

namespace {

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


}  // namespace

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

}  // namespace zn
