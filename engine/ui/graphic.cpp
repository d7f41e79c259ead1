#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "engine/render/scene_renderer.h"
#include "engine/services/translations.h"
#include "engine/ui/rect_transform.h"

namespace zn {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  rt->SetSizeDelta({sprite->rect.width / m, sprite->rect.height / m});
}

// ---------------------------------------------------------------- drawing

namespace {

float AxisLength(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

void Image::Placement(Rect rect, Rect* dst, Rect* src) const {
  *dst = rect;
  *src = sprite ? sprite->rect : Rect{0, 0, 1, 1};
  if (!sprite || type != Type::Simple || src->width <= 0 || src->height <= 0 || rect.width <= 0 || rect.height <= 0) return;
  float picture = src->width / src->height, box = rect.width / rect.height;
  if (cover) {
    // Keep the middle of the picture: crop the sides of a wide one, top and bottom of a tall one.
    if (box > picture) {
      float h = src->width / box;
      *src = {src->x, src->y + (src->height - h) * 0.5f, src->width, h};
    } else {
      float w = src->height * box;
      *src = {src->x + (src->width - w) * 0.5f, src->y, w, src->height};
    }
  } else if (preserveAspect) {
    if (box > picture) {
      float w = rect.height * picture;
      *dst = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    } else {
      float h = rect.width / picture;
      *dst = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
    }
  }
}

void Image::Draw(SceneRenderer& renderer, const Affine2D& m, Rect r) {
  Color col = DrawColor();
  if (!sprite) {
    renderer.DrawQuad(renderer.White(), {0, 0, 1, 1}, r, m, col);
    return;
  }
  Rect dst, src;
  Placement(r, &dst, &src);
  if (type == Type::Simple) {
    renderer.DrawQuad(renderer.PictureFor(sprite->texture), src, dst, m, col);
    return;
  }
  float m_units = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  float per_pixel = (100.f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100)) / m_units;
  renderer.DrawSprite(*sprite, dst, m, col, per_pixel, true);
}

const std::string& Text::Shown() const { return translate ? Tr(text) : text; }

Fonts::Fitted Text::FitAt(float px_per_unit_x, float px_per_unit_y) const {
  int size = int(std::lround(fontSize * px_per_unit_y));
  // The outline grows the glyphs on every side.
  int edge = outline ? 2 * std::max(1, int(std::lround(outlineWidth * px_per_unit_y))) : 0;
  Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  const int box_w = int(r.width * px_per_unit_x);
  int w = std::max(1, box_w - edge - 2 * Fonts::SideMargin(size, box_w));
  int h = std::max(1, int(r.height * px_per_unit_y) - edge);
  return Fonts::Fit(Shown(), size, w, h, wrap && !shrinkToFit);
}

void RayBurst::Draw(SceneRenderer& renderer, const Affine2D& m, Rect r) {
  if (count <= 0) return;
  Vec3 centre = m.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
  // The rectangle's own x axis on the screen gives the turn and the scale; a mirrored mapping
  // turns the other way round.
  float scale = AxisLength(m.a, m.b);
  // To a 256th of a pixel: a turning mapping gives its centre and scale with a little noise, which
  // would make the same rays another drawing at every frame.
  auto steady = [](float v) { return std::round(v * 256.f) / 256.f; };
  Rays rays;
  rays.centre = {steady(centre.x), steady(centre.y)};
  rays.radius = steady(0.5f * std::min(std::fabs(r.width), std::fabs(r.height)) * scale);
  rays.fade_from = fadeFrom;
  rays.count = count;
  bool mirrored = m.a * m.d - m.b * m.c > 0;  // the screen's y runs down: an unmirrored mapping flips it
  rays.step = (mirrored ? -1.f : 1.f) * 360.f * kDegToRad / float(count);
  rays.first = std::atan2(m.b, m.a);
  if (turnStep > 0) {
    // The pattern repeats every ray: only the turn within one ray matters, and each step of it is
    // always the same number (a drawing the renderer can tell it has drawn before).
    float period = std::fabs(rays.step), step = period * turnStep;
    float turn = std::round((rays.first - period * std::floor(rays.first / period)) / step) * step;
    rays.first = turn >= period - step * 0.5f ? 0.f : turn;
  }
  rays.share = share;
  renderer.FillRays(rays, DrawColor());
}

void Text::Draw(SceneRenderer& renderer, const Affine2D& m, Rect r) {
  if (text.empty()) return;
  float px_per_unit = AxisLength(m.c, m.d);  // screen pixels per local unit, vertically
  float px_per_unit_x = AxisLength(m.a, m.b);
  if (px_per_unit <= 0 || px_per_unit_x <= 0) return;
  const Fonts::Fitted fit = FitAt(px_per_unit_x, px_per_unit);
  auto draw = [&](bool outlined, Vec2 offset, Color col) {
    int outline_px = outlined ? std::max(1, int(std::lround(outlineWidth * px_per_unit))) : 0;
    SceneRenderer::TextImage ti = renderer.RenderText(fit.lines, fit.size, 0, outlined, outline_px, int(alignment) % 3);
    if (!ti.picture) return;
    float w = ti.w / px_per_unit_x, h = ti.h / px_per_unit;
    int a = int(alignment);
    float x = a % 3 == 0 ? r.x : (a % 3 == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w);
    float y = a / 3 == 0 ? r.yMax() - h : (a / 3 == 1 ? r.y + (r.height - h) * 0.5f : r.y);
    renderer.DrawQuad(ti.picture, {0, 0, float(ti.w), float(ti.h)}, {x + offset.x, y + offset.y, w, h}, m, col);
  };
  Color col = DrawColor();
  if (shadow) draw(false, shadowOffset, shadowColor * Color{1, 1, 1, col.a});
  // The outlined glyphs grow by the outline on every side, so centred text lines up.
  if (outline) draw(true, {}, outlineColor * Color{1, 1, 1, col.a});
  draw(false, {}, col);
}

// ---------------------------------------------------------------- drawing a canvas's tree
//
// Each object switched on with a rectangle draws its enabled graphics, then its children; a
// RectMask2D clips what is under it. What the walk needs of each object switched on (its
// rectangle, graphics, mask) is found once and kept while the scene keeps its shape and
// activity, as the layout pass does; if a graphic changes either while it draws, the walk goes
// on over the live objects from there.

namespace {

class DrawPlan {
 public:
  struct Node {
    GameObject* object;
    RectTransform* rect;  // null: nothing of it or under it is drawn
    bool mask;
    uint32_t graphics_begin, graphics_end;
    uint32_t end;
  };
  struct Part {
    Graphic* graphic;
    uint32_t index;  // among its object's components
  };

