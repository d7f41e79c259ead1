#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/services/screen.h"

namespace zn {

// Asked at every level of every rectangle's size: found again only when the scene changes shape.
RectTransform* RectTransform::parentRect() const {
  if (parent_rect_at_ != Hierarchy::shape()) {
    Transform* p = transform().parent();
    parent_rect_ = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    parent_rect_at_ = Hierarchy::shape();
  }
  return parent_rect_;
}

Rect RectTransform::rect() const {
  Vec2 sz = size_delta_;
  if (has_root_size_) {
    sz = root_size_;
  } else if (RectTransform* parent = parentRect()) {
    Rect pr = parent->rect();
    sz = {pr.width * (anchor_max_.x - anchor_min_.x) + size_delta_.x, pr.height * (anchor_max_.y - anchor_min_.y) + size_delta_.y};
  }
  return {-pivot_.x * sz.x, -pivot_.y * sz.y, sz.x, sz.y};
}

Vec2 RectTransform::ReferencePoint() const {
  RectTransform* parent = parentRect();
  if (!parent || has_root_size_) return {};
  Rect pr = parent->rect();
  Vec2 a{anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x, anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// A new rectangle starts at its anchors (anchored position 0); a re-parented one keeps where
// the Transform put it and measures from its new parent.
void RectTransform::Sync() {
  const Transform* parent = transform().parent();
  if (synced_ && parent == ref_parent_) return;
  Vec2 ref = ReferencePoint();
  if (!synced_) {
    Vec3 lp = transform().localPosition();
    transform().SetLocalPosition({ref.x, ref.y, lp.z});
  }
  ref_point_ = ref;
  ref_parent_ = parent;
  synced_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
  const_cast<RectTransform*>(this)->Sync();
  Vec3 lp = transform().localPosition();
  return {lp.x - ref_point_.x, lp.y - ref_point_.y};
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  Sync();
  Relayout();
  Vec3 lp = transform().localPosition();
  transform().SetLocalPosition({ref_point_.x + v.x, ref_point_.y + v.y, lp.z});
}

void RectTransform::Relayout() {
  Sync();
  Vec2 ref = ReferencePoint();
  if (ref == ref_point_) return;
  Vec3 lp = transform().localPosition();
  transform().SetLocalPosition({lp.x + ref.x - ref_point_.x, lp.y + ref.y - ref_point_.y, lp.z});
  ref_point_ = ref;
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchor_max_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchor_min_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Vec2 anchored = anchoredPosition();
  anchor_min_ = min;
  anchor_max_ = max;
  SetAnchoredPosition(anchored);
}

void RectTransform::SetPivot(Vec2 v) {
  Vec2 anchored = anchoredPosition();
  pivot_ = v;
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Vec2 anchored = anchoredPosition();
  size_delta_ = v;
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vec2 parent_size{};
  if (RectTransform* parent = parentRect()) parent_size = parent->size();
  Vec2 d = size_delta_;
  if (axis == 0)
    d.x = size - parent_size.x * (anchor_max_.x - anchor_min_.x);
  else
    d.y = size - parent_size.y * (anchor_max_.y - anchor_min_.y);
  SetSizeDelta(d);
}

void RectTransform::GetLocalCorners(Vec3 c[4]) const {
  Rect r = rect();
  c[0] = {r.x, r.y, 0};
  c[1] = {r.x, r.yMax(), 0};
  c[2] = {r.xMax(), r.yMax(), 0};
  c[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 c[4]) const {
  GetLocalCorners(c);
  Affine2D m = transform().WorldMatrix();
  for (int i = 0; i < 4; ++i) c[i] = m.Apply(c[i]);
}

// ---------------------------------------------------------------- Canvas

float Canvas::ScaleFactor() {
  Vec2 ref = Screen::referenceSize();
  Rect safe = Screen::safeArea();
  return std::min(safe.width / ref.x, safe.height / ref.y);
}

void Canvas::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  Refresh();
}

void Canvas::Refresh() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  // A canvas inside another UI tree is an ordinary rectangle of it.
  if (!rt || rt->parentRect()) return;
  // The canvas is the safe area; a rectangle that must reach the screen's edges (a backdrop)
  // carries a FillScreen.
  float s = ScaleFactor();
  Rect safe = Screen::safeArea();
  rt->SetRootSize({safe.width / s, safe.height / s});
  rt->SetPivot({0.5f, 0.5f});
  Camera* cam = Camera::main();
  float ortho = ViewHalfHeight(cam);
  Vec3 center = cam ? cam->transform().position() : Vec3{};
  // One canvas unit is s screen pixels; one world unit is h / (2 * ortho) pixels.
  float world_per_unit = s * 2 * ortho / safe.height;
  Transform& t = transform();
  t.SetLocalPosition({center.x, center.y, 0});
  t.SetLocalEulerAngles({});
  t.SetLocalScale({world_per_unit, world_per_unit, 1});
}

// ---------------------------------------------------------------- FillScreen

void FillScreen::OnLayout() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent) return;
  Placement want;
  if (Screen::safeInsets().empty()) {
    // Nothing to reach past: the rectangle goes back to the placement it was given.
    if (!own_) return;
    want = *own_;
    own_.reset();
  } else {
    if (!own_) own_ = Placement{rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->sizeDelta(), rt->anchoredPosition()};
    // The screen's corners in the parent's own units.
    const Camera* cam = Camera::main();
    Affine2D to_parent = parent->transform().WorldMatrix().Inverse();
    Vec3 a = to_parent.Apply(ScreenToWorld(cam, {0, 0, 0}));
    Vec3 b = to_parent.Apply(ScreenToWorld(cam, {float(Screen::width()), float(Screen::height()), 0}));
    Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    Rect own = parent->rect();
    want = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {screen.width - own.width, screen.height - own.height},
            screen.center() - own.center()};
  }
  if (rt->anchorMin() != want.anchor_min || rt->anchorMax() != want.anchor_max) rt->SetAnchors(want.anchor_min, want.anchor_max);
  if (rt->pivot() != want.pivot) rt->SetPivot(want.pivot);
  if (rt->sizeDelta() != want.size_delta) rt->SetSizeDelta(want.size_delta);
  if (rt->anchoredPosition() != want.position) rt->SetAnchoredPosition(want.position);
}

