#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/overlay.h"
#include "engine/render/recolor.h"
#include "engine/render/screen_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/screen.h"

namespace zn {
namespace {

Rgba8 ToRgba8(Color c) {
  c = c.Clamped();
  return {uint8_t(std::lround(c.r * 255)), uint8_t(std::lround(c.g * 255)), uint8_t(std::lround(c.b * 255)),
          uint8_t(std::lround(c.a * 255))};
}

// World units (y up) to screen pixels (y down) through the camera.
Affine2D ViewMatrix(const Camera* cam) {
  float size = ViewHalfHeight(cam);
  Vec3 c = cam ? cam->transform().position() : Vec3{};
  // The camera's centre falls in the middle of the safe area (top-left origin here).
  Rect safe = Screen::safeAreaTopLeft();
  float ppu = safe.height / (2 * size);
  Affine2D v;
  v.a = ppu;
  v.d = -ppu;
  v.tx = safe.x + safe.width * 0.5f - c.x * ppu;
  v.ty = safe.y + safe.height * 0.5f + c.y * ppu;
  return v;
}

}  // namespace

SceneRenderer::SceneRenderer(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}
SceneRenderer::~SceneRenderer() = default;

const Picture* SceneRenderer::PictureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  auto it = textures_.find(texture.get());
  if (it != textures_.end()) {
    CachedTexture& c = it->second;
    if (c.owner.lock() == texture && c.version == texture->version()) {
      c.last_drawn = frame_;
      return c.picture.get();
    }
    textures_.erase(it);
  }
  auto picture = backend_->MakeTexturePicture(texture);
  if (!picture) return nullptr;
  const Picture* out = picture.get();
  textures_[texture.get()] = {texture, texture->version(), std::move(picture), frame_};
  return out;
}

bool SceneRenderer::Visible(Rect local, const Affine2D& m) const {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec3 corner : {Vec3{local.x, local.y, 0}, Vec3{local.xMax(), local.y, 0}, Vec3{local.x, local.yMax(), 0},
                      Vec3{local.xMax(), local.yMax(), 0}}) {
    Vec3 p = m.Apply(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  PixelRect area = clipped_ ? clip_ : PixelRect{0, 0, Screen::width(), Screen::height()};
  // NaN corners fail every comparison and count as visible: the backend then decides.
  return !(x1 <= float(area.x0) || y1 <= float(area.y0) || x0 >= float(area.x1) || y0 >= float(area.y1));
}

SceneRenderer::TextImage SceneRenderer::RenderText(const std::string& text, int pixel_size, int wrap_px, bool outline,
                                                   int outline_px, int line_align) {
  if (text.empty() || pixel_size < 2) return {};
  if (wrap_px <= 0 && text.find('\n') == std::string::npos) line_align = 0;  // one line: nothing to line up
  std::string key = text;
  key += '\x1f' + std::to_string(pixel_size) + ',' + std::to_string(wrap_px) + ',' + std::to_string(outline ? outline_px : 0) +
         ',' + std::to_string(line_align);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.last_drawn = frame_;
    it->second.last_tick = Time::framesSinceLaunch;
    const Picture* p = it->second.picture.get();
    return {p, p->width(), p->height()};
  }
  SurfacePtr pixels = Fonts::Render(text, pixel_size, wrap_px, outline ? outline_px : 0, line_align);
  if (!pixels) return {};
  auto picture = backend_->MakePicture(pixels.get(), Backend::PictureKind::Text, text);
  if (!picture) return {};
  const Picture* p = picture.get();
  texts_[key] = {std::move(picture), frame_, Time::framesSinceLaunch};
  return {p, p->width(), p->height()};
}

