/*
 * Turns the running interface into window-pixel rectangles with a top-left origin and checks them
 * against the layout rules. UiControls walks the active scene depth first, cuts each control to
 * the masks above it, tests that a press reaches it and gives it a path name; LayoutFaults and
 * UiJson both work from that list. While the parents' gate is open, the list holds the gate's own
 * buttons instead. Layout has to be current before a rectangle is read, so the functions that read
 * scene rectangles call LayoutAll first.
 */
#include "app/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/targets.h"
#include "engine/core/covers.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/services/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/shell/ParentsGate.h"
#include "scenes/kit.h"

namespace app {
namespace {

bool IsControl(zn::GameObject* go) {
  auto* button = go->GetComponent<zn::Button>();
  if (button && button->enabled()) return true;
  auto* slider = go->GetComponent<zn::Slider>();
  return slider && slider->enabled();
}

// A rectangle's bounds on the window (pixels, top-left origin), with `padding` of its own units.
zn::Rect WindowBounds(const zn::RectTransform& rt, float padding = 0) {
  zn::Rect r = rt.rect();
  r = {r.x - padding, r.y - padding, r.width + 2 * padding, r.height + 2 * padding};
  zn::Affine2D m = rt.transform().WorldMatrix();
  const zn::Camera* cam = zn::Camera::main();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // All four corners go through the matrix, because a turned rectangle can have its extremes at
  // any of them. The result is the upright box around them.
  for (zn::Vec2 c : {zn::Vec2{r.x, r.y}, zn::Vec2{r.xMax(), r.y}, zn::Vec2{r.x, r.yMax()}, zn::Vec2{r.xMax(), r.yMax()}}) {
    zn::Vec3 s = zn::WorldToScreen(cam, m.Apply(zn::Vec3{c.x, c.y, 0}));
    // WorldToScreen counts y up from the bottom, so it is flipped here: in a window 1920 high,
    // 1900 becomes 20.
    float y = float(zn::Screen::height()) - s.y;
    x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that don't meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30 give
// x 20 and width 0.
zn::Rect Intersect(const zn::Rect& a, const zn::Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The part of `r` inside every mask above `go` (scrolling lists show their entries through one).
zn::Rect Visible(zn::GameObject* go, zn::Rect r) {
  // The climb starts at the parent, so a mask on the object itself does not cut it.
  for (zn::Transform* t = go->transform().parent(); t; t = t->parent()) {
    zn::GameObject* up = t->gameObject();
    auto* mask_rect = up->GetComponent<zn::RectTransform>();
    if (mask_rect && up->GetComponent<zn::RectMask2D>()) r = Intersect(r, WindowBounds(*mask_rect));
  }
  return r;
}

bool IsInside(zn::GameObject* go, zn::GameObject* ancestor) {
  for (zn::Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

// Whether a press somewhere on `visible` reaches `go`: nothing over it takes the press first.
bool PressReaches(zn::GameObject* go, const zn::Rect& visible) {
  const float h = float(zn::Screen::height());
  // Up to nine points are tried, the centre first. One that gets through is enough, so a partly
  // covered control still counts.
  for (float fy : {0.5f, 0.2f, 0.8f})
    for (float fx : {0.5f, 0.2f, 0.8f}) {
      // `visible` has y running down while the event system takes y running up, hence the flip
      // back.
      zn::Vec2 p{visible.x + visible.width * fx, h - (visible.y + visible.height * fy)};
      if (zn::EventSystem::OverlayAt(p)) continue;
      zn::EventSystem::Hit hit = zn::EventSystem::Raycast(p);
      // A hit on a descendant, such as a button's label, counts as a hit on `go`; a hit on a world
      // object does not.
      if (hit.object && !hit.world && IsInside(hit.object, go)) return true;
    }
  return false;
}

// The shortest path of names, from the object up, that a scenario's target finds it by.
std::string TargetName(zn::GameObject* go) {
  std::string path = go->name();
  zn::Transform* up = go->transform().parent();
  // If "Play" finds some other object first, "Menu/Play" is tried next, and so on up to the root.
  while (FirstActiveTarget(path) != go && up) {
    path = up->gameObject()->name() + "/" + path;
    up = up->parent();
  }
  return path;
}

void Collect(zn::GameObject* go, std::vector<zn::GameObject*>& out) {
  // An inactive object hides its whole branch, so its children are not visited. Parents are stored
  // before their children, and UiControls relies on that order.
  if (!go->activeSelf()) return;
  if (IsControl(go)) out.push_back(go);
  for (const auto& child : go->transform().children()) Collect(child.get(), out);
}

float RaycastPadding(zn::GameObject* go) {
  auto* g = go->GetComponent<zn::Image>();
  return g && g->raycastTarget ? g->raycastPadding : 0;
}

std::string Describe(const zn::Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return buf;
}

// Overlap of more than half a pixel each way: rounding is no fault.
bool Overlap(const zn::Rect& a, const zn::Rect& b) {
  zn::Rect i = Intersect(a, b);
  return i.width > 0.5f && i.height > 0.5f;
}

bool Within(const zn::Rect& r, const zn::Rect& area) {
  const float e = 0.5f;
  return r.x >= area.x - e && r.y >= area.y - e && r.xMax() <= area.xMax() + e && r.yMax() <= area.yMax() + e;
}

}  // namespace

zn::Rect SafeAreaPixels() { return zn::Screen::safeAreaTopLeft(); }

std::optional<zn::Rect> WindowRectOf(zn::GameObject* go) {
  auto* rt = go ? go->GetComponent<zn::RectTransform>() : nullptr;
  if (!rt) return std::nullopt;
  zn::LayoutAll();
  return WindowBounds(*rt);
}

std::vector<UiControl> UiControls() {
  std::vector<UiControl> out;
  if (game::ParentsGate::IsOpen()) {
    // The gate stands over everything: its answers and its close button are all that take presses.
    std::vector<zn::Rect> rects = game::ParentsGate::ButtonRects();
    // The last rectangle is the close button: four rectangles give Answer0, Answer1, Answer2 and
    // Close.
    for (size_t i = 0; i < rects.size(); ++i) {
      std::string name = i + 1 < rects.size() ? "gate/Answer" + std::to_string(i) : std::string("gate/Close");
      out.push_back({name, rects[i], rects[i], 0, {}});
    }
    return out;
  }
  zn::Scene* scene = zn::SceneManager::Active();
  if (!scene) return out;
  zn::LayoutAll();
  std::vector<zn::GameObject*> found;
  for (const auto& root : scene->roots()) Collect(root.get(), found);
  std::vector<std::pair<zn::GameObject*, size_t>> taken;  // object, index in out
  for (zn::GameObject* go : found) {
    auto* rt = go->GetComponent<zn::RectTransform>();
    if (!rt) continue;
    zn::Rect drawn = Visible(go, WindowBounds(*rt));
    if (drawn.width <= 0.5f || drawn.height <= 0.5f) continue;  // scrolled out of view
    if (!PressReaches(go, drawn)) continue;                     // under a pop-up or an overlay
    // `rect` is cut by the masks but `press` is not, so a list entry half scrolled away is still
    // measured at its full press size.
    UiControl c{TargetName(go), drawn, WindowBounds(*rt, RaycastPadding(go)), 0, {}};
    // Ancestors come earlier in `found`, so the ones that were kept are already in `taken`, and
    // `inside` runs from the outermost to the nearest. Indices are stored because `out` may move
    // its elements as it grows.
    for (auto& [other, index] : taken)
      if (IsInside(go, other)) c.inside.push_back(out[index].name);
    c.depth = int(c.inside.size());
    taken.emplace_back(go, out.size());
    out.push_back(std::move(c));
  }
  return out;
}

std::optional<zn::Rect> FaceArea() {
  // Under a pop-up no part can be dragged or placed.
  if (zn::Covers::Any()) return std::nullopt;
  zn::GameObject* area = FirstActiveTarget("PSBContainerPanel");
  if (!area) return std::nullopt;
  auto* rt = area->GetComponent<zn::RectTransform>();
  if (!rt) return std::nullopt;
  zn::LayoutAll();
  return WindowBounds(*rt);
}

std::vector<std::string> LayoutFaults() {
  std::vector<std::string> faults;
  std::vector<UiControl> controls = UiControls();
  const zn::Rect window{0, 0, float(zn::Screen::width()), float(zn::Screen::height())};
  const zn::Rect safe = SafeAreaPixels();
  // The press size the README promises: 130 reference units (48 dp on a 1080-wide phone).
  const float min_press = scenes::kit::kMinTouch * zn::Canvas::ScaleFactor() - 1;
  // Empty under a pop-up or without the panel, and then the face area check is skipped.
  std::optional<zn::Rect> face = FaceArea();
  for (size_t i = 0; i < controls.size(); ++i) {
    const UiControl& c = controls[i];
    std::string at = c.name + " " + Describe(c.rect);
    // The safe area is tested only for a control inside the window, so one control gets at most
    // one of these two messages.
    if (!Within(c.rect, window)) faults.push_back(at + " leaves the window");
    else if (!Within(c.rect, safe)) faults.push_back(at + " leaves the safe area " + Describe(safe));
    // The shorter side decides. At a scale of 0.5 the limit is 130 * 0.5 - 1 = 64, so a press area
    // of 200 x 60 is reported.
    if (std::min(c.press.width, c.press.height) < min_press)
      faults.push_back(at + " takes presses over " + Describe(c.press) + ", less than " +
                       std::to_string(int(std::ceil(min_press))) + " px");
    if (face && Overlap(c.rect, *face)) faults.push_back(at + " lies over the face area " + Describe(*face));
    // Starting at i + 1 reports a pair once. Only `d` can be nested in `c`, since parents precede
    // children in the list.
    for (size_t k = i + 1; k < controls.size(); ++k) {
      const UiControl& d = controls[k];
      // A button on a card is the card's own: a press there is the button's.
      bool nested = std::find(d.inside.begin(), d.inside.end(), c.name) != d.inside.end();
      if (!nested && Overlap(c.rect, d.rect)) faults.push_back(at + " overlaps " + d.name + " " + Describe(d.rect));
    }
  }
  return faults;
}

nlohmann::json RectJson(const zn::Rect& r) {
  // Rounds to a tenth of a pixel: 12.34 becomes 12.3.
  auto round = [](float v) { return std::round(v * 10) / 10; };
  return {{"x", round(r.x)}, {"y", round(r.y)}, {"w", round(r.width)}, {"h", round(r.height)}};
}

nlohmann::json UiJson() {
  nlohmann::json list = nlohmann::json::array();
  for (const UiControl& c : UiControls()) {
    nlohmann::json j = RectJson(c.rect);
    j["name"] = c.name;
    j["press"] = RectJson(c.press);
    // The last name in `inside` is the nearest enclosing control.
    if (!c.inside.empty()) j["inside"] = c.inside.back();
    list.push_back(std::move(j));
  }
  return {{"controls", std::move(list)}};
}

nlohmann::json ScreenJson() {
  return {{"width", zn::Screen::width()},
          {"height", zn::Screen::height()},
          {"safeArea", RectJson(SafeAreaPixels())},
          {"scale", zn::Canvas::ScaleFactor()}};
}

}  // namespace app
