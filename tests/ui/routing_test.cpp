/*
 * Pins down which object gets a pointer event when UI elements, world colliders and overlays
 * compete for it. Recorder components append entries such as "B.down" to one log owned by the
 * fixture, so the order across objects is kept. The tests build a small scene, push pointer events
 * at canvas points, and compare the log or a click counter with what the routing should have
 * delivered.
 */
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/widgets.h"
#include "tests/ui/ui_fixture.h"

namespace zn::testing_ui {
namespace {

// Records every event that reaches the object it sits on.
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
  // Record() sets this; Note() uses it without a null check, so a recorder added by hand needs it
  // before the first event. It points into the fixture, which outlives the scene because TearDown
  // unloads the scene first.
  std::vector<std::string>* log = nullptr;
  void Note(const char* what) { log->push_back(gameObject()->name() + "." + what); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  // "up" ends a press over its own object; "up off" one that slid away or was taken by a drag.
  void OnPointerUp(const PointerEventData& e) override { Note(e.releasedOnTarget ? "up" : "up off"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
};
// Kept apart from Recorder because handling drags changes the routing: an item with a plain
// Recorder leaves the drag to the ScrollRect above it, which the scroll view test relies on.
struct DragRecorder : Recorder, IDragHandler {
  void OnDrag(const PointerEventData&) override { Note("drag"); }
};

class Routing : public UiScene {
 protected:
  template <class R = Recorder>
  R* Record(GameObject* go) {
    auto* r = go->AddComponent<R>();
    r->log = &log;
    return r;
  }
  // A world box of one unit at the origin (the canvas centre) with a recorder.
  GameObject* WorldBox(const std::string& name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<SpriteRenderer>()->sortingOrder = order;
    go->AddComponent<BoxCollider2D>()->size = {1, 1};
    Record<DragRecorder>(go);
    return go;
  }
  std::vector<std::string> log;
};

// A spans x 250 to 550 and B 450 to 750, so 500 lies in both, 300 only in A and 700 only in B.
// Label is a child of A that covers it exactly, so the tap at 300 reaches A only if the label is
// skipped.
TEST_F(Routing, TopMostOverlappingRectTakesThePressAndLabelsLetItThrough) {
  GameObject* a = Ui("A", {400, 900}, {300, 300});
  GameObject* b = Ui("B", {600, 900}, {300, 300});  // drawn after A, so on top where they overlap
  Record(a), Record(b);
  GameObject* label = Ui("Label", {150, 150}, {300, 300}, &a->transform());
  label->GetComponent<Image>()->raycastTarget = false;
  Tap({500, 900});
  Tap({300, 900});
  Tap({700, 900});
  EXPECT_EQ(log, (std::vector<std::string>{"B.down", "B.up", "B.click", "A.down", "A.up", "A.click", "B.down", "B.up", "B.click"}));
}

TEST_F(Routing, EventsBubbleToTheNearestAncestorThatHandlesThem) {
  GameObject* panel = Ui("Panel", {540, 960}, {600, 600});
  // (300, 300) inside a 600 by 600 panel is the panel's centre, so the press at (540, 960) lands
  // on the icon. The icon has no handler, so the panel becomes the pressed object.
  GameObject* icon = Ui("Icon", {300, 300}, {100, 100}, &panel->transform());
  int downs = 0;
  panel->AddComponent<PointerListeners>()->AddPointerDown([&](const PointerEventData&) { ++downs; });
  Press(PointerKind::Down, {540, 960});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(EventSystem::PressedObject(), panel);
  (void)icon;
}

TEST_F(Routing, UiOverAColliderKeepsThePressFromIt) {
  GameObject* box = WorldBox("Box", 0);
  GameObject* cover = Ui("Cover", {540, 960}, {200, 200});
  Tap({540, 960});
  // log.front() is evaluated only when the check fails, so it is not called on an empty log.
  EXPECT_TRUE(log.empty()) << "the collider under the UI got " << log.front();
  cover->GetComponent<Image>()->raycastTarget = false;
  Tap({540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"Box.down", "Box.up", "Box.click"}));
  (void)box;
}

TEST_F(Routing, CollidersByHigherSortingOrderThenLaterInTheHierarchy) {
  // Front comes first in the hierarchy, so it can win only by its sorting order of 5 against 1.
  WorldBox("Front", 5);
  WorldBox("Back", 1);
  WorldBox("AlsoBack", 1);
  Press(PointerKind::Down, {540, 960});
  EXPECT_EQ(log, std::vector<std::string>{"Front.down"});
}

TEST_F(Routing, InactiveObjectsAndDisabledComponentsReceiveNothing) {
  GameObject* button = Ui("Button", {540, 500}, {200, 200});
  int clicks = 0;
  auto* b = button->AddComponent<Button>();
  b->onClick.AddListener([&] { ++clicks; });
  GameObject* box = WorldBox("Box", 0);

  struct Case {
    const char* what;
    std::function<void()> set, unset;
  };
  std::vector<Case> cases = {
      {"button object inactive", [&] { button->SetActive(false); }, [&] { button->SetActive(true); }},
      {"button component disabled", [&] { b->SetEnabled(false); }, [&] { b->SetEnabled(true); }},
      {"not interactable", [&] { b->interactable = false; }, [&] { b->interactable = true; }},
      {"canvas inactive", [&] { canvas->SetActive(false); }, [&] { canvas->SetActive(true); }},
  };
  // Each case is undone before the next, so a tap is blocked by one cause at a time. The tap after
  // the loop shows that the button does click once everything is restored.
  for (auto& c : cases) {
    c.set();
    Tap({540, 500});
    EXPECT_EQ(clicks, 0) << c.what;
    c.unset();
  }
  Tap({540, 500});
  EXPECT_EQ(clicks, 1);

  box->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Tap({540, 960});
  // Enabled again first, so that the second tap is stopped by the inactive object alone.
  box->GetComponent<BoxCollider2D>()->SetEnabled(true);
  box->SetActive(false);
  Tap({540, 960});
  EXPECT_TRUE(log.empty());
}

// A covers x 440 to 640 and y 860 to 1060, so (560, 970) is inside and (900, 1500) is not. Where
// the finger lifts decides the click, not where it went in between.
TEST_F(Routing, ReleaseOutsideTheElementGivesPointerUpOffItAndNoClick) {
  GameObject* a = Ui("A", {540, 960}, {200, 200});
  Record(a);
  Press(PointerKind::Down, {540, 960});
  Press(PointerKind::Move, {900, 1500});
  Press(PointerKind::Up, {900, 1500});
  EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.up off"}));
  log.clear();
  // Wandering off and coming back still clicks.
  Press(PointerKind::Down, {540, 960});
  Press(PointerKind::Move, {900, 1500});
  Press(PointerKind::Move, {560, 970});
  Press(PointerKind::Up, {560, 970});
  EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.up", "A.click"}));
}

TEST_F(Routing, ADragTakenByTheScrollViewCancelsTheButtonsClick) {
  GameObject* view = Ui("View", {540, 960}, {600, 400});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("Content", &view->transform());
  auto* crt = content->AddComponent<RectTransform>();
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, 1200});
  crt->SetAnchoredPosition({0, 0});
  scroll->SetContent(crt);
  // The view's top edge is at canvas y 760, so the item's centre starts at 860, right under the
  // first press.
  GameObject* item = Ui("Item", {300, 100}, {300, 150}, &content->transform());
  Record(item);
  int clicks = 0;
  item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  LayoutAll();