void SceneRenderer::DrawQuad(const Picture* picture, Rect src, Rect local, const Affine2D& m, Color c, bool flip_x) {
  if (!picture || local.width == 0 || local.height == 0 || c.a <= 0) return;
  Rgba8 col = ToRgba8(c);
  if (col.a == 0) return;
  if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
    // Axis-aligned: a plain copy, flipped as needed.
    Vec3 p0 = m.Apply({local.x, local.y, 0}), p1 = m.Apply({local.xMax(), local.yMax(), 0});
    // Whole-pixel edges, so the pieces of a nine-slice panel meet without seams.
    float x0 = std::round(std::min(p0.x, p1.x)), x1 = std::round(std::max(p0.x, p1.x));
    float y0 = std::round(std::min(p0.y, p1.y)), y1 = std::round(std::max(p0.y, p1.y));
    if (x1 <= x0 || y1 <= y0) return;
    // The view turns y down, so a positive d is upside down.
    backend_->DrawRect(*picture, src, {x0, y0, x1 - x0, y1 - y0}, (m.a < 0) != flip_x, m.d > 0, col);
    return;
  }
  Vec3 ll = m.Apply({local.x, local.y, 0}), ul = m.Apply({local.x, local.yMax(), 0});
  Vec3 ur = m.Apply({local.xMax(), local.yMax(), 0}), lr = m.Apply({local.xMax(), local.y, 0});
  const Vec2 corners[4] = {ll.xy(), ul.xy(), ur.xy(), lr.xy()};
  backend_->DrawQuad(*picture, src, corners, flip_x, col);
}

