// Textured quads (copies, scaled, turned, tinted) and rounded fills, span by span.
#include "engine/render/software_blit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(ZN_HAVE_PIXMAN)
#include <pixman.h>
#endif

#include "engine/render/blit_common.h"

namespace zn {

using namespace blit;

namespace {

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

// Narrows [lo, hi) to the pixel-centre positions x where 0 <= a x + b < 1.
bool Narrow(double a, double b, double& lo, double& hi) {
  if (std::fabs(a) < 1e-12) return b >= 0 && b < 1;
  double p0 = -b / a, p1 = (1 - b) / a;
  if (p0 > p1) std::swap(p0, p1);
  lo = std::max(lo, p0);
  hi = std::min(hi, p1);
  return lo < hi;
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

#if defined(ZN_HAVE_PIXMAN)
std::atomic<bool> use_pixman{true};
#else
std::atomic<bool> use_pixman{false};
#endif

}  // namespace

namespace blit {

bool Drawable(const TexQuad& q) {
  if (q.tint.a == 0) return false;
  if (q.image && (q.src.Empty() || q.src.x0 < 0 || q.src.y0 < 0 || q.src.x1 > q.image->w || q.src.y1 > q.image->h)) return false;
  for (float c : {q.u0, q.v0, q.u1, q.v1})
    if (!(std::fabs(c) < float(1 << 20))) return false;
  double det = double(q.axis_s.x) * q.axis_t.y - double(q.axis_s.y) * q.axis_t.x;
  return std::isfinite(det) && std::fabs(det) >= 1e-9 && std::isfinite(q.origin.x) && std::isfinite(q.origin.y);
}

bool UsePixman() { return use_pixman.load(std::memory_order_relaxed); }

}  // namespace blit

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

}  // namespace zn
