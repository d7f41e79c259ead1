// Several fingers: which finger owns a press, and two fingers read as a gesture.
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/gesture.h"
#include "engine/ui/widgets.h"
#include "tests/ui/ui_fixture.h"

namespace zn::testing_ui {
namespace {

TEST(TwoFingerGesture, ScaleAndTurnFollowTheLineBetweenTheFingers) {
  struct Case {
    const char* what;
    Vec2 a0, b0, a1, b1;
    float scale, angle;
  };
  const Case cases[] = {
      {"spread to twice the span", {400, 900}, {600, 900}, {300, 900}, {700, 900}, 2, 0},
      {"pinched to a quarter", {400, 900}, {600, 900}, {475, 900}, {525, 900}, 0.25f, 0},
      {"moved together: no change", {400, 900}, {600, 900}, {450, 300}, {650, 300}, 1, 0},
      {"a quarter turn anticlockwise (y up)", {400, 900}, {600, 900}, {500, 800}, {500, 1000}, 1, 90},
      {"the fingers swap sides: a half turn", {400, 900}, {600, 900}, {600, 899.99f}, {400, 900.01f}, 1, 180},
      {"turned clockwise and spread", {500, 900}, {600, 900}, {500, 900}, {600, 800}, std::sqrt(2.f), -45},
  };
  for (const Case& c : cases) {
    TwoFingerGesture g;
    g.Begin(c.a0, c.b0);
    g.Move(c.a1, c.b1);
    EXPECT_NEAR(g.scale(), c.scale, 1e-4f) << c.what;
    EXPECT_NEAR(std::fabs(c.angle) == 180 ? std::fabs(g.angle()) : g.angle(), c.angle, 0.01f) << c.what;
    EXPECT_EQ(g.centre(), (c.a1 + c.b1) * 0.5f) << c.what;
  }
}

TEST(TwoFingerGesture, TurnsOnPastHalfATurnAndIgnoresFingersOnTopOfEachOther) {
  TwoFingerGesture g;
  const Vec2 centre{540, 960};
  g.Begin(centre - Vec2{100, 0}, centre + Vec2{100, 0});
  // A full turn and a quarter, in steps of 15 degrees.
  for (int step = 1; step <= 30; ++step) {
    float r = float(step) * 15.f * 3.14159265f / 180.f;
    Vec2 arm{100 * std::cos(r), 100 * std::sin(r)};
    g.Move(centre - arm, centre + arm);
  }
  EXPECT_NEAR(g.angle(), 450, 0.05f);
  // The fingers meet: the last size and turn hold until they part again.
  g.Move(centre, centre + Vec2{1, 1});
  EXPECT_NEAR(g.angle(), 450, 0.05f);
  EXPECT_NEAR(g.scale(), 1, 1e-4f);
  // A pair that forms with both fingers on one spot is measured from where they part.
  TwoFingerGesture h;
  h.Begin(centre, centre);
  h.Move(centre, centre + Vec2{50, 0});
  h.Move(centre, centre + Vec2{100, 0});
  EXPECT_NEAR(h.scale(), 2, 1e-4f);
  EXPECT_NEAR(h.angle(), 0, 1e-4f);
}

struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
  std::vector<std::string>* log = nullptr;
  void Note(const std::string& what) { log->push_back(gameObject()->name() + "." + what); }
  void OnPointerDown(const PointerEventData& e) override { Note("down" + std::to_string(e.pointerId)); }
  void OnPointerUp(const PointerEventData& e) override { Note(e.releasedOnTarget ? "up" : "up off"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
};
struct DragRecorder : Recorder, IDragHandler {
  void OnDrag(const PointerEventData&) override { Note("drag"); }
};

struct GestureRecorder : Component, IGestureHandler {
  std::vector<GestureEventData> got;
  int begins = 0, ends = 0;
  void OnGestureBegin(const GestureEventData& e) override { ++begins, got.push_back(e); }
  void OnGesture(const GestureEventData& e) override { got.push_back(e); }
  void OnGestureEnd(const GestureEventData& e) override { ++ends, got.push_back(e); }
};

class Fingers : public UiScene {
 protected:
  template <class R = Recorder>
  R* Record(GameObject* go) {
    auto* r = go->AddComponent<R>();
    r->log = &log;
    return r;
  }
  static void Finger(PointerKind kind, int id, Vec2 canvas_point) {
    EventSystem::Push(kind, CanvasToScreen(canvas_point), id);
    EventSystem::ProcessPending();
  }
  std::vector<std::string> log;
};

TEST_F(Fingers, ASecondFingerPressesNothingAndOnlyThePressFingersReleaseTaps) {
  GameObject* a = Ui("A", {300, 900}, {300, 300});
  GameObject* b = Ui("B", {780, 900}, {300, 300});
  Record(a), Record(b);
  struct Case {
    const char* what;
    std::vector<std::tuple<PointerKind, int, Vec2>> events;
    std::vector<std::string> log;
  };
  const Vec2 on_a{300, 900}, on_b{780, 900}, off{540, 1700};
  const std::vector<Case> cases = {
      {"a second finger on another button, lifted first", {{PointerKind::Down, 0, on_a}, {PointerKind::Down, 1, on_b}, {PointerKind::Up, 1, on_b}, {PointerKind::Up, 0, on_a}},
       {"A.down0", "A.up", "A.click"}},
      {"a second finger on another button, lifted last", {{PointerKind::Down, 0, on_a}, {PointerKind::Down, 1, on_b}, {PointerKind::Up, 0, on_a}, {PointerKind::Up, 1, on_b}},
       {"A.down0", "A.up", "A.click"}},
      {"the press's finger lifts off its button; the other lifts on it", {{PointerKind::Down, 0, on_a}, {PointerKind::Down, 1, on_a}, {PointerKind::Move, 0, off}, {PointerKind::Up, 0, off}, {PointerKind::Up, 1, on_a}},
       {"A.down0", "A.up off"}},
      {"the mouse holds a button while a finger taps another", {{PointerKind::Down, kMousePointer, on_a}, {PointerKind::Down, 3, on_b}, {PointerKind::Up, 3, on_b}, {PointerKind::Up, kMousePointer, on_a}},
       {"A.down-1", "A.up", "A.click"}},
      {"a finger down while another that pressed nothing is still held", {{PointerKind::Down, 0, off}, {PointerKind::Down, 1, on_b}, {PointerKind::Up, 0, off}, {PointerKind::Up, 1, on_b}},
       {}},
      {"one finger alone taps as the mouse does", {{PointerKind::Down, 7, on_b}, {PointerKind::Up, 7, on_b}},
       {"B.down7", "B.up", "B.click"}},
  };
  for (const Case& c : cases) {
    log.clear();
    for (const auto& [kind, id, at] : c.events) Finger(kind, id, at);
    EXPECT_EQ(log, c.log) << c.what;
    EXPECT_TRUE(Input::fingers().empty()) << c.what;
  }
}

TEST_F(Fingers, TwoFingersOnOneObjectMakeAGestureThatNeitherDragsNorTaps) {
  GameObject* panel = Ui("Panel", {540, 960}, {800, 800});
  Record<DragRecorder>(panel);
  auto* gesture = panel->AddComponent<GestureRecorder>();
  Finger(PointerKind::Down, 0, {440, 960});
  Finger(PointerKind::Move, 0, {420, 960});  // a one-finger drag first
  Finger(PointerKind::Down, 1, {620, 960});
  ASSERT_EQ(gesture->begins, 1);
  EXPECT_EQ(gesture->got.back().fingers, 2);
  EXPECT_TRUE(gesture->got.back().newPair);
  // Spread to twice the span (canvas units: 200 to 400) and turned: y grows downwards on the
  // canvas, so the second finger going up turns anticlockwise.
  Finger(PointerKind::Move, 0, {320, 960});
  Finger(PointerKind::Move, 1, {720, 960});
  EXPECT_NEAR(gesture->got.back().scale, 2, 1e-3f);
  EXPECT_NEAR(gesture->got.back().angle, 0, 1e-3f);
  Finger(PointerKind::Move, 1, {520, 760});
  EXPECT_NEAR(gesture->got.back().angle, 45, 0.01f);
  // The first finger lifts: the second carries on alone, its moves as the pan from where it is.
  Finger(PointerKind::Up, 0, {320, 960});
  EXPECT_EQ(gesture->got.back().fingers, 1);
  EXPECT_EQ(gesture->got.back().pan, Vec2{});
  Finger(PointerKind::Move, 1, {560, 760});
  const float s = Canvas::ScaleFactor();
  EXPECT_NEAR(gesture->got.back().pan.x, 40 * s, 1e-3f);
  EXPECT_NEAR(gesture->got.back().pan.y, 0, 1e-3f);
  // A finger that joins again makes a new pair of the gesture, measured from there.
  Finger(PointerKind::Down, 2, {760, 760});
  EXPECT_TRUE(gesture->got.back().newPair);
  EXPECT_EQ(gesture->begins, 1);
  Finger(PointerKind::Up, 1, {560, 760});
  Finger(PointerKind::Up, 2, {760, 760});
  EXPECT_EQ(gesture->ends, 1);
  EXPECT_FALSE(EventSystem::GestureActive());
  // The press: one drag before the second finger came, no tap at its release.
  EXPECT_EQ(log, (std::vector<std::string>{"Panel.down0", "Panel.drag", "Panel.up off"}));
  // Afterwards one finger taps again.
  log.clear();
  Finger(PointerKind::Down, 0, {540, 960});
  Finger(PointerKind::Up, 0, {540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"Panel.down0", "Panel.up", "Panel.click"}));
}

TEST_F(Fingers, AGestureNeedsBothFingersOnItsObjectAndPassesThroughColliders) {
  // A panel behind the world takes gestures; a world box over it does not stop them.
  GameObject* back = GameObject::Create("Back");
  back->AddComponent<Canvas>()->sortingOrder = -10;
  GameObject* panel = Ui("Panel", {540, 960}, {800, 800}, &back->transform());
  auto* gesture = panel->AddComponent<GestureRecorder>();
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<SpriteRenderer>();
  box->AddComponent<BoxCollider2D>()->size = {1, 1};
  Record(box);
  GameObject* button = Ui("Button", {540, 300}, {300, 200});  // on the front canvas, outside the panel
  Record(button);
  LayoutAll();
  // The second finger on the button, not on the panel: no gesture, and the button is not pressed.
  Finger(PointerKind::Down, 0, {540, 960});
  Finger(PointerKind::Down, 1, {540, 300});
  EXPECT_EQ(gesture->begins, 0);
  Finger(PointerKind::Up, 1, {540, 300});
  Finger(PointerKind::Up, 0, {540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"Box.down0", "Box.up", "Box.click"}));
  // Both on the panel, the first on the box over it: a gesture of the panel's.
  Finger(PointerKind::Down, 0, {540, 960});
  Finger(PointerKind::Down, 1, {800, 1100});
  EXPECT_EQ(gesture->begins, 1);
  EXPECT_EQ(EventSystem::GestureHandlerAt(CanvasToScreen({540, 960})), panel);
  EXPECT_EQ(EventSystem::GestureHandlerAt(CanvasToScreen({540, 300})), nullptr);
  Finger(PointerKind::Up, 0, {540, 960});
  Finger(PointerKind::Up, 1, {800, 1100});
  EXPECT_EQ(gesture->ends, 1);
}

}  // namespace
}  // namespace zn::testing_ui
