#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/core/time.h"
#include "engine/render/capture.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/software_backend.h"
#include "engine/render/software_blit.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/frames.h"

namespace zn {
namespace {

std::shared_ptr<Sprite> Solid(uint32_t rgba_le, int w, int h) {
  std::vector<uint32_t> px(size_t(w * h), rgba_le);
  return Sprite::Whole(Texture::FromPixels(w, h, px.data(), "solid"));
}

uint32_t PixelAt(SDL_Surface* s, int x, int y) {  // ARGB
  return static_cast<const uint32_t*>(s->pixels)[size_t(y) * (s->pitch / 4) + x] & 0xFFFFFFu;
}

TEST(Renderer, SpritesAndImagesColourThePixelsWhereTheyAre) {
  Screen::SetSize(1080, 1920);
  SceneManager::Register("PixelTest", [] {});
  SceneManager::LoadImmediately("PixelTest");
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  // 100 x 100 pixels at 100 per unit is one world unit, 100 screen pixels at 1080 x 1920.
  GameObject* red = GameObject::Create("Red");
  red->transform().SetPosition({2, 3, 0});
  red->AddComponent<SpriteRenderer>()->sprite = Solid(0xFF0000FF, 100, 100);  // bytes R G B A
  GameObject* green = GameObject::Create("Green");  // over the red one's right half, by sorting order
  green->transform().SetPosition({2.5f, 3, 0});
  auto* g = green->AddComponent<SpriteRenderer>();
  g->sprite = Solid(0xFF00FF00, 100, 100);
  g->sortingOrder = 1;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = GameObject::Create("Panel", &canvas->transform());
  auto* rt = panel->AddComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetSizeDelta({100, 50});
  rt->SetAnchoredPosition({100, -100});
  panel->AddComponent<Image>()->color = {0, 0, 1, 1};

  SoftwareFrame frame;
  SDL_Surface* s = frame.Render();
  ASSERT_NE(s, nullptr);
  struct Probe {
    int x, y;
    uint32_t rgb;
    const char* what;
  };
  // World (2, 3) is screen (740, 660) from the top-left; the red square spans 690..790.
  const Probe probes[] = {
      {700, 620, 0xFF0000, "red sprite, left half"},
      {780, 700, 0x00FF00, "green sprite on top"},
      {685, 660, 0x000000, "left of the red sprite"},
      {740, 605, 0x000000, "above the sprites"},
      {100, 100, 0x0000FF, "UI panel centre"},
      {52, 77, 0x0000FF, "UI panel inside its corner"},
      {48, 100, 0x000000, "left of the panel"},
      {100, 127, 0x000000, "below the panel"},
  };
  for (const Probe& p : probes) EXPECT_EQ(PixelAt(s, p.x, p.y), p.rgb) << p.what << " at " << p.x << "," << p.y;

  // Switched off, it is gone from the next frame.
  red->GetComponent<SpriteRenderer>()->SetEnabled(false);
  s = frame.Render();
  EXPECT_EQ(PixelAt(s, 700, 620), 0x000000u);
  SceneManager::UnloadActive();
}

// Headless runs draw a frame only for a picture, seconds apart, and a label such as a coin
// count reads differently each time: its old pictures must still go.
TEST(Renderer, LabelsDrawnSecondsApartDoNotPileUp) {
  Screen::SetSize(540, 960);
  SceneManager::Register("LabelTest", [] {});
  SceneManager::LoadImmediately("LabelTest");
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* label = GameObject::Create("Coins", &canvas->transform());
  label->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
  auto* text = label->AddComponent<Text>();
  GameObject* title = GameObject::Create("Title", &canvas->transform());
  title->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
  title->AddComponent<Text>()->text = "Dance!";

  SoftwareFrame frame;
  for (int shot = 0; shot < 40; ++shot) {
    text->text = std::to_string(25 + 10 * shot);
    ASSERT_NE(frame.Render(), nullptr);
    for (int f = 0; f < 90; ++f) Time::Advance(Time::kFixedStep);  // 1.5 s between pictures
    if (shot % 3 == 2) Time::Reset();  // an in-process restart starts the game clock again
  }
  // The title and the counts of the last three seconds (this one and two before); all forty
  // would stay if labels aged by drawn frames.
  EXPECT_LE(frame.renderer()->CachedTextCount(), 4u);
  EXPECT_GE(frame.renderer()->CachedTextCount(), 2u);

  // Drawn every frame in a window, a label stays cached however long it shows.
  for (int f = 0; f < 400; ++f) {
    Time::Advance(Time::kFixedStep);
    frame.Render();
  }
  EXPECT_EQ(frame.renderer()->CachedTextCount(), 2u);
  SceneManager::UnloadActive();
}

// The coin counter's label: a number too wide for it stays on one line inside its rectangle
// (a wrapping label would drop the last digit under the bar).
TEST(Renderer, AShrinkToFitLabelStaysOnOneLineInsideItsRectangle) {
  Screen::SetSize(1080, 1920);
  SceneManager::Register("FitTest", [] {});
  SceneManager::LoadImmediately("FitTest");
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* label = GameObject::Create("Coins", &canvas->transform());
  auto* rt = label->AddComponent<RectTransform>();
  rt->SetSizeDelta({150, 100});  // centred: x 465..615, y 910..1010 from the top
  auto* text = label->AddComponent<Text>();
  text->text = "1234567";
  text->fontSize = 64;
  text->color = {1, 1, 1, 1};
  text->shrinkToFit = true;
  SoftwareFrame frame;
  SDL_Surface* s = frame.Render();
  ASSERT_NE(s, nullptr);
  int inside = 0, outside = 0;
  for (int y = 850; y < 1100; ++y)
    for (int x = 380; x < 700; ++x) {
      bool ink = (PixelAt(s, x, y) & 0xFF) > 0x40;
      bool in = x >= 465 && x < 615 && y >= 910 && y < 1010;
      (in ? inside : outside) += ink;
    }
  EXPECT_GT(inside, 300) << "the number is drawn";
  EXPECT_EQ(outside, 0) << "nothing wraps below or spills beside the rectangle";
  SceneManager::UnloadActive();
}

// Recordings draw the scene at a size of their own and without the interface: the world and the
// canvases behind it only, framed as a screen of that size would show them, and the real
// screen's layout is back afterwards.
TEST(Renderer, DrawingAtAnotherSizeLeavesTheInterfaceOutAndTheScreenAsItWas) {
  Screen::SetSize(1536, 2048);
  SceneManager::Register("OffscreenTest", [] {});
  SceneManager::LoadImmediately("OffscreenTest");
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  GameObject* back = GameObject::Create("Back");
  back->AddComponent<Canvas>()->sortingOrder = -10;
  GameObject* sky = GameObject::Create("Sky", &back->transform());
  auto* sky_rt = sky->AddComponent<RectTransform>();
  sky_rt->SetAnchors({0, 0}, {1, 1});
  sky_rt->SetSizeDelta({0, 0});
  sky->AddComponent<Image>()->color = {0, 0, 1, 1};
  GameObject* red = GameObject::Create("Red");
  red->AddComponent<SpriteRenderer>()->sprite = Solid(0xFF0000FF, 100, 100);  // one unit at the centre
  GameObject* front = GameObject::Create("Front");
  front->AddComponent<Canvas>();
  GameObject* button = GameObject::Create("Button", &front->transform());
  auto* rt = button->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta({300, 300});
  button->AddComponent<Image>()->color = {0, 1, 0, 1};
  // A corner badge moves with the screen's shape: it shows whether the layout came back.
  GameObject* badge = GameObject::Create("Badge", &front->transform());
  auto* badge_rt = badge->AddComponent<RectTransform>();
  badge_rt->SetAnchors({1, 1}, {1, 1});
  badge_rt->SetPivot({1, 1});
  badge_rt->SetSizeDelta({100, 100});
  LayoutAll();
  Vec3 before[4];
  badge_rt->GetWorldCorners(before);

  SDL_Surface* s = FrameCapture::RenderAt(360, 640, false);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 360);
  EXPECT_EQ(s->h, 640);
  // 640 pixels for 19.2 units: the red unit spans about 33 pixels round the centre.
  EXPECT_EQ(PixelAt(s, 180, 320), 0xFF0000u);
  EXPECT_EQ(PixelAt(s, 180 + 30, 320), 0x0000FFu);  // beside it the sky, not the green button
  EXPECT_EQ(PixelAt(s, 10, 10), 0x0000FFu);
  SDL_FreeSurface(s);
  s = FrameCapture::RenderAt(360, 640, true);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(PixelAt(s, 180, 320), 0x00FF00u);  // with the interface the button covers it
  SDL_FreeSurface(s);
  // Drawn twice as large and averaged down: the same picture, with blended edges.
  s = FrameCapture::RenderAt(360, 640, false, 2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 360);
  EXPECT_EQ(PixelAt(s, 180, 320), 0xFF0000u);
  EXPECT_EQ(PixelAt(s, 10, 10), 0x0000FFu);
  SDL_FreeSurface(s);

