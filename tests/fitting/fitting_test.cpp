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
#include "game/fitting/EkranBoyutuDuzenle.h"
#include "game/fitting/FontResize.h"
#include "game/fitting/FullScreenBack.h"
#include "game/fitting/GridBoyutlandir.h"
#include "game/fitting/KonumBoyutAyarla.h"
#include "game/fitting/NewMainScrollResolution.h"
#include "game/fitting/PanelAligner.h"
#include "game/fitting/RectBoyutDuzenle.h"
#include "game/state/GameInfo.h"

using namespace game;

namespace {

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
    ASSERT_TRUE(zn::SceneManager::LoadImmediately("Fit"));
    zn::Engine::Frame(zn::Time::kFixedStep);
  }
  static zn::RectTransform* Rect(const std::string& name, zn::Vec2 size = {100, 100}, zn::Vec2 pos = {7, 9}) {
    auto* go = zn::GameObject::Create(name);
    auto* rt = go->AddComponent<zn::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  static zn::RectTransform* Find(const std::string& name) {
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
    auto* area = Rect("Scroll", {900, 500})->gameObject()->AddComponent<NewMainScrollResolution>();
    area->ustekiAlan = zn::SceneManager::Current()->Find("Above");
    area->alttakiAlan1 = zn::SceneManager::Current()->Find("Below1");
    area->alttakiAlan2 = zn::SceneManager::Current()->Find("Below2");
  };
  Run(1080, 2400, build);
  ExpectVec(Find("Scroll")->sizeDelta(), {900, 1710}, "1080 x 2400");
  ExpectVec(Find("Scroll")->anchoredPosition(), {540, -895}, "1080 x 2400");
  Run(720, 1280, build);
  EXPECT_FLOAT_EQ(Find("Scroll")->anchoredPosition().x, 540);
  EXPECT_FLOAT_EQ(Find("Scroll")->sizeDelta().y, 1920 - 650 - 40);
}

TEST_F(FittingTest, GridIsSetOnlyWhenAskedWithWholePixelPadding) {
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
    GameInfo::ScreenRatio = c.ratio;
    Run(1080, 1920, [] {
      auto* label = Rect("Label")->gameObject();
      label->AddComponent<zn::Text>()->fontSize = 40;
      label->AddComponent<FontResize>();
      Rect("Card", {300, 180})->gameObject()->AddComponent<RectBoyutDuzenle>();
    });
    EXPECT_FLOAT_EQ(zn::SceneManager::Active()->Find("Label")->GetComponent<zn::Text>()->fontSize, c.font);
    ExpectVec(Find("Card")->sizeDelta(), c.size, "ratio " + std::to_string(c.ratio));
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
  EXPECT_NEAR(p.x, 0.5f, 1e-4);
  EXPECT_NEAR(p.y, 0.5f, 1e-4);
}
