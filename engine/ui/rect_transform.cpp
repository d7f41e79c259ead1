#include "engine/ui/rect_transform.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/services/screen.h"

namespace zn {

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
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
  return std::min(float(Screen::width()) / ref.x, float(Screen::height()) / ref.y);
}

void Canvas::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  Refresh();
}

void Canvas::Refresh() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  // A canvas inside another UI tree is an ordinary rectangle of it.
  if (!rt || rt->parentRect()) return;
  float s = ScaleFactor();
  rt->SetRootSize({float(Screen::width()) / s, float(Screen::height()) / s});
  rt->SetPivot({0.5f, 0.5f});
  Camera* cam = Camera::main();
  float ortho = ViewHalfHeight(cam);
  Vec3 center = cam ? cam->transform().position() : Vec3{};
  // One canvas unit is s screen pixels; one world unit is h / (2 * ortho) pixels.
  float world_per_unit = s * 2 * ortho / float(Screen::height());
  Transform& t = transform();
  t.SetLocalPosition({center.x, center.y, 0});
  t.SetLocalEulerAngles({});
  t.SetLocalScale({world_per_unit, world_per_unit, 1});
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
  return {c.x * s, float(Screen::height()) - c.y * s};
}

Vec2 ScreenToCanvas(Vec2 p) {
  float s = Canvas::ScaleFactor();
  return {p.x / s, (float(Screen::height()) - p.y) / s};
}

// ---------------------------------------------------------------- layout pass

namespace {

void LayoutTree(GameObject* go) {
  if (!go->activeSelf()) return;
  auto* rt = go->GetComponent<RectTransform>();
  if (rt) rt->Relayout();
  for (const auto& c : go->components())
    if (auto* lc = dynamic_cast<ILayoutController*>(c.get()); lc && c->enabled()) lc->OnLayout();
  auto children = go->transform().children();
  for (const auto& child : children) LayoutTree(child.get());
}

}  // namespace

bool Canvas::IsRootLayer() const { return !gameObject()->GetComponent<RectTransform>()->parentRect(); }

void Canvas::PrepareLayer() {
  Refresh();
  LayoutTree(gameObject());
}

void LayoutAll() {
  Scene* scene = SceneManager::Active();
  if (!scene) return;
  auto roots = scene->roots();
  for (const auto& root : roots) {
    if (!root->activeSelf()) continue;
    for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
      if (canvas->enabled()) canvas->Refresh();
    LayoutTree(root.get());
  }
}

}  // namespace zn