  EXPECT_EQ(Screen::width(), 1536);
  EXPECT_EQ(Screen::height(), 2048);
  Vec3 after[4];
  badge_rt->GetWorldCorners(after);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(after[i].x, before[i].x) << "corner " << i;
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(after[i].y, before[i].y) << "corner " << i;
  EXPECT_EQ(FrameCapture::RenderAt(0, 640, false), nullptr);
  FrameCapture::ReleaseOffscreen();
  SceneManager::UnloadActive();
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

// A burst of rays: drawn where its rays are and not between them, fading out towards its edge,
// turning with its object.
TEST(Renderer, RayBurstsDrawTheirRaysFadingOutAndTurnWithTheirObject) {
  Screen::SetSize(400, 400);
  SceneManager::Register("RayTest", [] {});
  SceneManager::LoadImmediately("RayTest");
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* sun = GameObject::Create("Sun", &canvas->transform());
  auto* rt = sun->AddComponent<RectTransform>();
  rt->SetSizeDelta({1920, 1920});  // 400 pixels: a 400 × 400 screen shows 1920 units of height
  auto* rays = sun->AddComponent<RayBurst>();
  rays->count = 4;
  rays->share = 0.5f;
  rays->fadeFrom = 0.5f;
  rays->color = {1, 1, 1, 1};
  // The first ray starts along +x and runs clockwise on the screen (y down) for an eighth of
  // a turn; the rays are a quarter turn apart.
  auto brightness = [](SDL_Surface* s, double angle_deg, double r) {
    double a = angle_deg * 3.14159265358979 / 180;
    return int(PixelAt(s, int(200 + r * std::cos(a)), int(200 + r * std::sin(a))) & 0xFF);
  };
  SoftwareFrame frame;
  SDL_Surface* s = frame.Render();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(brightness(s, 22.5, 60), 255);       // in the first ray, before the fade
  EXPECT_EQ(brightness(s, 112.5, 60), 255);      // in the second
  EXPECT_EQ(brightness(s, 67.5, 60), 0);         // between them
  int half_way = brightness(s, 22.5, 150);       // three quarters out: half faded
  EXPECT_NEAR(half_way, 128, 8);
  EXPECT_LE(brightness(s, 22.5, 199.5), 2);      // at the edge: gone
  EXPECT_EQ(PixelAt(s, 5, 5), 0u);               // outside the circle
  // Turned by -22.5 degrees (clockwise on the screen), the rays turn with it.
  sun->transform().SetLocalEulerAngles({0, 0, -22.5f});
  s = frame.Render();
  EXPECT_EQ(brightness(s, 45, 60), 255);  // the first ray now runs from 22.5 to 67.5 degrees
  EXPECT_EQ(brightness(s, 10, 60), 0);
  EXPECT_EQ(brightness(s, 80, 60), 0);
  // Drawn in whole steps of a twelfth of a ray and its gap (7.5 degrees): a turn short of half a
  // step draws the step before, more than half a step the next.
  rays->turnStep = 1.f / 12;
  sun->transform().SetLocalEulerAngles({0, 0, -22.5f - 3.f});
  s = frame.Render();
  EXPECT_EQ(brightness(s, 24.5, 60), 255);  // still from 22.5 degrees
  EXPECT_EQ(brightness(s, 20.5, 60), 0);
  sun->transform().SetLocalEulerAngles({0, 0, -22.5f - 4.5f});
  s = frame.Render();
  EXPECT_EQ(brightness(s, 32, 60), 255);  // now from 30 degrees
  EXPECT_EQ(brightness(s, 28, 60), 0);
  // On the window's own pixels, a turn within the step changes nothing, so nothing is drawn.
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(window, nullptr);
  {
    auto backend = std::make_unique<SoftwareBackend>(nullptr);
    SoftwareBackend* soft = backend.get();
    soft->SetDirectTarget(window);
    SceneRenderer scene(std::move(backend));
    scene.DrawFrame();
    EXPECT_FALSE(soft->Damage().empty());
    for (float turn = 0.25f; turn < 3.f; turn += 0.25f) {
      sun->transform().SetLocalEulerAngles({0, 0, -22.5f - 4.5f - turn});
      scene.DrawFrame();
      EXPECT_TRUE(soft->Damage().empty()) << "turned " << turn << " degrees more";
    }
  }
  SDL_FreeSurface(window);
  SceneManager::UnloadActive();
  Screen::SetSize(1080, 1920);
}

// Rays that turn in steps at every frame, over a backdrop and under panels that now and then move,
// fade or hide: each frame is composed of the kept pictures under and over the rays, the rays
// blended through the masks kept for the steps they come back to. Every frame is the frame drawn
// afresh but for rounding (the panels are blended together before they are laid over the rays).
TEST(Renderer, FramesComposedAroundTurningRaysAreTheFramesDrawnAfresh) {
  Screen::SetSize(240, 180);
  SceneManager::Register("TurningRays", [] {});
  SceneManager::LoadImmediately("TurningRays");
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto panel = [&](const char* name, Vec2 size, Vec2 at, Color color) {
    GameObject* go = GameObject::Create(name, &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    go->AddComponent<Image>()->color = color;
    return go;
  };
  GameObject* backdrop = panel("Backdrop", {1000, 700}, {0, 0}, {0.2f, 0.4f, 0.7f, 1});
  GameObject* sun = GameObject::Create("Sun", &canvas->transform());
  sun->AddComponent<RectTransform>()->SetSizeDelta({1400, 1400});
  auto* rays = sun->AddComponent<RayBurst>();
  rays->count = 10;
  rays->fadeFrom = 0.4f;
  rays->color = {1, 0.9f, 0.5f, 0.8f};
  rays->turnStep = 1.f / 15;
  std::vector<GameObject*> panels;
  for (int i = 0; i < 5; ++i)
    panels.push_back(panel("Panel", {120.f + 30 * float(i), 90}, {float(i % 3) * 150 - 150, float(i / 3) * 160 - 80},
                           {1, 1, 1, 0.4f + 0.12f * float(i)}));
  test::Repeatable random{99u};
  const bool pixman = PixmanSpans();
  std::optional<SoftwareFrame> kept;
  for (int step = 0; step < 60; ++step) {
    if (step % 30 == 0) {
      // With pixman's spans where the game has them, and with ours alone.
      SetPixmanSpans(pixman && step == 0);
      kept.emplace();
    }
    sun->transform().SetLocalEulerAngles({0, 0, -5.1f * float(step)});  // round again every seven frames
    if (step % 4 == 3) {
      GameObject* go = random.Next(6) == 0 ? backdrop : panels[size_t(random.Next(5))];
      auto* rt = go->GetComponent<RectTransform>();
      switch (random.Next(3)) {
        case 0: rt->SetAnchoredPosition(rt->anchoredPosition() + Vec2{float(random.Next(41) - 20), float(random.Next(41) - 20)}); break;
        case 1: go->GetComponent<Image>()->color.a = float(random.Next(4) + 1) / 4; break;
        default: go->SetActive(!go->activeSelf()); break;
      }
    }
    SDL_Surface* composed = kept->Render();
    SoftwareFrame fresh;
    SDL_Surface* whole = fresh.Render();
    ASSERT_TRUE(composed && whole);
    // Where all the rays meet, at their centre, a kept mask holds the opacity they give together,
    // rounded once more than when they are drawn one after another.
    int worst = 0, worst_at_centre = 0;
    for (int y = 0; y < whole->h; ++y)
      for (int x = 0; x < whole->w; ++x) {
        int& most = std::abs(x - 120) <= 1 && std::abs(y - 90) <= 1 ? worst_at_centre : worst;
        most = std::max(most, test::LevelsApart(PixelAt(composed, x, y), PixelAt(whole, x, y)));
      }
    ASSERT_LE(worst_at_centre, 4) << "step " << step;
    ASSERT_LE(worst, 2) << "step " << step;
  }
  SetPixmanSpans(pixman);
  SceneManager::UnloadActive();
  Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace zn