// ---------------------------------------------------------------- conversions

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* cam,
                                                              Vec2* local) {
  if (!cam) cam = Camera::main();
  Vec3 world = ScreenToWorld(cam, {screen.x, screen.y, 0});
  Affine2D m = rect.transform().WorldMatrix();
  if (m.a * m.d - m.b * m.c == 0) return false;
  Vec3 p = m.Inverse().Apply(world);
  if (local) *local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* cam,
                                                        float padding) {
  Vec2 local;
  Rect r = rect.rect();
  r = {r.x - padding, r.y - padding, r.width + 2 * padding, r.height + 2 * padding};
  return ScreenPointToLocalPointInRectangle(rect, screen, cam, &local) && r.Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vec3 world) {
  if (!cam) cam = Camera::main();
  return WorldToScreen(cam, world).xy();
}

Vec2 CanvasToScreen(Vec2 c) {
  float s = Canvas::ScaleFactor();
  Rect safe = Screen::safeArea();
  return {safe.x + c.x * s, safe.yMax() - c.y * s};
}

Vec2 ScreenToCanvas(Vec2 p) {
  float s = Canvas::ScaleFactor();
  Rect safe = Screen::safeArea();
  return {(p.x - safe.x) / s, (safe.yMax() - p.y) / s};
}

// ---------------------------------------------------------------- layout pass
//
// The pass visits every object switched on, parents first: its rectangle follows its parent's,
// then its enabled layout controllers run. Before a root's tree is laid out, the canvases in it
// take the screen's size. What the pass needs of each object switched on (its rectangle, its
// canvases and controllers, where its subtree ends) is found once and kept in a plan while the
// scene keeps its shape and activity; the pass then runs down the plan with no search and no
// copy. If a controller changes either while the pass runs, the pass goes on over the live
// objects from there, exactly as it would have without a plan.

namespace {

class LayoutPlan {
 public:
  struct Node {
    GameObject* object;
    RectTransform* rect;            // its first RectTransform, or null
    uint32_t parts_begin, parts_end;  // its layout controllers in `parts`
    uint32_t end;                   // one past the last node of its subtree
  };
  struct Part {
    Component* component;
    ILayoutController* controller;
    uint32_t index;  // among its object's components
  };
  struct CanvasAt {
    Canvas* canvas;
    uint32_t node;
  };

  // The plan of `scene` as it is now, made again when the scene has changed shape or activity.
  static LayoutPlan& Of(const Scene& scene) {
    static LayoutPlan plan;
    if (plan.stamp_ != Hierarchy::Now(&scene)) plan.Make(scene);
    return plan;
  }
  bool Current() const { return stamp_ == Hierarchy::Now(stamp_.scene); }
  const std::vector<Node>& nodes() const { return nodes_; }
  const std::vector<Part>& parts() const { return parts_; }
  // Every canvas on an object switched on, in hierarchy order.
  const std::vector<CanvasAt>& canvases() const { return canvases_; }
  // The node of a canvas's object, or -1 when it is not in the plan.
  int NodeOf(const Canvas* canvas) const {
    for (const CanvasAt& at : canvases_)
      if (at.canvas == canvas) return int(at.node);
    return -1;
  }

