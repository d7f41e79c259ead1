// A frame's drawings run band by band, and kept layers laid over a frame.
#include "engine/render/software_blit.h"

#include <algorithm>

#if defined(ZN_HAVE_PIXMAN)
#include <pixman.h>
#endif

#include "engine/render/blit_common.h"

namespace zn {

using namespace blit;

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
  if (UsePixman()) {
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
