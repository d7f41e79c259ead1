// Screen fitting: each component on a rectangle of a small scene, on screens of several sizes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ads/mobile_ads.h"
#include "game/fitting/BannerPlaceSize.h"
#include "game/fitting/EkranBoyutuDuzenle.h"
#include "game/fitting/FontResize.h"
#include "game/fitting/FullScreenBack.h"
#include "game/fitting/GridBoyutlandir.h"
#include "game/fitting/KeepClearAbove.h"
#include "game/fitting/KonumBoyutAyarla.h"
#include "game/fitting/NewMainScrollResolution.h"
#include "game/fitting/PanelAligner.h"
#include "game/fitting/RectBoyutDuzenle.h"
#include "game/fitting/DanceStage.h"
#include "game/fitting/StageFit.h"
#include "game/state/GameInfo.h"

using namespace game;

namespace {

// Builds a tiny scene for each screen size, lets the fitting components work during the load and
// one frame, then reads the resulting rectangles by name. Run sets the size before it builds, so
// the components meet the right screen from the start. Later tests also change the screen or a
// neighbouring rectangle and call the layout pass themselves. Screen size and ScreenRatio are
// shared by the whole process, so TearDown puts them back to 1080 x 1920 and 1.
class FittingTest : public testing::Test {
 protected:
  void SetUp() override {
    zn::SceneManager::ClearRegistry();
    zn::Time::Reset();
    GameInfo::ScreenRatio = 1;
  }
  void TearDown() override {
    zn::SceneManager::UnloadActive();
    zn::SceneManager::ClearRegistry();
    zn::Screen::SetSize(1080, 1920);
    GameInfo::ScreenRatio = 1;
  }
  // Builds the scene on a w × h screen, then runs its first frame.
  static void Run(int w, int h, std::function<void()> build) {
    zn::Screen::SetSize(w, h);
    zn::SceneManager::Register("Fit", std::move(build));
    // A fatal assertion leaves only Run, not the test that called it, and needs a function that
    // returns void.
    ASSERT_TRUE(zn::SceneManager::LoadImmediately("Fit"));
    zn::Engine::Frame(zn::Time::kFixedStep);
  }
  // The default position is deliberately not zero: a test that expects {0, 0} then proves that the
  // component moved the rectangle.
  static zn::RectTransform* Rect(const std::string& name, zn::Vec2 size = {100, 100}, zn::Vec2 pos = {7, 9}) {
    auto* go = zn::GameObject::Create(name);
    auto* rt = go->AddComponent<zn::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  static zn::RectTransform* Find(const std::string& name) {
    // The name must exist in the active scene and carry a RectTransform, as neither result is
    // checked. Look rectangles up again after each Run, which loads a new scene.
    return zn::SceneManager::Active()->Find(name)->GetComponent<zn::RectTransform>();
  }
};

void ExpectVec(zn::Vec2 got, zn::Vec2 want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.x, want.x) << what;
  EXPECT_FLOAT_EQ(got.y, want.y) << what;
}

}  // namespace

TEST_F(FittingTest, FullScreenRectangleTakesTheScreensAspect) {
  struct Case {
    int w, h;
    // The canvas keeps at least 1080 x 1920 units and grows on one side to match the screen's
    // aspect. For 1536 x 2048 the scale is the smaller of 1536 / 1080 = 1.42 and 2048 / 1920 =
    // 1.067, which gives 1440 x 1920. For 1080 x 2400 the scale is 1, so the height grows to 2400.
    zn::Vec2 size;
  } cases[] = {{1080, 1920, {1080, 1920}}, {720, 1280, {1080, 1920}}, {1080, 2400, {1080, 2400}},
               {1440, 2560, {1080, 1920}}, {1536, 2048, {1440, 1920}}};
  for (const auto& c : cases) {
    Run(c.w, c.h, [] {
      Rect("Back")->gameObject()->AddComponent<FullScreenBack>();
      Rect("Made")->gameObject()->AddComponent<EkranBoyutuDuzenle>();
    });
    std::string screen = std::to_string(c.w) + " x " + std::to_string(c.h);
    for (const char* name : {"Back", "Made"}) {
      ExpectVec(Find(name)->sizeDelta(), c.size, std::string(name) + " " + screen);
      ExpectVec(Find(name)->anchoredPosition(), {0, 0}, std::string(name) + " " + screen);
    }
  }
}

