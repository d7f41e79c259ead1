#include <cmath>

#include "tests/ui/ui_fixture.h"

namespace zn::testing_ui {
namespace {

struct ScreenCase {
  int w, h;
  float scale;   // min(w / 1080, h / 1920)
  Vec2 canvas;   // the canvas size in canvas units
};

const ScreenCase kScreens[] = {
    {1080, 1920, 1.f, {1080, 1920}},
    {720, 1280, 2.f / 3, {1080, 1920}},
    {1440, 2560, 4.f / 3, {1080, 1920}},
    {1536, 2048, 16.f / 15, {1440, 1920}},
    {1080, 2400, 1.f, {1080, 2400}},
};

class Conversions : public UiScene, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(Conversions, CanvasScreenAndWorldAgree) {
  const ScreenCase& sc = GetParam();
  Screen::SetSize(sc.w, sc.h);
  LayoutAll();
  const float s = Canvas::ScaleFactor();
  EXPECT_NEAR(s, sc.scale, 1e-5f);
  Rect root = canvas->GetComponent<RectTransform>()->rect();
  EXPECT_NEAR(root.width, sc.canvas.x, 0.01f);
  EXPECT_NEAR(root.height, sc.canvas.y, 0.01f);

  // World: 19.2 units from the bottom of the screen to the top (more on screens taller than
  // 9:16, where one world unit stays 100 canvas units), the origin in the middle.
  Camera* cam = Camera::main();
  Vec3 p = cam->WorldToScreenPoint({1, -2, 0});
  float tall = std::max(1.f, float(sc.h) * 1080.f / (float(sc.w) * 1920.f));
  float ppu = sc.h / (19.2f * tall);
  EXPECT_NEAR(ppu, 100 * sc.scale, 1e-3f);
  EXPECT_NEAR(p.x, sc.w / 2.f + ppu, 1e-3f);
  EXPECT_NEAR(p.y, sc.h / 2.f - 2 * ppu, 1e-3f);
  Vec3 back = cam->ScreenToWorldPoint(p);
  EXPECT_NEAR(back.x, 1, 1e-4f);
  EXPECT_NEAR(back.y, -2, 1e-4f);

  // Canvas point (top-left origin) to screen and back.
  Vec2 scr = CanvasToScreen({100, 300});
  EXPECT_NEAR(scr.x, 100 * s, 1e-3f);
  EXPECT_NEAR(scr.y, sc.h - 300 * s, 1e-3f);
  Vec2 again = ScreenToCanvas(scr);
  EXPECT_NEAR(again.x, 100, 1e-3f);
  EXPECT_NEAR(again.y, 300, 1e-3f);

  // A rectangle anchored to the top-left corner: 200 x 100 units, 50 in and 80 down.
  GameObject* go = Ui("Panel", {150, 130}, {200, 100});
  auto* rt = go->GetComponent<RectTransform>();
  Vec3 corners[4];
  rt->GetWorldCorners(corners);
  Vec2 ul = cam->WorldToScreenPoint(corners[1]).xy(), lr = cam->WorldToScreenPoint(corners[3]).xy();
  EXPECT_NEAR(ul.x, 50 * s, 0.01f);
  EXPECT_NEAR(ul.y, sc.h - 80 * s, 0.01f);
  EXPECT_NEAR(lr.x, 250 * s, 0.01f);
  EXPECT_NEAR(lr.y, sc.h - 180 * s, 0.01f);
  // World corners are camera world units: the panel is 200 canvas units = 200 s / ppu wide.
  EXPECT_NEAR(corners[2].x - corners[0].x, 200 * s / ppu, 1e-4f);

  // Screen point into the rectangle: its centre is its pivot.
  Vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, CanvasToScreen({150, 130}), cam, &local));
  EXPECT_NEAR(local.x, 0, 1e-2f);
  EXPECT_NEAR(local.y, 0, 1e-2f);

  // A stretched rectangle follows the canvas.
  GameObject* full = GameObject::Create("Full", &canvas->transform());
  auto* frt = full->AddComponent<RectTransform>();
  frt->SetAnchors({0, 0}, {1, 1});
  frt->SetSizeDelta({-100, -40});
  EXPECT_NEAR(frt->rect().width, sc.canvas.x - 100, 0.01f);
  EXPECT_NEAR(frt->rect().height, sc.canvas.y - 40, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, Conversions, ::testing::ValuesIn(kScreens), [](const auto& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
});

TEST_F(UiScene, AResizeKeepsAnchoredPlacesAndFollowsTheNewCanvas) {
  GameObject* go = Ui("Corner", {0, 0}, {100, 100});
  auto* rt = go->GetComponent<RectTransform>();
  rt->SetAnchors({1, 0}, {1, 0});
  rt->SetAnchoredPosition({-60, 70});
  Screen::SetSize(1080, 2400);
  LayoutAll();
  EXPECT_EQ(rt->anchoredPosition(), Vec2(-60, 70));
  Vec3 c[4];
  rt->GetWorldCorners(c);
  Vec2 centre = ScreenToCanvas(Camera::main()->WorldToScreenPoint((c[0] + c[2]) * 0.5f).xy());
  EXPECT_NEAR(centre.x, 1080 - 60, 0.01f);
  EXPECT_NEAR(centre.y, 2400 - 70, 0.01f);
}

}  // namespace
}  // namespace zn::testing_ui
