// Reading a character's part the way the home screen first shows it: its PNG decoded row by row
// and reduced to the size shown (a little over half its own size in the 540 × 960 window), and
// the reduction alone, from rows already decoded, to tell the two apart. Also the same part read
// at its own size, where nothing is reduced.
//   cmake --build <dir> --target picture_bench && <dir>/bin/picture_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/png_io.h"
#include "engine/render/software_blit.h"
#include "engine/resources/resources.h"

namespace {

// The home screen shows character 12's ear at 310 × 319 of its 538 × 556.
constexpr double kShown = 310.0 / 538.0;

struct Part {
  const char* name;
  std::string file;
  int w = 0, h = 0;
};

const std::vector<Part>& Parts() {
  static std::vector<Part> parts = [] {
    zn::Log::SetEcho(false);
    std::string root = zn::Resources::FindRootFor(ZANDRIMO_GAME, "zandrimo");
    std::vector<Part> out;
    for (const char* name : {"kafa", "kulak", "goz", "agiz", "govde"}) {
      Part p{name, root + "/Characters/12/" + name + ".png"};
      std::string why;
      if (zn::ReadPngSize({p.file, nullptr}, &p.w, &p.h, &why)) out.push_back(p);
    }
    return out;
  }();
  return parts;
}

int ShownSide(int side) { return std::max(1, int(std::lround(side * kShown))); }

void Read(benchmark::State& state, bool reduced) {
  if (Parts().size() <= size_t(state.range(0))) {
    state.SkipWithError("no character pictures; build the resources first");
    return;
  }
  const Part& part = Parts()[size_t(state.range(0))];
  int w = reduced ? ShownSide(part.w) : 0, h = reduced ? ShownSide(part.h) : 0;
  std::string error;
  for (auto _ : state) {
    auto image = zn::ReadPngImage({part.file, nullptr}, w, h, &error);
    if (!image) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(image->px.data());
  }
  state.SetLabel(std::string(part.name) + " " + std::to_string(part.w) + "x" + std::to_string(part.h) +
                 (reduced ? " -> " + std::to_string(w) + "x" + std::to_string(h) : ""));
}

void BM_ReadPartShown(benchmark::State& state) { Read(state, true); }
void BM_ReadPartWhole(benchmark::State& state) { Read(state, false); }

// The part's rows, decoded once (straight ARGB), then only reduced at every iteration.
void BM_ReducePartShown(benchmark::State& state) {
  if (Parts().size() <= size_t(state.range(0))) {
    state.SkipWithError("no character pictures; build the resources first");
    return;
  }
  const Part& part = Parts()[size_t(state.range(0))];
  std::string error;
  auto whole = zn::ReadPngImage({part.file, nullptr}, 0, 0, &error);
  if (!whole) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Back to straight alpha, as the reader hands rows over.
  std::vector<uint32_t> argb(whole->px.size());
  for (size_t i = 0; i < argb.size(); ++i) {
    uint32_t p = whole->px[i], a = p >> 24;
    auto ch = [a](uint32_t c) { return a ? std::min(255u, (c * 255 + a / 2) / a) : 0u; };
    argb[i] = a << 24 | ch((p >> 16) & 255) << 16 | ch((p >> 8) & 255) << 8 | ch(p & 255);
  }
  int w = ShownSide(part.w), h = ShownSide(part.h);
  for (auto _ : state) {
    zn::SoftImageBuilder builder(part.w, part.h, w, h);
    for (int y = 0; y < part.h; ++y) builder.AddRow(argb.data() + size_t(y) * size_t(part.w));
    benchmark::DoNotOptimize(builder.Finish());
  }
  state.SetLabel(std::string(part.name) + " " + std::to_string(part.w) + "x" + std::to_string(part.h) + " -> " +
                 std::to_string(w) + "x" + std::to_string(h));
}

BENCHMARK(BM_ReadPartShown)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReducePartShown)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPartWhole)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