TEST_F(FittingTest, MainScrollAreaFillsTheHeightBetweenTheAreas) {
  auto build = [] {
    Rect("Above", {1080, 300});
    Rect("Below1", {1080, 200});
    Rect("Below2", {1080, 150});
    // The width of 900 must survive the fitting, while the height of 500 is replaced.
    auto* area = Rect("Scroll", {900, 500})->gameObject()->AddComponent<NewMainScrollResolution>();
    area->ustekiAlan = zn::SceneManager::Current()->Find("Above");
    area->alttakiAlan1 = zn::SceneManager::Current()->Find("Below1");
    area->alttakiAlan2 = zn::SceneManager::Current()->Find("Below2");
  };
  Run(1080, 2400, build);
  // The three areas take 300 + 200 + 150 = 650 and a margin takes 40, so 2400 - 650 - 40 = 1710 is
  // left.
  ExpectVec(Find("Scroll")->sizeDelta(), {900, 1710}, "1080 x 2400");
  // The x is half of the 1080 canvas width. The y is half the new height plus the margin,
  // downwards: -(855 + 40) = -895.
  ExpectVec(Find("Scroll")->anchoredPosition(), {540, -895}, "1080 x 2400");
  Run(720, 1280, build);
  // 720 x 1280 has the reference aspect, so the canvas is 1080 x 1920 again and the centre stays
  // at 540 units, not 360 pixels.
  EXPECT_FLOAT_EQ(Find("Scroll")->anchoredPosition().x, 540);
  EXPECT_FLOAT_EQ(Find("Scroll")->sizeDelta().y, 1920 - 650 - 40);
}

TEST_F(FittingTest, GridIsSetOnlyWhenAskedWithWholePixelPadding) {
  // A width of 1079 makes a tenth come out as 107.9, which tells cutting off (107) from rounding
  // (108). At 1080 both would give 108.
  Run(1079, 1920, [] {
    auto* go = Rect("Grid")->gameObject();
    go->AddComponent<zn::GridLayoutGroup>();
    go->AddComponent<GridBoyutlandir>()->grid = go->GetComponent<zn::GridLayoutGroup>();
  });
  auto* go = zn::SceneManager::Active()->Find("Grid");
  auto* grid = go->GetComponent<zn::GridLayoutGroup>();
  EXPECT_EQ(grid->padding.left, 0) << "nothing runs by itself";
  go->GetComponent<GridBoyutlandir>()->AdjustGridLayout();
  EXPECT_EQ(grid->padding.left, 107);
  EXPECT_EQ(grid->padding.right, 107);
  // Both gaps come from the width, while each side of the cell below takes a fifth of its own
  // screen side. All are raw screen pixels, not canvas units.
  ExpectVec(grid->spacing, {1079 * 0.05f, 1079 * 0.05f}, "spacing");
  ExpectVec(grid->cellSize, {1079 * 0.2f, 1920 * 0.2f}, "cell");
}

TEST_F(FittingTest, ReferenceValuesScaleEachAxisByItsOwnSide) {
  auto build = [] {
    auto* fit = Rect("Box")->gameObject()->AddComponent<KonumBoyutAyarla>();
    fit->genislik = 300, fit->uzunluk = 200, fit->xKonum = 50, fit->yKonum = -80;
  };
  Run(1080, 1920, build);
  ExpectVec(Find("Box")->sizeDelta(), {300, 200}, "reference");
  ExpectVec(Find("Box")->anchoredPosition(), {50, -80}, "reference");
  // The width halves (540 / 1080 = 0.5) and the height grows by 2400 / 1920 = 1.25, so the two
  // axes scale in opposite directions and a mixed-up axis would show: 300 becomes 150, but 200
  // becomes 250.
  Run(540, 2400, build);
  ExpectVec(Find("Box")->sizeDelta(), {150, 250}, "540 x 2400");
  ExpectVec(Find("Box")->anchoredPosition(), {25, -100}, "540 x 2400");
}