void SceneRenderer::DrawSprite(const Sprite& sprite, Rect local, const Affine2D& m, Color c, float units_per_pixel,
                               bool sliced) {
  if (!Visible(local, m)) return;
  const Picture* picture = PictureFor(sprite.texture);
  if (!picture) return;
  Rect src = sprite.rect;
  if (!sliced || !sprite.HasBorder()) {
    DrawQuad(picture, src, local, m, c);
    return;
  }
  float bl = sprite.border[0], bt = sprite.border[1], br = sprite.border[2], bb = sprite.border[3];
  float ul = bl * units_per_pixel, ut = bt * units_per_pixel, ur = br * units_per_pixel, ub = bb * units_per_pixel;
  // Borders shrink together when the rectangle is smaller than they are.
  float fx = ul + ur > std::fabs(local.width) ? std::fabs(local.width) / (ul + ur) : 1.f;
  float fy = ut + ub > std::fabs(local.height) ? std::fabs(local.height) / (ut + ub) : 1.f;
  ul *= fx, ur *= fx, ut *= fy, ub *= fy;
  float xs[4] = {local.x, local.x + ul, local.xMax() - ur, local.xMax()};
  float ys[4] = {local.y, local.y + ub, local.yMax() - ut, local.yMax()};  // bottom up
  float us[4] = {src.x, src.x + bl, src.xMax() - br, src.xMax()};
  float vs[4] = {src.yMax(), src.yMax() - bb, src.y + bt, src.y};  // bottom up in texture rows
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect l{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      Rect s{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
      if (l.width <= 0 || l.height <= 0 || s.width <= 0 || s.height <= 0) continue;
      DrawQuad(picture, s, l, m, c);
    }
}

void SceneRenderer::SetClip(const PixelRect* clip) {
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
  backend_->SetClip(clip);
}

void SceneRenderer::FillRect(Rect rc, Color c) { backend_->FillRect(rc, ToRgba8(c)); }

void SceneRenderer::FillRays(const Rays& rays, Color c) {
  PixelRect area = clipped_ ? clip_ : PixelRect{0, 0, Screen::width(), Screen::height()};
  const Vec2& o = rays.centre;
  if (o.x + rays.radius <= area.x0 || o.x - rays.radius >= area.x1 || o.y + rays.radius <= area.y0 || o.y - rays.radius >= area.y1) return;
  backend_->FillRays(rays, ToRgba8(c));
}

void SceneRenderer::FillRoundedRect(Rect rc, float radius, Color c) {
  radius = std::clamp(radius, 0.f, std::min(rc.width, rc.height) * 0.5f);
  if (radius < 1) return FillRect(rc, c);
  backend_->FillRoundedRect(rc, radius, ToRgba8(c));
}

// ---------------------------------------------------------------- world

namespace {

struct WorldItem {
  SpriteRenderer* renderer;
  int order;
  int index;
  const SpriteClip* clip;  // the nearest one at or above the renderer, or null
};

// The world's drawable objects switched on, in hierarchy order, found again only when the scene
// changes shape or activity: each object (screen layers, which draw their own trees, left out
// with what is under them) with its first sprite clip, its sprite renderers and where its
// subtree ends.
class WorldPlan {
 public:
  struct Node {
    const SpriteClip* clip;
    uint32_t renderers_begin, renderers_end;
    uint32_t end;
  };

  static const WorldPlan& Of(const Scene& scene) {
    static WorldPlan plan;
    if (plan.stamp_ != Hierarchy::Now(&scene)) plan.Make(scene);
    return plan;
  }

  // The renderers to draw now: enabled, with a sprite; each with the nearest enabled clip at or
  // above it (the first clip of each object counts).
  void Collect(std::vector<WorldItem>& out) const {
    int index = 0;
    for (uint32_t root = 0; root < nodes_.size(); root = nodes_[root].end) Collect(root, out, &index, nullptr);
  }

 private:
  void Make(const Scene& scene) {
    stamp_ = Hierarchy::Now(&scene);
    nodes_.clear();
    renderers_.clear();
    for (const auto& root : scene.roots()) Add(root.get());
  }
  void Add(GameObject* go) {
    if (!go->activeSelf() || go->GetComponent<ScreenLayer>()) return;
    uint32_t at = uint32_t(nodes_.size());
    nodes_.push_back({go->GetComponent<SpriteClip>(), uint32_t(renderers_.size()), 0, 0});
    for (const auto& c : go->components())
      if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) renderers_.push_back(sr);
    nodes_[at].renderers_end = uint32_t(renderers_.size());
    for (const auto& child : go->transform().children()) Add(child.get());
    nodes_[at].end = uint32_t(nodes_.size());
  }
  void Collect(uint32_t at, std::vector<WorldItem>& out, int* index, const SpriteClip* clip) const {
    const Node& node = nodes_[at];
    if (node.clip && node.clip->enabled()) clip = node.clip;
    for (uint32_t r = node.renderers_begin; r < node.renderers_end; ++r)
      if (SpriteRenderer* sr = renderers_[r]; sr->enabled() && sr->sprite) out.push_back({sr, sr->sortingOrder, (*index)++, clip});
    for (uint32_t child = at + 1; child < node.end; child = nodes_[child].end) Collect(child, out, index, clip);
  }

  Hierarchy::Stamp stamp_;
  std::vector<Node> nodes_;
  std::vector<SpriteRenderer*> renderers_;
};

// The clip's area on screen (pixels, top-left origin), rounded outwards; empty without one.
PixelRect ClipOnScreen(const SpriteClip& clip, const Affine2D& view) {
  Vec3 corners[4];
  if (!clip.WorldArea(corners)) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : corners) {
    Vec3 p = view.Apply(w);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1))};
}

}  // namespace

void SceneRenderer::DrawWorld(const Affine2D& view) {
  Scene* scene = SceneManager::Active();
  if (!scene) return;
  std::vector<WorldItem> items;
  WorldPlan::Of(*scene).Collect(items);
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
  const SpriteClip* clipped = nullptr;
  PixelRect clip{};
  for (const WorldItem& it : items) {
    if (it.clip != clipped) {
      clipped = it.clip;
      if (clipped) clip = ClipOnScreen(*clipped, view);
      SetClip(clipped ? &clip : nullptr);
    }
    if (clipped && clip.Empty()) continue;
    SpriteRenderer* sr = it.renderer;
    Rect local = sr->LocalBounds();
    Affine2D m = view * sr->transform().WorldMatrix();
    if (sr->drawTurn != 0) m = m * Affine2D::TRS({}, sr->drawTurn, {1, 1, 1});
    if (sr->flipX) local.x = -(local.x + local.width);
    if (!Visible(local, m)) continue;
    std::shared_ptr<Texture> recoloured = Recolor::Cached(sr->sprite->texture, sr->recolor);
    DrawQuad(PictureFor(recoloured ? recoloured : sr->sprite->texture), sr->sprite->rect, local, m, sr->color, sr->flipX);
  }
  if (clipped) SetClip(nullptr);
}

