// Software rendering of a full portrait frame: a full-screen background, 150 rotated and
// scaled sprites and 60 UI panels with labels; and of a window-sized screen whose rays turn.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/software_backend.h"
#include "engine/render/software_blit.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

std::shared_ptr<zn::Sprite> Picture(int w, int h, bool alpha) {
  std::vector<uint32_t> px(size_t(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t a = alpha && ((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) > w * w / 4) ? 0 : 255;
      px[size_t(y * w + x)] = (a << 24) | (uint32_t(x * 255 / w) << 16) | (uint32_t(y * 255 / h) << 8) | 0x80;
    }
  return zn::Sprite::Whole(zn::Texture::FromPixels(w, h, px.data(), "bench"));
}

void BuildScene() {
  zn::SceneManager::Register("Bench", [] {});
  zn::SceneManager::LoadImmediately("Bench");
  zn::GameObject::Create("Main Camera")->AddComponent<zn::Camera>();
  auto background = zn::GameObject::Create("Background");
  auto* bg = background->AddComponent<zn::SpriteRenderer>();
  bg->sprite = Picture(1080, 1920, false);
  bg->sortingOrder = -10;
  auto part = Picture(160, 160, true);
  for (int i = 0; i < 150; ++i) {
    auto* go = zn::GameObject::Create("Sprite" + std::to_string(i));
    go->transform().SetPosition({float(i % 10) - 4.5f, float(i / 10) - 7.f, 0});
    go->transform().SetLocalEulerAngles({0, 0, float(i * 17 % 360)});
    go->transform().SetLocalScale({0.6f + (i % 5) * 0.2f, 0.6f + (i % 3) * 0.25f, 1});
    auto* sr = go->AddComponent<zn::SpriteRenderer>();
    sr->sprite = part;
    sr->flipX = i % 2;
  }
  auto* canvas = zn::GameObject::Create("Canvas");
  canvas->AddComponent<zn::Canvas>();
  for (int i = 0; i < 60; ++i) {
    auto* go = zn::GameObject::Create("Panel" + std::to_string(i), &canvas->transform());
    auto* rt = go->AddComponent<zn::RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSizeDelta({160, 70});
    rt->SetAnchoredPosition({100.f + (i % 6) * 175.f, -100.f - (i / 6) * 170.f});
    go->AddComponent<zn::Image>()->color = {1, 1, 1, 0.6f};
    auto* label = zn::GameObject::Create("Label", &go->transform());
    auto* lrt = label->AddComponent<zn::RectTransform>();
    lrt->SetAnchors({0, 0}, {1, 1});
    lrt->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<zn::Text>();
    text->text = "Coins " + std::to_string(i * 30);
    text->fontSize = 32;
    text->color = {0.2f, 0.1f, 0.4f, 1};
  }
}

void BM_SoftwareFrame1080x1920(benchmark::State& state) {
  zn::Log::SetEcho(false);
  zn::Screen::SetSize(1080, 1920);
  BuildScene();
  zn::SoftwareFrame frame;
  SDL_Surface* first = frame.Render();  // uploads and text pictures are made once, as in a running game
  // To look at what was measured: ZN_BENCH_PICTURE=/tmp/frame.png render_bench
  if (const char* file = std::getenv("ZN_BENCH_PICTURE")) zn::FrameCapture::SavePng(first, file);
  // Nothing moves here: every frame is drawn whole, as if all of it had changed.
  for (auto _ : state) {
    frame.RedrawWhole();
    benchmark::DoNotOptimize(frame.Render());
  }
  zn::SceneManager::UnloadActive();
}
BENCHMARK(BM_SoftwareFrame1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime();

// The same frame with the unturned, untinted drawings through pixman's spans (1) or ours (0).
void BM_SoftwareFramePixman(benchmark::State& state) {
  zn::SetPixmanSpans(state.range(0) != 0);
  BM_SoftwareFrame1080x1920(state);
  zn::SetPixmanSpans(true);
}
BENCHMARK(BM_SoftwareFramePixman)->Arg(0)->Arg(1)->ArgName("pixman")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->MeasureProcessCPUTime()->UseRealTime();

// The same frame with the blitter's helper threads fixed (-1: as many as suit this machine, 0: all
// on the calling thread), for machines with fewer cores than this one; direct:1 draws straight
// into the surface instead of through the frame texture that is copied onto it at the end.
void BM_SoftwareFrameHelpers(benchmark::State& state) {
  zn::Log::SetEcho(false);
  zn::Screen::SetSize(1080, 1920);
  BuildScene();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    auto backend = std::make_unique<zn::SoftwareBackend>(renderer);
    zn::SoftwareBackend* drawer = backend.get();
    if (state.range(0) >= 0) backend->SetRasterHelpers(int(state.range(0)));
    if (state.range(1)) backend->SetDirectTarget(surface);
    zn::SceneRenderer scene(std::move(backend));
    scene.DrawFrame();
    for (auto _ : state) {
      drawer->InvalidateTarget();  // all of it drawn again, though nothing moved
      scene.DrawFrame();
      SDL_RenderFlush(renderer);
      benchmark::DoNotOptimize(surface->pixels);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  zn::SceneManager::UnloadActive();
}
BENCHMARK(BM_SoftwareFrameHelpers)->ArgsProduct({{-1, 0, 1, 3}, {0, 1}})->ArgNames({"helpers", "direct"})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime();

// A window-sized home screen: a background picture, a veil, rays that turn in steps of a
// fifteenth of a ray, one step a frame (as far as they turn in 1/30 s), and 30 panels with labels
// over them. Composed: the frame is made of the kept pictures
// under and over the rays, with the rays drawn between them (whole:0); drawn whole, every
// drawing again (whole:1).
void BM_TurningRays540x960(benchmark::State& state) {
  zn::Log::SetEcho(false);
  zn::Screen::SetSize(540, 960);
  zn::SceneManager::Register("Bench", [] {});
  zn::SceneManager::LoadImmediately("Bench");
  zn::GameObject::Create("Main Camera")->AddComponent<zn::Camera>();
  auto* canvas = zn::GameObject::Create("Canvas");
  canvas->AddComponent<zn::Canvas>();
  auto add = [&](const char* name, zn::Vec2 pos, zn::Vec2 size) {
    auto* go = zn::GameObject::Create(name, &canvas->transform());
    auto* rt = go->AddComponent<zn::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
  };
  auto* bg = add("Background", {0, 0}, {1080, 1920})->AddComponent<zn::Image>();
  bg->sprite = Picture(720, 1280, false);
  add("Veil", {0, 0}, {1080, 1920})->AddComponent<zn::Image>()->color = {1, 1, 1, 0.45f};
  zn::GameObject* sun = add("Rays", {0, 60}, {1693, 1693});
  auto* rays = sun->AddComponent<zn::RayBurst>();
  rays->count = 18;
  rays->fadeFrom = 60.f / 510;
  rays->color = {1, 0.95f, 0.7f, 0.5f};
  rays->turnStep = 1.f / 15;
  auto part = Picture(160, 160, true);
  for (int i = 0; i < 30; ++i) {
    zn::GameObject* panel = add("Panel", {-400.f + float(i % 5) * 200.f, -700.f + float(i / 5) * 280.f}, {170, 170});
    panel->AddComponent<zn::Image>()->sprite = part;
    auto* label = zn::GameObject::Create("Label", &panel->transform());
    label->AddComponent<zn::RectTransform>()->SetSizeDelta({170, 50});
    auto* text = label->AddComponent<zn::Text>();
    text->text = "Panel " + std::to_string(i);
    text->fontSize = 30;
  }
  zn::SoftwareFrame frame;
  frame.Render();
  float turn = 0;
  for (auto _ : state) {
    turn -= 40.f / 30;
    sun->transform().SetLocalEulerAngles({0, 0, turn});
    if (state.range(0)) frame.RedrawWhole();
    benchmark::DoNotOptimize(frame.Render());
  }
  zn::SceneManager::UnloadActive();
}
BENCHMARK(BM_TurningRays540x960)->Arg(0)->Arg(1)->ArgName("whole")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