 private:
  void Make(const Scene& scene) {
    stamp_ = Hierarchy::Now(&scene);
    nodes_.clear();
    parts_.clear();
    canvases_.clear();
    for (const auto& root : scene.roots()) Add(root.get());
  }
  // An object switched off stays as a node of its own, for a pass that goes live to find.
  void Add(GameObject* go) {
    uint32_t at = uint32_t(nodes_.size());
    if (!go->activeSelf()) {
      nodes_.push_back({go, nullptr, 0, 0, at + 1});
      return;
    }
    nodes_.push_back({go, go->GetComponent<RectTransform>(), uint32_t(parts_.size()), 0, 0});
    const auto& components = go->components();
    for (uint32_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (auto* canvas = dynamic_cast<Canvas*>(c)) canvases_.push_back({canvas, at});
      if (auto* controller = dynamic_cast<ILayoutController*>(c)) parts_.push_back({c, controller, i});
    }
    nodes_[at].parts_end = uint32_t(parts_.size());
    for (const auto& child : go->transform().children()) Add(child.get());
    nodes_[at].end = uint32_t(nodes_.size());
  }

  Hierarchy::Stamp stamp_;
  std::vector<Node> nodes_;
  std::vector<Part> parts_;
  std::vector<CanvasAt> canvases_;
};

int g_walking = 0;  // passes under way: one started from a layout controller goes without the plan

struct Walking {
  Walking() { ++g_walking; }
  ~Walking() { --g_walking; }
};

void RunControllers(GameObject* go, size_t from) {
  const auto& components = go->components();
  for (size_t i = from; i < components.size(); ++i)
    if (auto* lc = dynamic_cast<ILayoutController*>(components[i].get()); lc && components[i]->enabled()) lc->OnLayout();
}

// The pass over an object and its subtree as they are at this moment.
void LayoutLive(GameObject* go) {
  if (!go->activeSelf()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) rt->Relayout();
  RunControllers(go, 0);
  auto children = go->transform().children();  // as the controllers left them
  for (const auto& child : children) LayoutLive(child.get());
}

// The same from the plan, for as long as it holds.
void LayoutPlanned(const LayoutPlan& plan, uint32_t at) {
  const LayoutPlan::Node& node = plan.nodes()[at];
  GameObject* go = node.object;
  if (!plan.Current()) return LayoutLive(go);
  if (!go->activeSelf()) return;
  if (node.rect) node.rect->Relayout();
  for (uint32_t p = node.parts_begin; p < node.parts_end; ++p) {
    const LayoutPlan::Part& part = plan.parts()[p];
    if (!plan.Current()) {
      RunControllers(go, part.index);
      break;
    }
    if (part.component->enabled()) part.controller->OnLayout();
  }
  if (!plan.Current()) {
    auto children = go->transform().children();
    for (const auto& child : children) LayoutLive(child.get());
    return;
  }
  for (uint32_t child = at + 1; child < node.end; child = plan.nodes()[child].end) LayoutPlanned(plan, child);
}

// A root's tree as it is at this moment: its enabled canvases take the screen's size, then it is
// laid out.
void LayoutRootLive(GameObject* root) {
  if (!root->activeSelf()) return;
  for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
    if (canvas->enabled()) canvas->Refresh();
  LayoutLive(root);
}

void RefreshCanvasesPlanned(const LayoutPlan& plan, uint32_t root) {
  uint32_t end = plan.nodes()[root].end;
  for (const LayoutPlan::CanvasAt& at : plan.canvases())
    if (at.node >= root && at.node < end && at.canvas->enabled()) at.canvas->Refresh();
}

}  // namespace

bool Canvas::IsRootLayer() const { return !gameObject()->GetComponent<RectTransform>()->parentRect(); }

void Canvas::PrepareLayer() {
  Refresh();
  Scene* scene = gameObject()->scene();
  if (g_walking > 0 || !scene || scene != SceneManager::Active()) return LayoutLive(gameObject());
  Walking walking;
  const LayoutPlan& plan = LayoutPlan::Of(*scene);
  int node = plan.NodeOf(this);
  if (node < 0) return LayoutLive(gameObject());
  LayoutPlanned(plan, uint32_t(node));
}

void LayoutAll() {
  Scene* scene = SceneManager::Active();
  if (!scene) return;
  if (g_walking > 0) {
    auto roots = scene->roots();
    for (const auto& root : roots) LayoutRootLive(root.get());
    return;
  }
  Walking walking;
  const LayoutPlan& plan = LayoutPlan::Of(*scene);
  const auto& nodes = plan.nodes();
  for (uint32_t root = 0; root < nodes.size(); root = nodes[root].end) {
    if (!plan.Current()) {
      LayoutRootLive(nodes[root].object);
    } else if (nodes[root].object->activeSelf()) {
      RefreshCanvasesPlanned(plan, root);
      LayoutPlanned(plan, root);
    }
  }
}

}  // namespace zn
