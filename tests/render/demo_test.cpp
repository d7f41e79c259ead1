// A small scene of every kind of drawing, saved as a picture to look at, with the clipping of a
// scroll view checked on its pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/widgets.h"

namespace zn {
namespace {

// A rounded card with a dark rim, 60 px corners: the nine-slice border.
std::shared_ptr<Sprite> Card() {
  const int n = 180, r = 60;
  std::vector<uint32_t> px(n * n, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The nearest point of the inner square from 60 to 119. Distance from it gives straight
      // sides and round corners: pixel (0, 0) is about 85 away and stays clear, while (90, 0) is
      // exactly 60 away and belongs to the rim.
      int cx = std::clamp(x, r, n - 1 - r), cy = std::clamp(y, r, n - 1 - r);
      float d = std::sqrt(float((x - cx) * (x - cx) + (y - cy) * (y - cy)));
      if (d > r) continue;
      uint32_t rgb = d > r - 8 ? 0x402a10 : 0xffffff;
      // Swaps red and blue, as the pixels hold red in the lowest byte: 0x402a10 becomes
      // 0xFF102A40.
      px[size_t(y * n + x)] = 0xFF000000u | ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >> 16);
    }
  auto s = Sprite::Whole(Texture::FromPixels(n, n, px.data(), "card"));
  // The border equals the corner radius, so slicing stretches only the straight parts.
  for (float& b : s->border) b = r;
  return s;
}

std::shared_ptr<Sprite> Arrow() {
  // The shaft fills columns 0 to 69 and rows 26 to 54; from column 70 the head narrows from a half
  // height of 40 to almost nothing at the right edge.
  const int w = 120, h = 80;
  std::vector<uint32_t> px(w * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 70 ? (y > 25 && y < 55) : (std::abs(y - 40) < (w - x) * 0.8f)) px[size_t(y * w + x)] = 0xFF2060F0;
  return Sprite::Whole(Texture::FromPixels(w, h, px.data(), "arrow"));
}

GameObject* Panel(const char* name, Transform* parent, Vec2 anchored, Vec2 size, Color c, std::shared_ptr<Sprite> sprite) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  // Anchored to the middle of the parent's top edge, so a negative y moves the panel down.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(anchored);
  auto* img = go->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->type = Image::Type::Sliced;
  img->color = c;
  return go;
}

TEST(Renderer, DemoSceneDrawsAndClipsTheScrollView) {
  Screen::SetSize(720, 1280);
  SceneManager::Register("Demo", [] {});
  SceneManager::LoadImmediately("Demo");
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0.55f, 0.8f, 0.95f, 1};
  auto arrow = Arrow();
  for (int i = 0; i < 3; ++i) {
    GameObject* a = GameObject::Create("Arrow");
    a->transform().SetPosition({-3.f + i * 3.f, -6.5f, 0});
    a->transform().SetLocalEulerAngles({0, 0, i * 30.f});
    a->transform().SetLocalScale({1.5f, 1.5f, 1});
    auto* sr = a->AddComponent<SpriteRenderer>();
    sr->sprite = arrow;
    sr->flipX = i == 2;
  }
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto card = Card();
  GameObject* title = Panel("Title", &canvas->transform(), {0, -160}, {900, 200}, {1, 0.85f, 0.3f, 1}, card);
  GameObject* label = GameObject::Create("Label", &title->transform());
  auto* lrt = label->AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size make the label fill the title.
  lrt->SetAnchors({0, 0}, {1, 1});
  lrt->SetSizeDelta({0, 0});
  auto* text = label->AddComponent<Text>();
  text->text = "Zandrimo 123";
  text->fontSize = 96;
  text->outline = true;
  text->color = {1, 1, 1, 1};
  text->outlineColor = {0.35f, 0.2f, 0.05f, 1};

  GameObject* view = Panel("View", &canvas->transform(), {0, -700}, {900, 600}, {1, 1, 1, 0.5f}, card);
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("Content", &view->transform());
  auto* crt = content->AddComponent<RectTransform>();
  // Hangs from the view's top edge with its pivot there too, so added height extends downwards.
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {250, 250};
  grid->spacing = {40, 40};
  grid->padding = {40, 40, 40, 40};
  grid->centerHorizontally = true;
  content->AddComponent<ContentSizeFitter>();
  scroll->SetContent(crt);
  // Position and size are left empty because the grid sets them.
  for (int i = 0; i < 9; ++i) Panel("Cell", &content->transform(), {}, {}, {0.3f + 0.07f * i, 0.85f, 0.4f, 1}, card);
  LayoutAll();
  LayoutAll();

  SoftwareFrame frame;
  SDL_Surface* s = frame.Render();
  ASSERT_NE(s, nullptr);
  std::string file = ::testing::TempDir() + "zandrimo-demo.png";
  EXPECT_TRUE(FrameCapture::SavePng(s, file));
  std::cout << "demo picture: " << file << "\n";
  // Nine cells in rows of three: 40 + 750 + 80 + 40 = 910, taller than the view's 600, so there is
  // something to clip.
  EXPECT_EQ(crt->rect().height, 40 + 3 * 250 + 2 * 40 + 40);
  // The third row of cells lies below the view's bottom edge (canvas y 1000), so nothing green
  // shows right under it; the background does.
  float k = 720.f / 1080;
  auto px = [&](float cx, float cy) {
    // The pitch is in bytes, hence the division by 4 for 32-bit pixels; the mask drops alpha.
    return static_cast<const uint32_t*>(s->pixels)[size_t(cy * k) * (s->pitch / 4) + size_t(cx * k)] & 0xFFFFFF;
  };
  // The view's content starts at y 400, so the third row would begin at 400 + 40 + 2 * 290 = 1020
  // and cover this point if it were not clipped. The expected colour is the camera's: 0.55, 0.8
  // and 0.95 of 255 are 8C, CC and F2.
  EXPECT_EQ(px(540, 1040), 0x8CCCF2u);
  SceneManager::UnloadActive();
  // The screen size is shared state, so it is set again for tests that follow in this process.
  Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace zn