void SceneRenderer::DrawLayers(bool front, const Affine2D& view) {
  for (ScreenLayer* layer : layers_)
    if ((layer->sortingOrder >= 0) == front) layer->DrawLayer(*this, view);
}

// ---------------------------------------------------------------- overlays

namespace {

class OverlayPainter : public Painter {
 public:
  explicit OverlayPainter(SceneRenderer& r) : r_(r) {}
  int width() const override { return Screen::width(); }
  int height() const override { return Screen::height(); }

  void FillRect(Rect rc, Color c) override { r_.FillRect(rc, c); }
  void FillRoundedRect(Rect rc, float radius, Color c) override { r_.FillRoundedRect(rc, radius, c); }

  void DrawSprite(const Sprite& s, Rect rc, Color tint) override {
    r_.DrawSprite(s, {rc.x, -(rc.y + rc.height), rc.width, rc.height}, FlipY(), tint, 1.f, true);
  }

  void DrawText(const std::string& text, Rect rc, float pixel_size, Color c, TextAlign align) override {
    Draw(FitIn(text, rc, pixel_size, 0), rc, c, align, 0);
  }

  void DrawOutlinedText(const std::string& text, Rect rc, float pixel_size, Color fill, Color outline,
                        float outline_px, TextAlign align) override {
    int edge = std::max(1, int(std::lround(outline_px)));
    Fonts::Fitted fit = FitIn(text, rc, pixel_size, edge);
    // The outlined glyphs grow by the outline on every side, so centred text lines up.
    Draw(fit, rc, outline, align, edge);
    Draw(fit, rc, fill, align, 0);
  }

 private:
  // Fitted inside the box as a Text is: broken at its spaces, smaller where it must be.
  static Fonts::Fitted FitIn(const std::string& text, Rect rc, float pixel_size, int outline_px) {
    int edge = 2 * outline_px;
    const int size = int(std::lround(pixel_size));
    const int margins = 2 * Fonts::SideMargin(size, int(rc.width));
    return Fonts::Fit(text, size, std::max(1, int(rc.width) - edge - margins), std::max(1, int(rc.height) - edge), true);
  }
  void Draw(const Fonts::Fitted& fit, Rect rc, Color c, TextAlign align, int outline_px) {
    auto ti = r_.RenderText(fit.lines, fit.size, 0, outline_px > 0, outline_px, LineAlign(align));
    if (!ti.picture) return;
    float x = align == TextAlign::Left ? rc.x : (align == TextAlign::Center ? rc.x + (rc.width - ti.w) * 0.5f : rc.xMax() - ti.w);
    float y = rc.y + (rc.height - ti.h) * 0.5f;
    r_.DrawQuad(ti.picture, {0, 0, float(ti.w), float(ti.h)}, {x, -(y + ti.h), float(ti.w), float(ti.h)}, FlipY(), c);
  }

  // Lines of wrapped text line up as the text does: 0 left, 1 centred, 2 right.
  static int LineAlign(TextAlign align) { return align == TextAlign::Left ? 0 : (align == TextAlign::Center ? 1 : 2); }
  static Affine2D FlipY() {
    Affine2D m;
    m.d = -1;
    return m;
  }
  SceneRenderer& r_;
};

}  // namespace

void SceneRenderer::DrawOverlays() {
  SetClip(nullptr);
  OverlayPainter painter(*this);
  for (Overlay* o : Overlays::All())
    if (o->Visible()) o->Draw(painter);
}

// ---------------------------------------------------------------- frame

void SceneRenderer::DiscardPictures() {
  backend_->ResetDevice();
  texts_.clear();
  // Each texture's picture made again from its texture, to look as it did.
  for (auto it = textures_.begin(); it != textures_.end();) {
    std::shared_ptr<Texture> texture = it->second.owner.lock();
    if (texture && it->second.picture) it->second.picture = backend_->RemakeTexturePicture(*it->second.picture, texture);
    it = !texture || !it->second.picture ? textures_.erase(it) : std::next(it);
  }
}