  static const DrawPlan& Of(const Scene& scene) {
    static DrawPlan plan;
    if (plan.stamp_ != Hierarchy::Now(&scene)) plan.Make(scene);
    return plan;
  }
  bool Current() const { return stamp_ == Hierarchy::Now(stamp_.scene); }
  const std::vector<Node>& nodes() const { return nodes_; }
  const std::vector<Part>& parts() const { return parts_; }
  // The node of an object switched on, or -1.
  int NodeOf(const GameObject* go) const {
    for (uint32_t at = 0; at < nodes_.size(); ++at)
      if (nodes_[at].object == go) return int(at);
    return -1;
  }

 private:
  void Make(const Scene& scene) {
    stamp_ = Hierarchy::Now(&scene);
    nodes_.clear();
    parts_.clear();
    for (const auto& root : scene.roots()) Add(root.get());
  }
  // An object switched off stays as a node of its own, for a walk that goes live to find.
  void Add(GameObject* go) {
    uint32_t at = uint32_t(nodes_.size());
    nodes_.push_back({go, nullptr, false, uint32_t(parts_.size()), 0, at + 1});
    if (!go->activeSelf()) return;
    if (RectTransform* rect = go->GetComponent<RectTransform>()) {
      const auto& components = go->components();
      for (uint32_t i = 0; i < components.size(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(components[i].get())) parts_.push_back({g, i});
      nodes_[at].rect = rect;
      nodes_[at].graphics_end = uint32_t(parts_.size());
      nodes_[at].mask = go->GetComponent<RectMask2D>() != nullptr;
    }
    // Under an object without a rectangle nothing is drawn, but a canvas may start there.
    for (const auto& child : go->transform().children()) Add(child.get());
    nodes_[at].end = uint32_t(nodes_.size());
  }

  Hierarchy::Stamp stamp_;
  std::vector<Node> nodes_;
  std::vector<Part> parts_;
};

void DrawGraphics(SceneRenderer& renderer, GameObject* go, size_t from, const Affine2D& m, Rect r) {
  const auto& components = go->components();
  for (size_t i = from; i < components.size(); ++i)
    if (auto* g = dynamic_cast<Graphic*>(components[i].get()); g && g->enabled()) g->Draw(renderer, m, r);
}

// The mask's area on screen within the parents' `clip`, in `mine`; false when it is empty.
bool MaskArea(const RectTransform& rt, const Affine2D& view, const PixelRect* clip, PixelRect* mine) {
  Vec3 corners[4];
  rt.GetWorldCorners(corners);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : corners) {
    Vec3 p = view.Apply(w);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  *mine = {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1))};
  if (clip) *mine = mine->Intersect(*clip);
  return !mine->Empty();
}

// `clip` is the mask the object's parents set, if any. The object and its subtree as they are
// at this moment.
void DrawTree(SceneRenderer& renderer, GameObject* go, const Affine2D& view, const PixelRect* clip) {
  if (!go->activeSelf()) return;
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return;
  DrawGraphics(renderer, go, 0, view * go->transform().WorldMatrix(), rt->rect());
  PixelRect mine;
  const PixelRect* inner = clip;
  if (go->GetComponent<RectMask2D>()) {
    if (!MaskArea(*rt, view, clip, &mine)) return;  // nothing inside can show
    inner = &mine;
    renderer.SetClip(inner);
  }
  auto children = go->transform().children();
  for (const auto& child : children) DrawTree(renderer, child.get(), view, inner);
  if (inner != clip) renderer.SetClip(clip);
}

// The same from the plan, for as long as it holds.
void DrawPlanned(SceneRenderer& renderer, const DrawPlan& plan, uint32_t at, const Affine2D& view,
                 const PixelRect* clip) {
  const DrawPlan::Node& node = plan.nodes()[at];
  GameObject* go = node.object;
  if (!plan.Current()) return DrawTree(renderer, go, view, clip);
  if (!go->activeSelf() || !node.rect) return;
  Affine2D m = view * go->transform().WorldMatrix();
  Rect r = node.rect->rect();
  for (uint32_t p = node.graphics_begin; p < node.graphics_end; ++p) {
    const DrawPlan::Part& part = plan.parts()[p];
    if (!plan.Current()) {
      DrawGraphics(renderer, go, part.index, m, r);
      break;
    }
    if (part.graphic->enabled()) part.graphic->Draw(renderer, m, r);
  }
  bool live = !plan.Current();
  PixelRect mine;
  const PixelRect* inner = clip;
  if (live ? go->GetComponent<RectMask2D>() != nullptr : node.mask) {
    if (!MaskArea(*node.rect, view, clip, &mine)) return;
    inner = &mine;
    renderer.SetClip(inner);
  }
  if (live) {
    auto children = go->transform().children();
    for (const auto& child : children) DrawTree(renderer, child.get(), view, inner);
  } else {
    for (uint32_t child = at + 1; child < node.end; child = plan.nodes()[child].end)
      DrawPlanned(renderer, plan, child, view, inner);
  }
  if (inner != clip) renderer.SetClip(clip);
}

}  // namespace

void Canvas::DrawLayer(SceneRenderer& renderer, const Affine2D& view) {
  Scene* scene = gameObject()->scene();
  int node = -1;
  const DrawPlan* plan = nullptr;
  if (scene && scene == SceneManager::Active()) {
    plan = &DrawPlan::Of(*scene);
    node = plan->NodeOf(gameObject());
  }
  if (node < 0) return DrawTree(renderer, gameObject(), view, nullptr);
  DrawPlanned(renderer, *plan, uint32_t(node), view, nullptr);
}

bool SpriteClipRect::WorldArea(Vec3 corners[4]) const {
  RectTransform* rect = area.get();
  if (!rect || !rect->gameObject()->activeInHierarchy()) return false;
  rect->GetWorldCorners(corners);
  return true;
}

}  // namespace zn
