/*
 * Turns queued pointer events into calls on the handler interfaces of scene components.
 * ProcessPending feeds them in order to FingerDown, FingerMove and FingerUp, which keep the list
 * of fingers that are down and pass each event to the single press (Down, Move, Up), to the
 * two-finger gesture, or to both. Targets come from a hit test followed by a climb to the nearest
 * ancestor with the wanted handler. All of this shares the state behind S(), and a finger's stored
 * position must be updated before gesture code runs, because that code reads positions from the
 * list.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/input.h"
#include "engine/services/screen.h"
#include "engine/ui/gesture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace zn {

// Kinds other than these four answer false, so HandlesOn passes this component over for begin
// drag, end drag and gestures, whichever interfaces its class has.
bool PointerListeners::Handles(const std::type_info& kind) const {
  if (kind == typeid(IPointerDownHandler)) return !down_.empty();
  if (kind == typeid(IPointerUpHandler)) return !up_.empty();
  if (kind == typeid(IPointerClickHandler)) return !click_.empty();
  if (kind == typeid(IDragHandler)) return !drag_.empty();
  return false;
}

namespace {

struct PressState {
  // Stays false for a press that an overlay took; `overlay` is set instead.
  bool held = false;
  Overlay* overlay = nullptr;
  Ref<GameObject> hit, press, drag;
  bool world = false;
  bool dragging = false;
  // Cleared when another object takes the drag or a gesture begins, and not set again within the
  // same press.
  bool eligible_for_click = false;
  Vec2 press_position{}, last_position{};
  int finger = kMousePointer;  // the finger that made the press
  bool gestured = false;       // a second finger made a gesture of it: no more drag, no tap
};

struct Finger {
  int id;
  Vec2 position;
};

struct GestureState {
  bool live = false;
  Ref<GameObject> handler;
  std::vector<int> fingers;  // on the gesture, at most two
  TwoFingerGesture pair;
  Vec2 centre{};  // as the handler was last told
};

struct State {
  std::vector<PointerEvent> pending;
  PressState p;
  std::vector<Finger> down;  // every finger down, in the order they came
  GestureState g;
};

// Reset assigns a fresh State to this one object, so references taken from S() stay valid, though
// what they refer to may change under them.
State& S() {
  static State s;
  return s;
}

template <class I>
bool HandlesOn(Component* c) {
  auto* i = dynamic_cast<I*>(c);
  if (!i || !c->enabled()) return false;
  if (auto* l = dynamic_cast<PointerListeners*>(c)) return l->Handles(typeid(I));
  return true;
}

template <class I>
bool ObjectHandles(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  for (const auto& c : go->components())
    if (HandlesOn<I>(c.get())) return true;
  return false;
}

// The nearest object from `go` up through its ancestors that handles I.
template <class I>
GameObject* FindHandler(GameObject* go) {
  for (GameObject* g = go; g;) {
    if (ObjectHandles<I>(g)) return g;
    Transform* p = g->transform().parent();
    g = p ? p->gameObject() : nullptr;
  }
  return nullptr;
}

template <class I, class F>
void Execute(GameObject* go, F&& call) {
  // The object is checked once, but each component is checked again just before its call, so one
  // that an earlier handler disabled is skipped.
  if (!go || !go->activeInHierarchy()) return;
  auto comps = go->components();  // a handler may add components
  for (const auto& c : comps)
    if (HandlesOn<I>(c.get())) call(dynamic_cast<I*>(c.get()));
}

// ---------------------------------------------------------------- hit tests

// Whether the object takes presses, and how far beyond its rectangle.
bool TakesPointer(GameObject* go, float* padding) {
  // The widest padding among the enabled raycast graphics wins. A ScrollRect takes presses without
  // any graphic, but adds no padding of its own.
  bool takes = false;
  *padding = 0;
  for (const auto& c : go->components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) {
      takes = true;
      *padding = std::max(*padding, g->raycastPadding);
    }
    if (dynamic_cast<ScrollRect*>(c.get())) takes = true;
  }
  return takes;
}

// Depth first in drawing order; the last element hit is the top-most one.
void RaycastTree(GameObject* go, Vec2 screen, const Camera* cam, GameObject** top) {
  if (!go->activeSelf()) return;
  auto* rt = go->GetComponent<RectTransform>();
  float padding = 0;
  if (rt && TakesPointer(go, &padding) && RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, cam, padding))
    *top = go;
  // Outside the mask the whole subtree is skipped. The mask is tested without padding, so the
  // object itself may already be the hit through its own padding.
  if (rt && go->GetComponent<RectMask2D>() && !RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, cam)) return;
  for (const auto& child : go->transform().children()) RaycastTree(child.get(), screen, cam, top);
}

std::vector<Canvas*> CanvasesInOrder() {
  std::vector<Canvas*> out;
  Scene* scene = SceneManager::Active();
  if (!scene) return out;
  for (const auto& root : scene->roots())
    for (Canvas* c : root->GetComponentsInChildren<Canvas>())
      if (c->enabled() && !c->gameObject()->GetComponent<RectTransform>()->parentRect()) out.push_back(c);
  // Nested canvases were left out above because RaycastTree reaches them through their parent. The
  // stable sort keeps hierarchy order between equal sorting orders, so the later one counts as on
  // top.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// Tries the top-most canvas first. With sorting orders -1, 0 and 5, `front` tests 5 and then 0,
// while the other pass tests only -1.
GameObject* RaycastCanvases(const std::vector<Canvas*>& canvases, Vec2 screen, const Camera* cam, bool front) {
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (((*it)->sortingOrder >= 0) != front) continue;
    GameObject* top = nullptr;
    RaycastTree((*it)->gameObject(), screen, cam, &top);
    if (top) return top;
  }
  return nullptr;
}

int SortingOrderOf(GameObject* go) {
  if (auto* r = go->GetComponent<Renderer>()) return r->sortingOrder;
  return 0;
}

void CollidersTree(GameObject* go, Vec2 world, int* index, GameObject** best, int* best_order) {
  if (!go->activeSelf()) return;
  ++*index;
  for (const auto& c : go->components()) {
    auto* box = dynamic_cast<BoxCollider2D*>(c.get());
    if (!box || !box->enabled() || !box->OverlapPoint(world)) continue;
    int order = SortingOrderOf(go);
    // Later in the hierarchy draws on top at equal sorting order.
    if (!*best || order >= *best_order) {
      *best = go;
      *best_order = order;
    }
  }
  for (const auto& child : go->transform().children()) CollidersTree(child.get(), world, index, best, best_order);
}

GameObject* RaycastColliders(Vec2 screen, const Camera* cam) {
  Scene* scene = SceneManager::Active();
  if (!scene) return nullptr;
  Vec3 w = ScreenToWorld(cam, {screen.x, screen.y, 0});
  GameObject* best = nullptr;
  int best_order = 0, index = 0;
  for (const auto& root : scene->roots()) CollidersTree(root.get(), {w.x, w.y}, &index, &best, &best_order);
  return best;
}

// Overlays measure y down from the top edge: on a screen 1080 high, y 1000 becomes 80.
Vec2 TopLeft(Vec2 screen) { return {screen.x, float(Screen::height()) - screen.y}; }

// ---------------------------------------------------------------- dispatch

PointerEventData MakeData(Vec2 position) {
  // The delta is measured from last_position, so callers must build the event before they move
  // last_position on.
  const PressState& p = S().p;
  PointerEventData e;
  e.position = position;
  e.delta = p.held ? position - p.last_position : Vec2{};
  e.pressPosition = p.held ? p.press_position : position;
  e.pressEventCamera = e.enterEventCamera = Camera::main();
  e.dragging = p.dragging;
  e.pointerPress = p.press.get();
  e.pointerId = p.finger;
  return e;
}

void Down(Vec2 pos, int finger) {
  PressState& p = S().p;
  p = PressState{};
  p.finger = finger;
  // An overlay takes the whole press: `held` stays false, Input is not told of it, and later moves
  // and the release go to the same overlay wherever the finger is.
  if (Overlay* o = Overlays::At(TopLeft(pos))) {
    p.overlay = o;
    o->HandlePointer({OverlayPointer::Down, TopLeft(pos)});
    return;
  }
  Input::PointerDown(pos);
  EventSystem::Hit hit = EventSystem::Raycast(pos);
  p.held = true;
  p.press_position = p.last_position = pos;
  p.world = hit.world;
  p.eligible_for_click = true;
  if (!hit.object) return;
  p.hit = Ref<GameObject>(hit.object);
  PointerEventData e = MakeData(pos);
  // A down handler anywhere up the chain wins over a nearer click handler. The event is built
  // before p.press is set, so OnPointerDown sees no pointerPress.
  GameObject* press = FindHandler<IPointerDownHandler>(hit.object);
  if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler* h) { h->OnPointerDown(e); });
  if (!press) press = FindHandler<IPointerClickHandler>(hit.object);
  p.press = Ref<GameObject>(press);
  p.drag = Ref<GameObject>(FindHandler<IDragHandler>(hit.object));
}

void BeginDrag(Vec2 pos) {
  PressState& p = S().p;
  PointerEventData e = MakeData(pos);
  // A drag taken by another object (a list behind a button) cancels the press.
  if (p.press && p.press.get() != p.drag.get()) {
    Execute<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
    p.press.reset();
    p.eligible_for_click = false;
  }
  p.dragging = true;
  // Built again so that OnBeginDrag sees `dragging` set, and no pointerPress if the press was just
  // cancelled.
  e = MakeData(pos);
  Execute<IBeginDragHandler>(p.drag.get(), [&](IBeginDragHandler* h) { h->OnBeginDrag(e); });
}

void Move(Vec2 pos) {
  PressState& p = S().p;
  if (p.overlay) {
    p.overlay->HandlePointer({OverlayPointer::Move, TopLeft(pos)});
    return;
  }
  if (!p.held) {
    if (Overlay* o = Overlays::At(TopLeft(pos))) o->HandlePointer({OverlayPointer::Move, TopLeft(pos)});
    Input::PointerMove(pos);
    return;
  }
  Input::PointerMove(pos);
  if (pos == p.last_position) return;
  // The position is still followed, so the event sent at release has a delta from the last move
  // and not from where the gesture began.
  if (p.gestured) {
    p.last_position = pos;
    return;
  }
  if (p.drag && !p.dragging) {
    // Colliders follow the finger at once; UI waits for a clear movement.
    float threshold = p.world ? 0.f : EventSystem::kDragThreshold * Canvas::ScaleFactor();
    // Distance is taken from where the press began, so slow movement adds up. At a canvas scale of
    // 2, a UI press must travel 20 pixels.
    if ((pos - p.press_position).Length() >= threshold) BeginDrag(pos);
  }
  // The move that starts a drag also sends its first OnDrag, right after OnBeginDrag.
  if (p.dragging) {
    PointerEventData e = MakeData(pos);
    Execute<IDragHandler>(p.drag.get(), [&](IDragHandler* h) { h->OnDrag(e); });
  }
  p.last_position = pos;
}

void Up(Vec2 pos) {
  PressState& p = S().p;
  if (p.overlay) {
    Overlay* o = p.overlay;
    // Cleared before the call, so the overlay's handler already finds no press in progress; the
    // pointer was copied first because this wipes it.
    p = PressState{};
    o->HandlePointer({OverlayPointer::Up, TopLeft(pos)});
    return;
  }
  if (!p.held) return;
  // A release at a new place counts as a move first, which may start a drag and cancel the press
  // before the click is decided.
  if (pos != p.last_position) Move(pos);
  Input::PointerUp(pos);
  PointerEventData e = MakeData(pos);
  if (GameObject* press = p.press.get()) {
    // Resolved as the press was: the object under the finger now that would take a press.
    EventSystem::Hit now = EventSystem::Raycast(pos);
    GameObject* under = now.object ? FindHandler<IPointerDownHandler>(now.object) : nullptr;
    if (!under && now.object) under = FindHandler<IPointerClickHandler>(now.object);
    e.releasedOnTarget = p.eligible_for_click && under == press;
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
    now = EventSystem::Raycast(pos);  // the release may have changed what is there
    // Only the pressed object can be clicked. If a child took the press with a down handler alone,
    // its parent's click handler does not match and gets nothing.
    GameObject* click = now.object ? FindHandler<IPointerClickHandler>(now.object) : nullptr;
    if (p.eligible_for_click && click == press)
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(e); });
  }
  if (p.dragging) Execute<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(e); });
  p = PressState{};
}

// ---------------------------------------------------------------- fingers and gestures

Finger* FindFinger(int id) {
  for (Finger& f : S().down)
    if (f.id == id) return &f;
  return nullptr;
}

// Down leaves `held` false for an overlay, so the overlay has to be asked about as well.
bool PressHeldBy(int id) {
  const PressState& p = S().p;
  return (p.held || p.overlay) && p.finger == id;
}

bool OnGesture(int id) {
  const auto& on = S().g.fingers;
  return S().g.live && std::find(on.begin(), on.end(), id) != on.end();
}

template <class F>
void TellGesture(F&& call) {
  Execute<IGestureHandler>(S().g.handler.get(), [&](IGestureHandler* h) { call(h); });
}

// Call this once per event: it moves g.centre on. If the centre goes from x 100 to 110 the pan is
// 10, and a second call would give 0.
GestureEventData GestureData() {
  GestureState& g = S().g;
  GestureEventData e;
  e.fingers = int(g.fingers.size());
  if (g.fingers.size() == 2) {
    e.scale = g.pair.scale();
    e.angle = g.pair.angle();
    e.centre = g.pair.centre();
  } else if (g.fingers.size() == 1) {
    e.centre = FindFinger(g.fingers[0])->position;
  } else {
    e.centre = g.centre;
  }
  e.pan = e.centre - g.centre;
  g.centre = e.centre;
  return e;
}

// The two fingers on the gesture start a pair: size and turn are measured from here.
GestureEventData StartPair() {
  GestureState& g = S().g;
  g.pair.Begin(FindFinger(g.fingers[0])->position, FindFinger(g.fingers[1])->position);
  // Set before GestureData so that a new pair starts with no pan, even when the centre jumps from
  // one finger to the midpoint.
  g.centre = g.pair.centre();
  GestureEventData e = GestureData();
  e.newPair = true;
  return e;
}

// A finger came down while another was held: it presses nothing, but it may join a gesture.
void JoinGesture(int id) {
  GestureState& g = S().g;
  PressState& p = S().p;
  Vec2 at = FindFinger(id)->position;
  if (g.live) {
    // A live gesture left with one finger can take a second one, provided it lands on the same
    // handler.
    if (g.fingers.size() >= 2 || !g.handler || EventSystem::GestureHandlerAt(at) != g.handler.get()) return;
    g.fingers.push_back(id);
    GestureEventData e = StartPair();
    TellGesture([&](IGestureHandler* h) { h->OnGesture(e); });
    return;
  }
  // Without a live gesture the partner must be the finger that made the press. Once that has
  // lifted, new fingers do nothing until all are up.
  if (!p.held || p.gestured) return;
  GameObject* handler = EventSystem::GestureHandlerAt(FindFinger(p.finger)->position);
  if (!handler || EventSystem::GestureHandlerAt(at) != handler) return;
  g = GestureState{};
  g.live = true;
  g.handler = Ref<GameObject>(handler);
  g.fingers = {p.finger, id};
  p.gestured = true;
  p.eligible_for_click = false;
  GestureEventData e = StartPair();
  TellGesture([&](IGestureHandler* h) { h->OnGestureBegin(e); });
}

void GestureMoved() {
  GestureState& g = S().g;
  if (g.fingers.size() == 2) g.pair.Move(FindFinger(g.fingers[0])->position, FindFinger(g.fingers[1])->position);
  GestureEventData e = GestureData();
  TellGesture([&](IGestureHandler* h) { h->OnGesture(e); });
}

void GestureFingerLifted(int id) {
  GestureState& g = S().g;
  g.fingers.erase(std::find(g.fingers.begin(), g.fingers.end(), id));
  // With fingers at x 100 and 300 the centre is 200; lifting the second moves it to 100. That pan
  // of -100 is dropped below, and the next one is measured from 100.
  GestureEventData e = GestureData();
  e.pan = {};  // the finger left carries on from where it is
  if (!g.fingers.empty()) {
    TellGesture([&](IGestureHandler* h) { h->OnGesture(e); });
    return;
  }
  // The state is cleared before OnGestureEnd, so GestureActive() is already false inside it; the
  // handler is kept aside for the call.
  Ref<GameObject> handler = g.handler;
  g = GestureState{};
  Execute<IGestureHandler>(handler.get(), [&](IGestureHandler* h) { h->OnGestureEnd(e); });
}

void FingerUp(int id, Vec2 pos) {
  Finger* f = FindFinger(id);
  if (!f) return;
  const bool moved = f->position != pos;
  f->position = pos;
  // The last movement is reported while the finger still belongs to the pair, so the final size
  // and turn include it.
  if (moved && OnGesture(id)) GestureMoved();
  if (PressHeldBy(id)) Up(pos);
  // Looked up again because the handlers called above may have changed the list, for example
  // through Reset.
  if (Finger* still = FindFinger(id)) S().down.erase(S().down.begin() + (still - S().down.data()));
  Input::FingerUp(id);
  if (OnGesture(id)) GestureFingerLifted(id);
}

void FingerDown(int id, Vec2 pos) {
  // Without this the list would hold the same id twice.
  if (FindFinger(id)) FingerUp(id, pos);  // a lost release
  const bool first = S().down.empty();
  S().down.push_back({id, pos});
  Input::FingerDown(id, pos);
  if (first) {
    Down(pos, id);
    return;
  }
  // While an overlay holds the press, further fingers are recorded but start no gesture.
  if (!S().p.overlay) JoinGesture(id);
}

void FingerMove(int id, Vec2 pos) {
  Finger* f = FindFinger(id);
  if (!f) {
    if (S().down.empty()) Move(pos);  // the mouse going over without a button down
    return;
  }
  f->position = pos;
  Input::FingerMove(id, pos);
  if (PressHeldBy(id)) Move(pos);
  if (OnGesture(id)) GestureMoved();
}

}  // namespace

// A front UI element hides what lies behind it even if it takes no gestures. A collider without a
// gesture handler does not, and the search goes on to the back canvases.
GameObject* EventSystem::GestureHandlerAt(Vec2 screen) {
  if (Overlays::At(TopLeft(screen))) return nullptr;
  const Camera* cam = Camera::main();
  auto canvases = CanvasesInOrder();
  if (GameObject* ui = RaycastCanvases(canvases, screen, cam, true)) return FindHandler<IGestureHandler>(ui);
  if (GameObject* w = RaycastColliders(screen, cam))
    if (GameObject* h = FindHandler<IGestureHandler>(w)) return h;
  GameObject* back = RaycastCanvases(canvases, screen, cam, false);
  return back ? FindHandler<IGestureHandler>(back) : nullptr;
}

EventSystem::Hit EventSystem::Raycast(Vec2 screen) {
  const Camera* cam = Camera::main();
  auto canvases = CanvasesInOrder();
  if (GameObject* ui = RaycastCanvases(canvases, screen, cam, true)) return {ui, false};
  if (GameObject* w = RaycastColliders(screen, cam)) return {w, true};
  if (GameObject* back = RaycastCanvases(canvases, screen, cam, false)) return {back, false};
  return {};
}

bool EventSystem::OverlayAt(Vec2 screen) { return Overlays::At(TopLeft(screen)) != nullptr; }

void EventSystem::Push(PointerKind kind, Vec2 screen, int pointer) { S().pending.push_back({kind, screen, pointer}); }

void EventSystem::ProcessPending() {
  // Hit tests read the rectangles, so layout has to be up to date first.
  LayoutAll();
  // The queue is taken out whole, so an event pushed by a handler waits for the next call and
  // cannot disturb this loop.
  auto events = std::move(S().pending);
  S().pending.clear();
  for (const PointerEvent& ev : events) {
    switch (ev.kind) {
      case PointerKind::Down:
        FingerDown(ev.pointer, ev.position);
        break;
      case PointerKind::Move:
        FingerMove(ev.pointer, ev.position);
        break;
      case PointerKind::Up:
        FingerUp(ev.pointer, ev.position);
        break;
    }
  }
}

// Handlers are not told: a press, drag or gesture in progress ends without its up, end drag or
// gesture end call.
void EventSystem::Reset() { S() = State{}; }

GameObject* EventSystem::PressedObject() { return S().p.press.get(); }
bool EventSystem::Dragging() { return S().p.dragging; }
bool EventSystem::GestureActive() { return S().g.live; }

}  // namespace zn