size_t SceneRenderer::CachedPictureBytes() const {
  size_t bytes = 0;
  for (const auto& [key, entry] : textures_) bytes += entry.picture ? entry.picture->bytes() : 0;
  for (const auto& [key, entry] : texts_) bytes += entry.picture ? entry.picture->bytes() : 0;
  return bytes;
}

size_t SceneRenderer::ReleaseIdlePictures() {
  size_t bytes = 0;
  std::erase_if(textures_, [&](const auto& entry) {
    bool idle = entry.second.last_drawn != frame_ || entry.second.owner.expired();
    if (idle && entry.second.picture) bytes += entry.second.picture->bytes();
    return idle;
  });
  std::erase_if(texts_, [&](const auto& entry) {
    bool idle = entry.second.last_drawn != frame_;
    if (idle && entry.second.picture) bytes += entry.second.picture->bytes();
    return idle;
  });
  return bytes;
}

void SceneRenderer::Sweep() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second.owner.expired(); });
  // Pictures not drawn in this frame, the most recently drawn first: those past the budget go.
  std::vector<std::pair<int64_t, const Texture*>> idle;
  for (const auto& [key, entry] : textures_)
    if (entry.last_drawn != frame_) idle.push_back({entry.last_drawn, key});
  std::sort(idle.begin(), idle.end(), std::greater<>());
  size_t kept = 0;
  for (const auto& [drawn, key] : idle) {
    kept += textures_[key].picture->bytes();
    if (kept > idle_budget_) textures_.erase(key);
  }
  // Labels not drawn in this frame and for three seconds of engine frames give their pictures
  // back. Counting engine frames, not drawn ones, matters where drawing is rare (headless runs
  // draw only for pictures).
  std::erase_if(texts_, [this](const auto& entry) {
    constexpr int64_t kKeepTicks = 180;
    bool stale = Time::framesSinceLaunch - entry.second.last_tick > kKeepTicks;
    return entry.second.last_drawn != frame_ && stale;
  });
}

// Looked for again only when the scene has changed shape or activity.
std::vector<ScreenLayer*> RootScreenLayers() {
  static Hierarchy::Stamp found_at;
  static std::vector<ScreenLayer*> found;
  std::vector<ScreenLayer*> out;
  Scene* scene = SceneManager::Active();
  if (!scene) return out;
  if (found_at != Hierarchy::Now(scene)) {
    found.clear();
    for (const auto& root : scene->roots())
      for (ScreenLayer* layer : root->GetComponentsInChildren<ScreenLayer>()) found.push_back(layer);
    found_at = Hierarchy::Now(scene);
  }
  for (ScreenLayer* layer : found)
    if (layer->enabled() && layer->IsRootLayer()) out.push_back(layer);
  return out;
}

void PrepareScreenLayers() {
  for (ScreenLayer* layer : RootScreenLayers()) layer->PrepareLayer();
}

void SceneRenderer::DrawFrame() {
  ++frame_;
  layers_ = RootScreenLayers();
  for (ScreenLayer* layer : layers_) layer->PrepareLayer();
  Camera* cam = Camera::main();
  Color bg = cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
  backend_->BeginFrame(std::max(1, Screen::width()), std::max(1, Screen::height()), ToRgba8(bg));
  clipped_ = false;
  std::stable_sort(layers_.begin(), layers_.end(), [](ScreenLayer* a, ScreenLayer* b) { return a->sortingOrder < b->sortingOrder; });
  Affine2D view = ViewMatrix(cam);
  DrawLayers(false, view);
  DrawWorld(view);
  if (interface_) {
    DrawLayers(true, view);
    DrawOverlays();
  }
  // Pictures this frame does not show may go before the new ones it shows are read.
  Sweep();
  backend_->EndFrame();
}

}  // namespace zn
