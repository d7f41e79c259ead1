// Our blitter against pixman (the rasteriser under Cairo) on the drawings a window-sized frame
// is made of, each into a 540 × 960 frame on one thread: an opaque background copied, a
// translucent veil, a picture with soft edges copied and tinted, a background scaled down, and a
// large picture turned, scaled and faded (the home screen's sunburst).
//   cmake --build <dir> --target blit_bench && <dir>/bin/blit_bench
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <vector>

#include "engine/render/software_blit.h"

namespace {

constexpr int kW = 540, kH = 960;

// A picture with a soft round edge (premultiplied), or opaque.
std::shared_ptr<zn::SoftImage> Picture(int w, int h, bool soft) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double d = std::hypot(x - w / 2.0, y - h / 2.0) / (w / 2.0);
      uint32_t a = soft ? uint32_t(std::clamp(1.2 - d, 0.0, 1.0) * 255) : 255;
      px[size_t(y) * size_t(w) + size_t(x)] = a << 24 | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8 | 0x90;
    }
  return zn::SoftImage::FromStraightArgb(w, h, px.data());
}

struct Case {
  std::shared_ptr<zn::SoftImage> image;  // null: a solid fill
  zn::Rect dst;                          // for unturned drawings
  float turn_deg = 0;
  zn::Rgba8 tint{255, 255, 255, 255};
};

Case Make(int which) {
  switch (which) {
    case 0: return {Picture(kW, kH, false), {0, 0, kW, kH}};                                      // opaque copy
    case 1: return {nullptr, {0, 0, kW, kH}, 0, {255, 255, 255, 115}};                             // veil
    case 2: return {Picture(400, 400, true), {70, 280, 400, 400}};                                // soft copy
    case 3: return {Picture(400, 400, true), {70, 280, 400, 400}, 0, {120, 200, 255, 255}};        // tinted
    case 4: return {Picture(720, 1280, false), {0, 0, kW, kH}};                                   // scaled down
    default: return {Picture(1024, 1024, true), {-155, 55, 850, 850}, 17, {255, 255, 255, 140}};  // turned
  }
}

const char* kNames[] = {"opaque_copy", "veil", "soft_copy", "tinted_copy", "scaled_down", "turned_faded"};

zn::TexQuad QuadOf(const Case& c) {
  zn::TexQuad q;
  q.image = c.image.get();
  q.tint = c.tint;
  float r = c.turn_deg * zn::kDegToRad;
  zn::Vec2 centre{c.dst.x + c.dst.width / 2, c.dst.y + c.dst.height / 2};
  zn::Vec2 s{std::cos(r) * c.dst.width, std::sin(r) * c.dst.width}, t{-std::sin(r) * c.dst.height, std::cos(r) * c.dst.height};
  q.origin = {centre.x - (s.x + t.x) / 2, centre.y - (s.y + t.y) / 2};
  q.axis_s = s;
  q.axis_t = t;
  if (c.image) {
    q.src = {0, 0, c.image->w, c.image->h};
    q.u1 = float(c.image->w);
    q.v1 = float(c.image->h);
  }
  return q;
}

void BM_Ours(benchmark::State& state) {
  Case c = Make(int(state.range(0)));
  std::vector<uint32_t> frame(size_t(kW) * kH, 0xFF336699u);
  zn::PixelTarget target{frame.data(), kW, kH, kW};
  zn::TexQuad q = QuadOf(c);
  for (auto _ : state) {
    zn::DrawTexQuad(target, target.Bounds(), q);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_Ours)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_Pixman(benchmark::State& state) {
  Case c = Make(int(state.range(0)));
  std::vector<uint32_t> frame(size_t(kW) * kH, 0xFF336699u);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, frame.data(), kW * 4);
  pixman_image_t* src = nullptr;
  pixman_image_t* mask = nullptr;
  pixman_color_t tint{uint16_t(c.tint.r * 257), uint16_t(c.tint.g * 257), uint16_t(c.tint.b * 257), uint16_t(c.tint.a * 257)};
  if (!c.image) {
    pixman_color_t premultiplied{uint16_t(tint.red * tint.alpha / 65535), uint16_t(tint.green * tint.alpha / 65535),
                                 uint16_t(tint.blue * tint.alpha / 65535), tint.alpha};
    src = pixman_image_create_solid_fill(&premultiplied);
  } else {
    src = pixman_image_create_bits(PIXMAN_a8r8g8b8, c.image->w, c.image->h, c.image->px.data(), c.image->w * 4);
    // Destination pixel centres back to the picture: scale, and turn about the drawing's centre.
    pixman_transform_t m;
    pixman_transform_init_identity(&m);
    double sx = double(c.image->w) / c.dst.width, sy = double(c.image->h) / c.dst.height;
    double r = c.turn_deg * M_PI / 180;
    pixman_transform_translate(&m, nullptr, pixman_double_to_fixed(-(c.dst.x + c.dst.width / 2)), pixman_double_to_fixed(-(c.dst.y + c.dst.height / 2)));
    pixman_transform_rotate(&m, nullptr, pixman_double_to_fixed(std::cos(-r)), pixman_double_to_fixed(std::sin(-r)));
    pixman_transform_scale(&m, nullptr, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
    pixman_transform_translate(&m, nullptr, pixman_double_to_fixed(c.image->w / 2.0), pixman_double_to_fixed(c.image->h / 2.0));
    bool identity = sx == 1 && sy == 1 && r == 0;
    if (!identity) {
      pixman_image_set_transform(src, &m);
      pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    if (c.tint.r != 255 || c.tint.g != 255 || c.tint.b != 255) {
      mask = pixman_image_create_solid_fill(&tint);
      pixman_image_set_component_alpha(mask, 1);
    } else if (c.tint.a != 255) {
      mask = pixman_image_create_solid_fill(&tint);
    }
  }
  int x0 = std::max(0, int(c.dst.x)), y0 = std::max(0, int(c.dst.y));
  int x1 = std::min(kW, int(c.dst.x + c.dst.width)), y1 = std::min(kH, int(c.dst.y + c.dst.height));
  if (c.turn_deg != 0) x0 = 0, y0 = 0, x1 = kW, y1 = kH;
  pixman_op_t op = c.image && c.image->opaque && !mask ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
  for (auto _ : state) {
    // With a transform the source is sampled at the destination's own coordinates.
    bool transformed = c.image && (c.turn_deg != 0 || c.image->w != int(c.dst.width));
    int sx = transformed ? x0 : x0 - int(c.dst.x), sy = transformed ? y0 : y0 - int(c.dst.y);
    pixman_image_composite32(op, src, mask, dst, sx, sy, 0, 0, x0, y0, x1 - x0, y1 - y0);
    benchmark::DoNotOptimize(frame.data());
  }
  if (mask) pixman_image_unref(mask);
  pixman_image_unref(src);
  pixman_image_unref(dst);
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_Pixman)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
