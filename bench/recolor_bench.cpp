// Recolouring a part of the character: the first time (the picture is worked out) and every
// time after (the cache hands back the same picture), for the largest head and for a whole body
// (six layers), with the pictures already decoded, as they are once the builder shows them.
//   cmake --build <dir> --target recolor_bench && <dir>/bin/recolor_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/recolor.h"
#include "engine/resources/resources.h"

namespace {

const zn::Color kBlue{0.24f, 0.46f, 0.98f, 1};

std::vector<std::shared_ptr<zn::Texture>> Part(int character, const std::vector<std::string>& layers) {
  static bool rooted = false;
  if (!rooted) {
    zn::Log::SetEcho(false);
    zn::Resources::SetRoot(zn::Resources::FindRootFor(ZANDRIMO_GAME, "zandrimo"));
    rooted = true;
  }
  std::vector<std::shared_ptr<zn::Texture>> out;
  for (const auto& layer : layers) {
    auto texture = zn::Resources::LoadTexture("Characters/" + std::to_string(character) + "/" + layer);
    if (texture && texture->surface()) out.push_back(texture);
  }
  return out;
}

std::vector<std::shared_ptr<zn::Texture>> Head() { return Part(14, {"kafa"}); }
std::vector<std::shared_ptr<zn::Texture>> Body() {
  return Part(14, {"sol-kol", "sag-kol", "govde", "kalca", "sol-bacak", "sag-bacak"});
}

void Pixels(benchmark::State& state, const std::vector<std::shared_ptr<zn::Texture>>& part) {
  long pixels = 0;
  for (const auto& t : part) pixels += long(t->width()) * t->height();
  state.counters["pixels"] = double(pixels);
}

void FirstTime(benchmark::State& state, const std::vector<std::shared_ptr<zn::Texture>>& part) {
  if (part.empty()) {
    state.SkipWithError("no character pictures; build the resources first");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    zn::Recolor::ClearCache();
    state.ResumeTiming();
    for (const auto& t : part) benchmark::DoNotOptimize(zn::Recolor::Cached(t, kBlue));
  }
  Pixels(state, part);
  zn::Recolor::ClearCache();
}

void AfterThat(benchmark::State& state, const std::vector<std::shared_ptr<zn::Texture>>& part) {
  if (part.empty()) {
    state.SkipWithError("no character pictures; build the resources first");
    return;
  }
  for (const auto& t : part) zn::Recolor::Cached(t, kBlue);
  for (auto _ : state)
    for (const auto& t : part) benchmark::DoNotOptimize(zn::Recolor::Cached(t, kBlue));
  Pixels(state, part);
  zn::Recolor::ClearCache();
}

void BM_RecolourHeadFirstTime(benchmark::State& state) { FirstTime(state, Head()); }
void BM_RecolourHeadAfterThat(benchmark::State& state) { AfterThat(state, Head()); }
void BM_RecolourBodyFirstTime(benchmark::State& state) { FirstTime(state, Body()); }
void BM_RecolourBodyAfterThat(benchmark::State& state) { AfterThat(state, Body()); }

BENCHMARK(BM_RecolourHeadFirstTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolourHeadAfterThat)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RecolourBodyFirstTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolourBodyAfterThat)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
