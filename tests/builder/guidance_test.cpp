// The builder for a child who cannot read yet: the pointing hand that shows each step's gesture
// and, after a while without a touch, what to do next; and the tap that moves a face part where
// a drag would have taken it.
#include "app/state_dump.h"
#include "builder_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "game/builder/Dragger.h"
#include "game/builder/PointingHand.h"
#include "game/builder/TapToPlace.h"

namespace buildertest {
namespace {

using Gesture = game::PointingHand::Gesture;

class Guidance : public BuilderScene {
 protected:
  static Gesture Hand() { return game::PointingHand::shown; }
  static std::string Target() { return game::PointingHand::shownTarget; }
  // Waits, touching nothing, until the hand shows or `seconds` have passed.
  static bool WaitForHand(double seconds) {
    double end = zn::Time::unscaledTime + seconds;
    while (zn::Time::unscaledTime < end && Hand() == Gesture::None) Frames(1);
    return Hand() != Gesture::None;
  }
  // The hand's fingertip, screen pixels.
  static zn::Vec2 Fingertip() {
    zn::GameObject* hand = Get("PointingHand");
    EXPECT_NE(hand, nullptr);
    return hand ? zn::WorldToScreen(zn::Camera::main(), hand->transform().position()).xy() : zn::Vec2{};
  }
};

TEST_F(Guidance, EachStepsFirstVisitShowsItsGestureAndATouchSendsTheHandAway) {
  Boot();
  // The head list comes in first; then the hand taps a head that is free and in view.
  ASSERT_TRUE(WaitForHand(3));
  EXPECT_EQ(Hand(), Gesture::Tap);
  EXPECT_EQ(Target(), "Part0");
  EXPECT_TRUE(Get(PartPath(0, 0)));
  EXPECT_EQ(app::StateDump::Collect()["builder"]["hand"]["gesture"], "tap");
  // It points at the part it names (its fingertip inside the part once it has come in).
  RunFor(0.5);
  zn::Vec2 tip = Fingertip(), part = app::PressPoint(Get(PartPath(0, 0)));
  EXPECT_LT((tip - part).Length(), 60 * zn::Canvas::ScaleFactor());

  TapPart(0, kFree[0][0]);
  EXPECT_EQ(Hand(), Gesture::None) << "a touch sends it away";
  Tap("ForwardButton");
  // The eyes: first tap an eyes part, then, with eyes on the face, drag them.
  ASSERT_TRUE(WaitForHand(2));
  EXPECT_EQ(Hand(), Gesture::Tap);
  TapPart(1, kFree[1][0]);
  ASSERT_TRUE(WaitForHand(2));
  EXPECT_EQ(Hand(), Gesture::Drag);
  EXPECT_EQ(Target(), "goz");
}

TEST_F(Guidance, AfterAWhileWithoutATouchTheHandShowsWhatComesNext) {
  Boot();
  ASSERT_TRUE(WaitForHand(3));
  TapPart(0, kFree[0][0]);
  // The head is chosen: nothing more to show at once, but a few quiet seconds bring the hand to
  // the forward button.
  RunFor(1);
  EXPECT_EQ(Hand(), Gesture::None);
  ASSERT_TRUE(WaitForHand(game::PointingHand::kIdleSeconds + 1));
  EXPECT_EQ(Hand(), Gesture::Tap);
  EXPECT_EQ(Target(), "ForwardButton");
  // It shows a few times, then rests until the next quiet spell.
  RunFor(game::PointingHand::kTapPeriod * game::PointingHand::kRepeats + 0.1);
  EXPECT_EQ(Hand(), Gesture::None);
}

TEST_F(Guidance, TheHandWaitsWhileSomethingCoversTheBuilder) {
  Boot();
  ASSERT_TRUE(WaitForHand(3));
  Tap("SettingsButton");
  ASSERT_TRUE(Active("SettingsPanel"));
  RunFor(game::PointingHand::kIdleSeconds * 2);
  EXPECT_EQ(Hand(), Gesture::None);
  Tap("SettingsPanel/Card/CloseButton");
  EXPECT_TRUE(WaitForHand(game::PointingHand::kIdleSeconds + 1));
}

TEST_F(Guidance, ATapOnThePanelMovesTheChosenFacePartThereAndKeepsItInside) {
  Boot();
  WalkTo(1);
  TapPart(1, kFree[1][0]);
  zn::GameObject* eyes = Layer(kFree[1][0], "goz");
  ASSERT_NE(eyes, nullptr);
  auto* box = eyes->GetComponent<zn::BoxCollider2D>();
  ASSERT_TRUE(box->enabled());
  zn::GameObject* panel = Any("PSBContainerPanel");
  float px = zn::Canvas::ScaleFactor();

  // Below the eyes (clear of the box a press would drag them by): their middle goes there.
  zn::Vec2 eyes_at = app::PressPoint(eyes);
  float below = eyes->transform().lossyScale().y * box->size.y * PixelsPerUnit() / 2 + 40 * px;
  zn::Vec2 spot{eyes_at.x - 60 * px, eyes_at.y - below};
  ASSERT_FALSE(zn::EventSystem::Raycast(spot).world) << "the spot is on the eyes";
  long before = game::TapToPlace::placed;
  TapAt(spot);
  EXPECT_EQ(game::TapToPlace::placed, before + 1);
  zn::Vec2 now = zn::WorldToScreen(zn::Camera::main(), box->WorldCenter()).xy();
  EXPECT_LT((now - spot).Length(), 2.f);
  EXPECT_EQ(app::StateDump::Collect()["builder"]["undo"].get<int>() > 0, true) << "a move can be taken back";

  // At the panel's lower edge, far below where eyes may go: held inside, as a drag is.
  zn::Vec3 corners[4];
  panel->GetComponent<zn::RectTransform>()->GetWorldCorners(corners);
  zn::Vec2 lo = zn::WorldToScreen(zn::Camera::main(), corners[0]).xy(), hi = zn::WorldToScreen(zn::Camera::main(), corners[2]).xy();
  zn::Vec2 edge{(lo.x + hi.x) / 2, std::min(lo.y, hi.y) + 16 * px};
  ASSERT_EQ(zn::EventSystem::Raycast(edge).object, panel) << "the edge is clear of the controls";
  TapAt(edge);
  zn::Vec2 min, max;
  game::Dragger::AllowedArea(corners[0].xy(), corners[2].xy(), box->size, &min, &max);
  EXPECT_NEAR(eyes->transform().position().y, min.y, 1e-3f);

  // At the head and body steps a tap on the panel moves nothing.
  Tap("BackButton");
  ASSERT_EQ(GameInfo::Selection_Body_Part, 0);
  zn::Vec3 head = Layer(kFree[0][0], "kafa")->transform().position();
  before = game::TapToPlace::placed;
  TapAt(spot);
  EXPECT_EQ(game::TapToPlace::placed, before);
  EXPECT_EQ(Layer(kFree[0][0], "kafa")->transform().position().x, head.x);
}

TEST_F(Guidance, APressOnThePartItselfStillDragsIt) {
  Boot();
  WalkTo(1);
  TapPart(1, kFree[1][0]);
  zn::GameObject* eyes = Layer(kFree[1][0], "goz");
  zn::Vec3 start = eyes->transform().position();
  long before = game::TapToPlace::placed;
  DragPixels(app::PressPoint(eyes), {60, 0});
  EXPECT_GT(eyes->transform().position().x, start.x);
  EXPECT_EQ(game::TapToPlace::placed, before) << "the drag, not the tap";
}

// The chosen part wears a tick as well as its green, whichever way it was chosen.
TEST_F(Guidance, TheChosenPartWearsATick) {
  Boot();
  auto ticked = [](int step) {
    std::vector<int> out;
    for (int i = 0; i < 15; ++i)
      if (zn::GameObject* mark = Any(PartPath(step, i) + "/ChosenMark"); mark && mark->activeSelf()) out.push_back(i);
    return out;
  };
  Frames(2);
  EXPECT_TRUE(ticked(0).empty());
  TapPart(0, kFree[0][0]);
  EXPECT_EQ(ticked(0), std::vector<int>{kFree[0][0]});
  TapPart(0, kFree[0][1]);
  EXPECT_EQ(ticked(0), std::vector<int>{kFree[0][1]});
  Tap("UndoButton");
  Frames(2);
  EXPECT_EQ(ticked(0), std::vector<int>{kFree[0][0]}) << "an undo moves the tick back";
}

// A tapped part glides to the middle of the list, so a child reaches the whole list by tapping
// what shows at its edge; a new press holds the list where it is.
TEST_F(Guidance, ATappedPartGlidesToTheMiddleOfTheList) {
  WriteStore(R"({"texts":{"Reklam1":"","Coin1":""}})");  // every head free: a tap only chooses
  Boot();
  RunFor(2);  // the buttons pop in one after another
  auto* scroll = Any("BodyPartsScrollView")->GetComponent<zn::ScrollRect>();
  zn::GameObject* view = Any("BodyPartsScrollView");
  auto centre_x = [](zn::GameObject* go) { return app::PressPoint(go).x; };
  scroll->SetHorizontalNormalizedPosition(0);
  Frames(1);
  // The last part that still shows at the right edge of the view.
  const float right = centre_x(view) + (centre_x(view) - app::PressPoint(Any(PartPath(0, 0))).x);
  int edge = 0;
  for (int i = 0; i < 15; ++i)
    if (centre_x(Any(PartPath(0, i))) < right) edge = i;
  ASSERT_GT(edge, 1);
  Tap(PartPath(0, edge));
  RunFor(0.6);
  EXPECT_NEAR(centre_x(Any(PartPath(0, edge))), centre_x(view), 6.f) << "part " << edge << " (it pulses, chosen)";
  EXPECT_GT(centre_x(Any(PartPath(0, edge + 1))), centre_x(view)) << "its neighbour came into view";

  // A press on the way holds the list where it is.
  const int back = edge - 2;
  const float centred = scroll->horizontalNormalizedPosition();
  Tap(PartPath(0, back));
  Frames(2);
  const float moving = scroll->horizontalNormalizedPosition();
  ASSERT_LT(moving, centred);
  const zn::Vec2 stage{540, 960};  // the head on the stage: nothing to do there at this step
  zn::EventSystem::Push(zn::PointerKind::Down, stage);
  Frames(1);
  const float held = scroll->horizontalNormalizedPosition();
  RunFor(0.6);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), held, 1e-4f);
  zn::EventSystem::Push(zn::PointerKind::Up, stage);
  Frames(1);

  // The first part glides to the start of the list, and not past it.
  Tap(PartPath(0, back));
  RunFor(0.6);
  ASSERT_GT(centre_x(Any(PartPath(0, 0))), 0.f) << "the first part shows";
  Tap(PartPath(0, 0));
  RunFor(0.6);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.f, 1e-4f);
}

}  // namespace
}  // namespace buildertest