  Press(PointerKind::Down, {540, 860});
  Press(PointerKind::Move, {540, 855});  // under the threshold: still a press
  EXPECT_EQ(log, std::vector<std::string>{"Item.down"});
  Press(PointerKind::Move, {540, 760});
  Press(PointerKind::Move, {540, 700});
  Press(PointerKind::Up, {540, 700});
  // The item rode up with the content, its centre from 860 to 700 where the finger lifts, yet the
  // press ends as "up off" because the drag was taken from it.
  EXPECT_EQ(log, (std::vector<std::string>{"Item.down", "Item.up off"}));
  EXPECT_EQ(clicks, 0);
  // Content follows the finger upwards by 160 units.
  EXPECT_NEAR(crt->anchoredPosition().y, 160, 0.5f);

  // Dragged past its end, the content stops at the bottom edge.
  Press(PointerKind::Down, {540, 1100});
  // 1000 units up from an offset of 160 asks for 1160, but 1200 of content in a view 400 high
  // leaves only 800 to scroll.
  Press(PointerKind::Move, {540, 100});
  Press(PointerKind::Up, {540, 100});
  EXPECT_NEAR(crt->anchoredPosition().y, 800, 0.5f);
}

TEST_F(Routing, ColliderDragFollowsEveryMovementAndUpGoesToThePressedObject) {
  WorldBox("Box", 0);
  Press(PointerKind::Down, {540, 960});
  // A collider has no drag threshold to pass: one unit of movement is already logged as a drag.
  Press(PointerKind::Move, {541, 960});
  Press(PointerKind::Move, {800, 300});
  Press(PointerKind::Up, {800, 300});
  // The box stayed where it was (nothing moves it here), so the finger let go away from it.
  EXPECT_EQ(log, (std::vector<std::string>{"Box.down", "Box.drag", "Box.drag", "Box.up off"}));
}

struct TestOverlay : Overlay {
  bool visible = true;
  std::vector<OverlayPointer::Kind> got;
  bool Visible() const override { return visible; }
  void Draw(Painter&) override {}
  void HandlePointer(const OverlayPointer& e) override { got.push_back(e.kind); }
};

TEST_F(Routing, AVisibleOverlayTakesThePointerBeforeTheGame) {
  GameObject* a = Ui("A", {540, 960}, {200, 200});
  Record(a);
  TestOverlay overlay;
  // The overlay is a local registered by address, so it must be removed before the test returns.
  // EXPECT checks do not end the test, so Remove is reached even when one fails.
  Overlays::Add(&overlay);
  Tap({540, 960});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(overlay.got.size(), 2u);
  overlay.visible = false;
  Tap({540, 960});
  Overlays::Remove(&overlay);
  // Down, up and click, all from the second tap; the first went to the overlay as two events.
  EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace zn::testing_ui