TEST_F(FittingTest, FactorScaledFontAndRectangle) {
  struct Case {
    float ratio;
    float font;
    zn::Vec2 size;
  } cases[] = {{1, 40, {300, 180}}, {0.75f, 30, {225, 135}}};
  for (const auto& c : cases) {
    // Set before Run, because the components read the factor while the scene loads or in its first
    // frame. The screen stays at the reference size, so only this factor can change the results.
    GameInfo::ScreenRatio = c.ratio;
    Run(1080, 1920, [] {
      auto* label = Rect("Label")->gameObject();
      label->AddComponent<zn::Text>()->fontSize = 40;
      label->AddComponent<FontResize>();
      Rect("Card", {300, 180})->gameObject()->AddComponent<RectBoyutDuzenle>();
    });
    EXPECT_FLOAT_EQ(zn::SceneManager::Active()->Find("Label")->GetComponent<zn::Text>()->fontSize, c.font);
    ExpectVec(Find("Card")->sizeDelta(), c.size, "ratio " + std::to_string(c.ratio));
    // The card is also moved to x = 0 and to four ninths of its new height: 180 gives 80, and 135
    // gives 60.
    ExpectVec(Find("Card")->anchoredPosition(), {0, c.size.y / 9 * 4}, "ratio " + std::to_string(c.ratio));
  }
}

// At the reference size a world unit is 100 pixels: half of panel2 (1 unit) and half of panel1
// (50 pixels, half a unit) stack panel1's centre 1.5 units above panel2's.
TEST_F(FittingTest, PanelAlignerStacksThroughTheCamera) {
  Run(1080, 1920, [] {
    auto* base = Rect("Base", {3, 2}, {0, 0});
    base->transform().SetPosition({0.5f, -1, 0});
    auto* moved = Rect("Moved", {4, 100}, {0, 0});
    auto* aligner = moved->gameObject()->AddComponent<PanelAligner>();
    aligner->panel1 = moved;
    aligner->panel2 = base;
  });
  zn::Vec3 p = Find("Moved")->transform().position();
  // Taken over from Base, whose x is 0.5. The tolerance here and below allows for rounding on the
  // way through the camera.
  EXPECT_NEAR(p.x, 0.5f, 1e-4);
  // The same number as x by another route: Base's -1 plus the 1.5 units of stacking.
  EXPECT_NEAR(p.y, 0.5f, 1e-4);
}

// A window resized, or full screen switched on and off: the fitting follows the new screen from
// the next layout pass, and only then.
TEST_F(FittingTest, FittingFollowsEveryLaterChangeOfTheScreenSize) {
  Run(1080, 1920, [] {
    Rect("Back")->gameObject()->AddComponent<FullScreenBack>();
    auto* fit = Rect("Box")->gameObject()->AddComponent<KonumBoyutAyarla>();
    fit->genislik = 300, fit->uzunluk = 200, fit->xKonum = 50, fit->yKonum = -80;
  });
  ExpectVec(Find("Back")->sizeDelta(), {1080, 1920}, "first screen");
  zn::Screen::SetSize(1536, 2048);
  ExpectVec(Find("Back")->sizeDelta(), {1080, 1920}, "not before the layout pass");
  // Called without a frame, which shows that the layout pass alone brings the new size in.
  zn::LayoutAll();
  ExpectVec(Find("Back")->sizeDelta(), {1440, 1920}, "after the resize");
  // Box stretches each axis by its own screen side, giving about 426.7 x 213.3, while Back follows
  // the canvas and its aspect.
  ExpectVec(Find("Box")->sizeDelta(), {300 * 1536 / 1080.f, 200 * 2048 / 1920.f}, "after the resize");
}

// The banner is measured in screen pixels: on small or wide screens it takes more of the canvas
// than the scene's 150 units, and the place grows with it.
TEST_F(FittingTest, BannerPlaceIsAsTallAsTheBanner) {
  struct Case {
    int w, h;
    // On 540 x 960 a canvas unit is 0.5 pixels, and on 1000 x 700 it is 700 / 1920 = 0.365, so 180
    // and 247 units both come to about 90 pixels. The first screen keeps the scene's own 150.
    float height;
  } cases[] = {{1080, 1920, 150}, {540, 960, 180}, {1000, 700, 247}};
  for (const auto& c : cases) {
    Run(c.w, c.h, [] {
      auto* place = Rect("Place", {0, 150}, {0, 0});
      place->gameObject()->AddComponent<BannerPlaceSize>();
    });
    zn::LayoutAll();
    EXPECT_NEAR(Find("Place")->size().y, c.height, 1.f) << c.w << " x " << c.h;
  }
}

