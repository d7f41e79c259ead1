// The software blitter: coverage of turned and mirrored quads, clipping, blending, and that a
// whole frame drawn by it matches SDL's own drawing and does not depend on the thread count.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/software_backend.h"
#include "engine/render/software_blit.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace zn {
namespace {

constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Left half red, right half green (ARGB).
std::shared_ptr<SoftImage> Halves(int w, int h) {
  std::vector<uint32_t> px(size_t(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y * w + x)] = x < w / 2 ? kRed : kGreen;
  return SoftImage::FromStraightArgb(w, h, px.data());
}

struct Pixels {
  int w, h;
  std::vector<uint32_t> px;
  Pixels(int w_, int h_, uint32_t fill = kBlack) : w(w_), h(h_), px(size_t(w_ * h_), fill) {}
  PixelTarget Target() { return {px.data(), w, h, w}; }
  uint32_t At(int x, int y) const { return px[size_t(y * w + x)]; }
};

// A quad of the whole image centred on `c`, turned by `deg` (clockwise on screen, y down).
TexQuad Turned(const SoftImage& img, Vec2 c, float scale, float deg, bool mirror) {
  float r = deg * kDegToRad;
  Vec2 s{std::cos(r) * img.w * scale, std::sin(r) * img.w * scale};
  Vec2 t{-std::sin(r) * img.h * scale, std::cos(r) * img.h * scale};
  TexQuad q;
  q.image = &img;
  q.src = {0, 0, img.w, img.h};
  q.origin = {c.x - (s.x + t.x) / 2, c.y - (s.y + t.y) / 2};
  q.axis_s = s;
  q.axis_t = t;
  q.u0 = mirror ? float(img.w) : 0;
  q.u1 = mirror ? 0 : float(img.w);
  q.v0 = 0;
  q.v1 = float(img.h);
  return q;
}

TEST(SoftwareBlit, TurnedQuadsCoverTheirParallelogramWithTheRightHalves) {
  auto img = Halves(40, 20);
  struct Case {
    float deg;
    bool mirror;
  } cases[] = {{0, false}, {30, false}, {90, false}, {137, true}, {-20, true}};
  for (const Case& cs : cases) {
    Pixels canvas(200, 200);
    const Vec2 c{100.3f, 99.6f};
    const float scale = 2;
    DrawTexQuad(canvas.Target(), canvas.Target().Bounds(), Turned(*img, c, scale, cs.deg, cs.mirror));
    // Every pixel centre in quad coordinates: inside well away from the edges and the colour
    // boundary it shows its half; well outside it is untouched.
    float r = cs.deg * kDegToRad, hw = img->w * scale / 2, hh = img->h * scale / 2;
    int checked_in = 0, checked_out = 0;
    for (int y = 0; y < canvas.h; ++y)
      for (int x = 0; x < canvas.w; ++x) {
        float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
        float lx = dx * std::cos(r) + dy * std::sin(r), ly = -dx * std::sin(r) + dy * std::cos(r);
        float edge = std::min(hw - std::fabs(lx), hh - std::fabs(ly));
        uint32_t got = canvas.At(x, y);
        if (edge < -1.5f) {
          ++checked_out;
          ASSERT_EQ(got, kBlack) << "outside at " << x << "," << y << " turned " << cs.deg;
        } else if (edge > 1.5f && std::fabs(lx) > 1.5f) {
          ++checked_in;
          uint32_t want = (lx < 0) != cs.mirror ? kRed : kGreen;
          ASSERT_EQ(got, want) << "inside at " << x << "," << y << " turned " << cs.deg;
        }
      }
    EXPECT_GT(checked_in, 2000);
    EXPECT_GT(checked_out, 30000);
  }
  // A few pixels by hand: 80 x 40 at 90 degrees stands upright, red above (its left side
  // turned clockwise on screen), green below.
  Pixels canvas(200, 200);
  DrawTexQuad(canvas.Target(), canvas.Target().Bounds(), Turned(*img, {100, 100}, 2, 90, false));
  EXPECT_EQ(canvas.At(100, 70), kRed);
  EXPECT_EQ(canvas.At(100, 130), kGreen);
  EXPECT_EQ(canvas.At(118, 100 - 10), kRed);   // 18 px right of the axis: inside the 40 px width
  EXPECT_EQ(canvas.At(122, 100 - 10), kBlack);  // 22 px: outside
  EXPECT_EQ(canvas.At(100, 57), kBlack);        // beyond the top end (60)
}

TEST(SoftwareBlit, DrawingStaysInsideTheClipAndTheTarget) {
  auto img = Halves(40, 20);
  struct Case {
    const char* what;
    Vec2 centre;
    float deg;
    PixelRect clip;
    float scale = 4;
  } cases[] = {
      {"turned quad, clip in the middle", {50, 50}, 25, {30, 40, 70, 60}},
      {"hanging over the top-left corner", {2, -3}, 40, {0, 0, 100, 100}},
      {"hanging over the bottom-right corner", {98, 97}, -35, {0, 0, 100, 100}},
      {"larger than the target", {50, 50}, 10, {-20, -20, 130, 130}},
      {"clip beside the quad", {20, 20}, 0, {70, 70, 90, 90}},
      {"enormous", {50, 50}, 33, {10, 10, 90, 90}, 1e7f},
      {"not a number", {NAN, 50}, 0, {0, 0, 100, 100}},
  };
  for (const Case& cs : cases) {
    // The target is the middle of a larger buffer, so a write past its edges shows.
    Pixels buffer(140, 140, kBlue);
    PixelTarget target{buffer.px.data() + 20 * 140 + 20, 100, 100, 140};
    PixelRect clip = cs.clip.Intersect(target.Bounds());
    TexQuad q = Turned(*img, cs.centre, cs.scale, cs.deg, false);
    q.tint = {255, 255, 255, 255};
    DrawTexQuad(target, cs.clip.Intersect(target.Bounds()), q);
    int changed = 0;
    for (int y = 0; y < 140; ++y)
      for (int x = 0; x < 140; ++x) {
        int tx = x - 20, ty = y - 20;
        bool in_clip = tx >= clip.x0 && tx < clip.x1 && ty >= clip.y0 && ty < clip.y1;
        if (buffer.At(x, y) != kBlue) {
          ++changed;
          ASSERT_TRUE(in_clip) << cs.what << ": drew at " << tx << "," << ty;
        }
      }
    // Whatever part of the quad falls inside the clip is drawn.
    std::string what = cs.what;
    if (what == "clip beside the quad" || what == "not a number") EXPECT_EQ(changed, 0) << cs.what;
    else if (what == "enormous") EXPECT_EQ(changed, 80 * 80);
    else EXPECT_GT(changed, 100) << cs.what;
    // Rays about the same centre, their spans ending on the clip's edges, stay inside too.
    Pixels sun(140, 140, kBlue);
    PixelTarget sky{sun.px.data() + 20 * 140 + 20, 100, 100, 140};
    Rays rays;
    rays.centre = cs.centre;
    rays.radius = 10 * cs.scale;
    rays.count = 7;
    rays.first = cs.deg * kDegToRad;
    rays.step = 2 * 3.14159265f / 7;
    FillRays(sky, clip, rays, {255, 255, 0, 200});
    for (int y = 0; y < 140; ++y)
      for (int x = 0; x < 140; ++x) {
        int tx = x - 20, ty = y - 20;
        bool in_clip = tx >= clip.x0 && tx < clip.x1 && ty >= clip.y0 && ty < clip.y1;
        if (sun.At(x, y) != kBlue) {
          ASSERT_TRUE(in_clip) << cs.what << ": rays drew at " << tx << "," << ty;
        }
      }
  }
}

TEST(SoftwareBlit, BlendsWithOpacityTintAndTranslucentTexels) {
  struct Case {
    const char* what;
    uint32_t texel;  // straight ARGB
    Rgba8 tint;
    uint32_t below, want;
  } cases[] = {
      {"opaque copy", 0xFF336699, {}, kBlack, 0xFF336699},
      {"half opacity over black", 0xFFFFFFFF, {255, 255, 255, 128}, kBlack, 0xFF808080},
      {"tinted red", 0xFFFFFFFF, {255, 0, 0, 255}, kBlue, kRed},
      {"translucent texel", 0x80FF0000, {}, kBlue, 0xFF80007F},
      {"clear texel", 0x00FF0000, {}, kBlue, kBlue},
      {"invisible tint", 0xFFFFFFFF, {255, 255, 255, 0}, kBlue, kBlue},
  };
  for (const Case& cs : cases) {
    std::vector<uint32_t> px(16, cs.texel);
    auto img = SoftImage::FromStraightArgb(4, 4, px.data());
    for (float scale : {1.f, 2.5f}) {  // a plain copy and a filtered one
      Pixels canvas(20, 20, cs.below);
      TexQuad q;
      q.image = img.get();
      q.src = {0, 0, 4, 4};
      q.origin = {2, 2};
      q.axis_s = {4 * scale, 0};
      q.axis_t = {0, 4 * scale};
      q.u1 = q.v1 = 4;
      q.tint = cs.tint;
      DrawTexQuad(canvas.Target(), canvas.Target().Bounds(), q);
      uint32_t got = canvas.At(4, 4);
      for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(int((got >> shift) & 255), int((cs.want >> shift) & 255), 1) << cs.what << " scale " << scale;
    }
  }
  // A solid fill and a rounded one: corners stay clear, the middle is filled.
  Pixels canvas(40, 40);
  FillRoundedRect(canvas.Target(), canvas.Target().Bounds(), {5, 5, 30, 20}, 8, {0, 255, 0, 255});
  EXPECT_EQ(canvas.At(20, 15), kGreen);
  EXPECT_EQ(canvas.At(5, 5), kBlack);
  EXPECT_EQ(canvas.At(6, 14), kGreen);
  EXPECT_EQ(canvas.At(34, 24), kBlack);
}

// ---------------------------------------------------------------- whole frames

std::shared_ptr<Sprite> Blob(int n) {
  std::vector<uint32_t> px(size_t(n * n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      bool in = (x - n / 2) * (x - n / 2) + (y - n / 2) * (y - n / 2) < n * n / 4;
      px[size_t(y * n + x)] = (in ? 0xFF000000u : 0) | uint32_t(x * 255 / n) << 16 | uint32_t(y * 255 / n) << 8 | 0x60;
    }
  return Sprite::Whole(Texture::FromPixels(n, n, px.data(), "blob"));
}

void BuildBusyScene() {
  SceneManager::Register("BlitFrames", [] {});
  SceneManager::LoadImmediately("BlitFrames");
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
  auto blob = Blob(120);
  for (int i = 0; i < 40; ++i) {
    GameObject* go = GameObject::Create("Blob");
    go->transform().SetPosition({float(i % 6) - 2.5f, float(i / 6) * 1.3f - 4, 0});
    go->transform().SetLocalEulerAngles({0, 0, float(i * 23 % 360)});
    go->transform().SetLocalScale({0.7f + (i % 4) * 0.3f, 0.8f + (i % 3) * 0.2f, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = blob;
    sr->flipX = i % 3 == 0;
    sr->color = i % 5 == 0 ? Color{1, 0.5f, 0.5f, 0.7f} : Color::White();
  }
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 8; ++i) {
    GameObject* go = GameObject::Create("Panel", &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSizeDelta({200, 90});
    rt->SetAnchoredPosition({150.f + (i % 4) * 250.f, -200.f - (i / 4) * 700.f});
    go->AddComponent<Image>()->color = {1, 1, 1, 0.5f};
  }
}

uint32_t* Row(SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch); }

enum class Raster { Ours, Sdl };

// One frame of the busy scene through a software renderer on a fresh surface: our blitter, or
// SDL's own drawing.
SDL_Surface* RenderBusy(Raster raster, int helpers, bool direct) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    std::unique_ptr<Backend> backend;
    if (raster == Raster::Ours) {
      auto soft = std::make_unique<SoftwareBackend>(renderer);
      if (helpers >= 0) soft->SetRasterHelpers(helpers);
      if (direct) soft->SetDirectTarget(surface);
      backend = std::move(soft);
    } else {
      backend = std::make_unique<SdlBackend>(renderer);
    }
    SceneRenderer scene(std::move(backend));
    scene.DrawFrame();
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  return surface;
}

// A band starts at the last drawing that paints all of it opaquely. Whatever the covering
// drawing is, the band must come out exactly as drawing everything in order would make it.
TEST(SoftwareBlit, SkippingCoveredDrawingsNeverChangesTheBand) {
  auto halves = Halves(40, 20);
  std::vector<uint32_t> see_through(40 * 20, 0x80FFFFFFu);
  auto translucent = SoftImage::FromStraightArgb(40, 20, see_through.data());
  const PixelRect all{0, 0, 40, 20};
  auto cover = [&](const SoftImage* img) {
    SoftDraw d;
    d.clip = all;
    d.quad = Turned(*halves, {20, 10}, 1, 0, false);
    d.quad.image = img;
    if (!img) d.quad.tint = {0, 0, 255, 255};
    return d;
  };
  struct Case {
    const char* what;
    SoftDraw top;
    bool hides;  // whether nothing under it shows
  };
  std::vector<Case> cases;
  cases.push_back({"an opaque picture", cover(halves.get()), true});
  cases.push_back({"a solid colour", cover(nullptr), true});
  Case tinted{"a tinted opaque picture", cover(halves.get()), true};
  tinted.top.quad.tint = {200, 100, 50, 255};
  cases.push_back(tinted);
  Case faded{"an opaque picture at 99 % opacity", cover(halves.get()), false};
  faded.top.quad.tint.a = 252;
  cases.push_back(faded);
  cases.push_back({"a translucent picture", cover(translucent.get()), false});
  Case turned{"a slightly turned picture", cover(halves.get()), false};
  turned.top.quad = Turned(*halves, {20, 10}, 1, 3, false);
  cases.push_back(turned);
  Case clipped{"a picture clipped short of the band", cover(halves.get()), false};
  clipped.top.clip = {0, 0, 40, 15};
  cases.push_back(clipped);
  Case short_of{"a picture a pixel short", cover(halves.get()), false};
  short_of.top.quad.axis_s.x = 39;
  cases.push_back(short_of);
  Case broken{"a picture that reads outside itself (draws nothing)", cover(halves.get()), false};
  broken.top.quad.src = {0, 0, 41, 20};
  cases.push_back(broken);

  for (const Case& c : cases) {
    SoftDraw under;
    under.clip = all;
    under.quad = Turned(*halves, {20, 10}, 2.5f, 30, true);  // covers the band
    std::vector<SoftDraw> draws{under, c.top};
    Pixels expected(40, 20), got(40, 20);
    for (const SoftDraw& d : draws) DrawTexQuad(expected.Target(), d.clip, d.quad);
    ExecuteDraws(got.Target(), draws, all);
    EXPECT_EQ(got.px, expected.px) << c.what;
    // The case shows what it says: under a covering drawing the band is as if only it had
    // been drawn, and under the others the first drawing shows.
    Pixels alone(40, 20);
    DrawTexQuad(alone.Target(), c.top.clip, c.top.quad);
    EXPECT_EQ(alone.px == expected.px, c.hides) << c.what;
  }
}

TEST(SoftwareBlit, WholeFramesDoNotDependOnThreadsOrTheWayOut) {
  Screen::SetSize(540, 960);
  BuildBusyScene();
  SDL_Surface* one = RenderBusy(Raster::Ours, 0, false);
  for (auto [helpers, direct] : {std::pair{3, false}, std::pair{5, true}, std::pair{0, true}}) {
    SDL_Surface* other = RenderBusy(Raster::Ours, helpers, direct);
    int differing = 0;
    for (int y = 0; y < one->h; ++y)
      for (int x = 0; x < one->w; ++x) differing += Row(one, y)[x] != Row(other, y)[x];
    EXPECT_EQ(differing, 0) << helpers << " helpers, direct " << direct;
    SDL_FreeSurface(other);
  }
  SDL_FreeSurface(one);
  SceneManager::UnloadActive();
  Screen::SetSize(1080, 1920);
}

TEST(SoftwareBlit, FramesMatchSdlsOwnDrawingApartFromSmoothedEdges) {
  Screen::SetSize(540, 960);
  BuildBusyScene();
  SDL_Surface* ours = RenderBusy(Raster::Ours, -1, false);
  SDL_Surface* sdl = RenderBusy(Raster::Sdl, -1, false);
  // SDL samples turned quads without filtering, so only their edges and fine detail differ.
  int64_t total = 0;
  int far = 0;
  for (int y = 0; y < ours->h; ++y)
    for (int x = 0; x < ours->w; ++x) {
      uint32_t a = Row(ours, y)[x], b = Row(sdl, y)[x];
      int worst = 0;
      for (int shift : {0, 8, 16}) {
        int d = std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
        total += d;
        worst = std::max(worst, d);
      }
      far += worst > 24;
    }
  double pixels = double(ours->w) * ours->h;
  EXPECT_LT(total / (3 * pixels), 1.5);
  EXPECT_LT(far / pixels, 0.03);
  SDL_FreeSurface(ours);
  SDL_FreeSurface(sdl);
  SceneManager::UnloadActive();
  Screen::SetSize(1080, 1920);
}

// Through the scene: a sprite turned in the world shows its halves where the camera puts them.
TEST(SoftwareBlit, TurnedSpriteInTheWorldLandsWhereTheCameraPutsIt) {
  Screen::SetSize(1080, 1920);
  SceneManager::Register("BlitWorld", [] {});
  SceneManager::LoadImmediately("BlitWorld");
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  std::vector<uint32_t> rgba(100 * 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) rgba[size_t(y * 100 + x)] = x < 50 ? 0xFF0000FF : 0xFF00FF00;  // bytes R G B A
  GameObject* go = GameObject::Create("Halves");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Whole(Texture::FromPixels(100, 50, rgba.data(), "halves"));
  SoftwareFrame frame;
  struct Case {
    float deg;
    bool flip;
  } cases[] = {{0, false}, {30, false}, {90, false}, {90, true}, {-150, true}};
  for (const Case& cs : cases) {
    go->transform().SetLocalEulerAngles({0, 0, cs.deg});
    sr->flipX = cs.flip;
    SDL_Surface* s = frame.Render();
    ASSERT_NE(s, nullptr);
    float r = cs.deg * kDegToRad;
    // Local units (y up) to screen pixels: 100 per unit around the centre (540, 960).
    auto probe = [&](float lx, float ly) {
      float wx = std::cos(r) * lx - std::sin(r) * ly, wy = std::sin(r) * lx + std::cos(r) * ly;
      return Row(s, int(960 - wy * 100))[int(540 + wx * 100)] & 0xFFFFFF;
    };
    uint32_t left = cs.flip ? 0x00FF00 : 0xFF0000, right = cs.flip ? 0xFF0000 : 0x00FF00;
    EXPECT_EQ(probe(-0.25f, 0.1f), left) << cs.deg;
    EXPECT_EQ(probe(0.3f, -0.15f), right) << cs.deg;
    EXPECT_EQ(probe(0.6f, 0), 0u) << cs.deg;
    EXPECT_EQ(probe(0, 0.33f), 0u) << cs.deg;
  }
  SceneManager::UnloadActive();
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

// Pixman draws the unturned, untinted drawings where the game is built with it. It must draw
// what ours would: copies and fills alike to the last bit, scaled pictures within a rounding
// step of its coarser filter weights.
TEST(SoftwareBlit, PixmanSpansDrawWhatOursDraw) {
  if (!PixmanSpans()) GTEST_SKIP() << "built without pixman";
  std::vector<uint32_t> argb(64 * 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      uint32_t a = uint32_t(std::clamp(300 - (x - 32) * (x - 32) - (y - 24) * (y - 24) / 2, 0, 255));
      argb[size_t(y * 64 + x)] = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t((x ^ y) & 255);
    }
  auto soft = SoftImage::FromStraightArgb(64, 48, argb.data());
  auto opaque = Halves(64, 48);
  auto rect = [](const SoftImage* img, Rect dst, bool mirror, uint8_t alpha) {
    TexQuad q;
    q.image = img;
    q.tint = {255, 255, 255, alpha};
    q.origin = {dst.x, dst.y};
    q.axis_s = {dst.width, 0};
    q.axis_t = {0, dst.height};
    if (img) {
      q.src = {0, 0, img->w, img->h};
      q.u0 = mirror ? float(img->w) : 0, q.u1 = mirror ? 0 : float(img->w);
      q.v1 = float(img->h);
    } else {
      q.tint = {40, 200, 90, alpha};
    }
    return q;
  };
  struct Case {
    const char* what;
    TexQuad quad;
    int tolerance;  // per channel
  } cases[] = {
      {"a copy", rect(soft.get(), {10, 7, 64, 48}, false, 255), 0},
      {"a mirrored copy", rect(soft.get(), {10, 7, 64, 48}, true, 255), 0},
      {"a faded copy", rect(soft.get(), {10, 7, 64, 48}, false, 140), 0},
      {"an opaque copy", rect(opaque.get(), {3, 50, 64, 48}, false, 255), 0},
      {"a solid fill", rect(nullptr, {5.3f, 9.6f, 70.2f, 41.1f}, false, 255), 0},
      {"a translucent fill", rect(nullptr, {5, 9, 70, 41}, false, 115), 0},
      {"scaled up", rect(soft.get(), {4, 2, 88, 67}, false, 255), 2},
      {"scaled down and faded", rect(soft.get(), {20, 30, 39, 29}, false, 200), 2},
      {"an opaque picture scaled", rect(opaque.get(), {0, 0, 100, 100}, false, 255), 2},
  };
  for (const Case& c : cases) {
    Pixels ours(100, 100, 0xFF405060u), theirs(100, 100, 0xFF405060u);
    PixelRect clip{2, 3, 97, 95};
    SetPixmanSpans(false);
    DrawTexQuad(ours.Target(), clip, c.quad);
    SetPixmanSpans(true);
    DrawTexQuad(theirs.Target(), clip, c.quad);
    int worst = 0;
    for (size_t i = 0; i < ours.px.size(); ++i)
      for (int shift : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(int((ours.px[i] >> shift) & 255) - int((theirs.px[i] >> shift) & 255)));
    EXPECT_LE(worst, c.tolerance) << c.what;
  }
}

}  // namespace
}  // namespace zn
