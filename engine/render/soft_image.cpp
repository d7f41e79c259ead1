// Pictures made ready for the blitter: premultiplied, and reduced to the size shown by averaging.
#include "engine/render/software_blit.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/render/blit_common.h"

namespace zn {

using namespace blit;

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

}  // namespace zn