TEST_F(FittingTest, KeepClearAboveLiftsThenShrinksUnderTheCeilingAndComesBack) {
  Run(1080, 1920, [] {
    auto* floor = Rect("Floor", {1080, 150}, {0, -885});  // its top at -810 from the centre
    auto* roof = Rect("Roof", {1080, 100}, {0, -500});    // its bottom at -550
    auto* strip = Rect("Strip", {1080, 200}, {0, -800});
    // With the pivot on the lower edge, the anchored y is the strip's bottom, and shrinking pulls
    // down only its top.
    strip->SetPivot({0.5f, 0});  // its bottom at -800
    auto* clear = strip->gameObject()->AddComponent<KeepClearAbove>();
    clear->below = floor;
    clear->ceiling = roof;
    clear->gap = 10;
  });
  zn::RectTransform* floor = Find("Floor");
  zn::RectTransform* strip = Find("Strip");
  auto relayout = [] { zn::LayoutAll(); };
  relayout();
  // Floor top -810 plus the gap of 10 is exactly -800: just touching the limit counts as clear.
  EXPECT_FLOAT_EQ(strip->anchoredPosition().y, -800) << "clear already: left where it is";
  floor->SetSizeDelta({1080, 190});  // top at -790: the strip rises to -780, room 230
  relayout();
  EXPECT_NEAR(strip->anchoredPosition().y, -780, 0.01f);
  EXPECT_FLOAT_EQ(strip->transform().localScale().y, 1);
  floor->SetSizeDelta({1080, 290});  // top at -740: bottom -730, room 180 for 200
  relayout();
  EXPECT_NEAR(strip->anchoredPosition().y, -730, 0.01f);
  // 180 / 200 = 0.9, which puts the strip's top at -730 + 180 = -550, right at the roof's lower
  // edge.
  EXPECT_NEAR(strip->transform().localScale().y, 0.9f, 1e-4);
  // At -730 the strip would already be clear of the lowered floor, so it returns only if each pass
  // starts from its original place and scale, not from the last result.
  floor->SetSizeDelta({1080, 150});
  relayout();
  EXPECT_FLOAT_EQ(strip->anchoredPosition().y, -800);
  EXPECT_FLOAT_EQ(strip->transform().localScale().y, 1);
}

// The stage rises over its floor first, and grows smaller only where the room under the ceiling
// is shorter than the creature; it never falls under half its size.
TEST(StageFitTest, LiftsThenShrinksBetweenFloorAndCeiling) {
  using game::StageFit;
  namespace st = game::stage;
  const float height = st::kFigureTop - st::kFigureBottom;
  struct Case {
    float floor, ceiling, lift, scale;
  } cases[] = {
      {st::kFigureBottom - 1, st::kFigureTop + 1, 0, 1},      // room to spare: where the scene put it
      {st::kFigureBottom + 1, st::kFigureTop + 2, 1, 1},      // a high floor: lifted
      {st::kFigureBottom + 1, st::kFigureTop + 1, 1, 1},      // just fits once lifted
  };
  for (const Case& c : cases) {
    StageFit::Placement p = StageFit::PlacementFor(c.floor, c.ceiling);
    EXPECT_NEAR(p.lift, c.lift, 1e-4f) << c.floor << " " << c.ceiling;
    EXPECT_NEAR(p.scale, c.scale, 1e-4f) << c.floor << " " << c.ceiling;
  }
  // Less room than the creature: as small as the room, feet on the floor, head under the ceiling.
  float floor = st::kFigureBottom + 2, ceiling = floor + height * 0.8f;
  StageFit::Placement p = StageFit::PlacementFor(floor, ceiling);
  EXPECT_NEAR(p.scale, 0.8f, 1e-4f);
  const float at = st::kStandingPoint.y;
  EXPECT_NEAR(at + (st::kFigureBottom - at) * p.scale + p.lift, floor, 1e-4f);
  EXPECT_NEAR(at + (st::kFigureTop - at) * p.scale + p.lift, ceiling, 1e-4f);
  // No room at all: half size, and still clear of the floor.
  p = StageFit::PlacementFor(floor, floor + 1);
  EXPECT_NEAR(p.scale, StageFit::kSmallest, 1e-4f);
  EXPECT_NEAR(at + (st::kFigureBottom - at) * p.scale + p.lift, floor, 1e-4f);
}
