// The dance's creature and its controls never overlap: on every screen shape the stage stands
// above the control row (which rises over a tall banner) and under the top bar, and the film
// and the thumbnails still see it at its own place.
#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "game/dance/IntializeSelectedParts.h"
#include "game/fitting/StageFit.h"
#include "tests/dance/dance_fixture.h"

namespace {

struct Span {
  float bottom = 1e30f, top = -1e30f;
};

// What the creature's drawn pictures cover in the world's height now.
Span FigureNow() {
  Span s;
  for (auto* sr : app::FirstActiveTarget("CharactersPanel")->GetComponentsInChildren<zn::SpriteRenderer>()) {
    if (!sr->enabled() || !sr->gameObject()->activeInHierarchy() || !sr->sprite) continue;
    zn::Rect b = sr->LocalBounds();
    zn::Affine2D m = sr->transform().WorldMatrix();
    for (zn::Vec3 c : {zn::Vec3{b.x, b.y, 0}, zn::Vec3{b.xMax(), b.y, 0}, zn::Vec3{b.x, b.yMax(), 0},
                       zn::Vec3{b.xMax(), b.yMax(), 0}}) {
      float y = m.Apply(c).y;
      s.bottom = std::min(s.bottom, y), s.top = std::max(s.top, y);
    }
  }
  return s;
}

Span RectSpan(const std::string& name) {
  zn::Vec3 corners[4];
  app::FirstActiveTarget(name)->GetComponent<zn::RectTransform>()->GetWorldCorners(corners);
  Span s;
  for (const zn::Vec3& c : corners) s.bottom = std::min(s.bottom, c.y), s.top = std::max(s.top, c.y);
  return s;
}

}  // namespace

TEST_F(DanceTest, TheCreatureDancesClearOfItsControlsAtEveryShape) {
  for (auto [w, h] : {std::pair{1080, 1920}, {720, 1280}, {1080, 2400}, {1536, 2048}, {1000, 700}, {1920, 1080},
                      {1200, 500}, {800, 900}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    zn::Screen::SetSize(w, h);
    // The tallest ears and a long body.
    HandOff({0, 2, 9, 6, 3});
    Load("Dance");
    SettleAds();
    ASSERT_TRUE(GameInfo::bannerAd && GameInfo::bannerAd->IsShowing());
    auto* assembly = Obj("DanceManager")->GetComponent<game::IntializeSelectedParts>();
    for (int dance = 0; dance < game::IntializeSelectedParts::kDanceCount; ++dance) {
      for (int step = 0; step < 30; ++step) {
        Frames(4);
        Span figure = FigureNow();
        EXPECT_GE(figure.bottom, RectSpan("DanceControls").top) << "dance " << dance;
        EXPECT_LE(figure.top, RectSpan("TopBand").bottom) << "dance " << dance;
      }
      assembly->ChangeAnimator();
    }
  }
}

TEST_F(DanceTest, PicturesWithoutTheControlsSeeTheStageAtItsOwnPlace) {
  zn::Screen::SetSize(1000, 700);
  HandOff({0, 2, 9, 6, 3});
  Load("Dance");
  SettleAds();
  auto* fit = Obj("CharactersPanel")->GetComponent<game::StageFit>();
  ASSERT_NE(fit, nullptr);
  EXPECT_GT(fit->placement().lift, 0.5f);  // a landscape window lifts the creature over its controls
  zn::Vec3 lifted = Obj("CharactersPanel")->transform().position();
  {
    game::StageFit::DesignPlace unfitted(fit);
    EXPECT_NEAR(Obj("CharactersPanel")->transform().position().y, 0, 1e-4f);
    EXPECT_NEAR(Obj("CharactersPanel")->transform().localScale().y, 1, 1e-4f);
  }
  EXPECT_NEAR(Obj("CharactersPanel")->transform().position().y, lifted.y, 1e-4f);
}
