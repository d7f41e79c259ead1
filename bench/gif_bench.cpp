// The dance as an animated picture: what one recorded frame costs the frame loop (drawing the
// dance at 360 × 640 without the controls, twice as large and averaged down), and the encoding
// of a three-second loop (45 frames at 15 a second) that the helper thread does. The loop's
// encoding should take less than the loop's own three seconds.
//   cmake --build <dir> --target gif_bench && <dir>/bin/gif_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench_game.h"
#include "engine/core/scene.h"
#include "engine/render/capture.h"
#include "engine/share/gif_writer.h"
#include "game/state/GameInfo.h"

using namespace game;

namespace {

constexpr int kWidth = 360, kHeight = 640, kFps = 15, kFrames = 45;

// The game in the dance, with a character on stage.
bench::BenchGame& G() {
  static bench::BenchGame* g = [] {
    static bench::BenchGame game("BodySelection");
    GameInfo::Selected_Body_Parts = {0, 2, 1, 4, 3};
    GameInfo::vectorGoz = {0.2f, 4.8f, 0};
    GameInfo::vectorAgiz = {0, 3.6f, 0};
    GameInfo::vectorKulak = {0, 5.8f, 0};
    zn::SceneManager::LoadImmediately("Dance");
    bench::BenchGame::Frames(5);
    return &game;
  }();
  return *g;
}

std::vector<uint32_t> RecordFrame() {
  SDL_Surface* s = zn::FrameCapture::RenderAt(kWidth, kHeight, false, 2);
  std::vector<uint32_t> px(size_t(kWidth) * kHeight);
  if (s) {
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&px[size_t(y) * kWidth], static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch, kWidth * 4);
    SDL_FreeSurface(s);
  }
  return px;
}

// Three seconds of the dance, as the film button records them.
const zn::GifMovie& ThreeSecondLoop() {
  static zn::GifMovie movie = [] {
    G();
    zn::GifMovie m;
    m.width = kWidth;
    m.height = kHeight;
    m.fps = kFps;
    for (int i = 0; i < kFrames; ++i) {
      m.frames.push_back(RecordFrame());
      bench::BenchGame::Frames(60 / kFps);
    }
    return m;
  }();
  return movie;
}

void BM_RecordOneFrame(benchmark::State& state) {
  G();
  for (auto _ : state) {
    bench::BenchGame::Frames(1);
    benchmark::DoNotOptimize(RecordFrame());
  }
}
BENCHMARK(BM_RecordOneFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_EncodeThreeSecondLoop(benchmark::State& state) {
  const zn::GifMovie& movie = ThreeSecondLoop();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string gif = zn::EncodeGif(movie);
    bytes = gif.size();
    benchmark::DoNotOptimize(gif);
  }
  state.counters["frames"] = double(movie.frames.size());
  state.counters["KB"] = double(bytes) / 1024;
}
BENCHMARK(BM_EncodeThreeSecondLoop)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  G().End();  // the game goes before the engine's own statics
  return 0;
}
