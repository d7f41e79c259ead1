#include "engine/render/scene_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/raster_workers.h"
#include "engine/render/recolor.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace zn {

struct ClipState {
  bool on = false;
  SDL_Rect rect{};
};

namespace {

SDL_Color ToSdl(Color c) {
  c = c.Clamped();
  return {Uint8(std::lround(c.r * 255)), Uint8(std::lround(c.g * 255)), Uint8(std::lround(c.b * 255)), Uint8(std::lround(c.a * 255))};
}

// World units (y up) to screen pixels (y down) through the camera.
Affine2D ViewMatrix(const Camera* cam) {
  float size = ViewHalfHeight(cam);
  Vec3 c = cam ? cam->transform().position() : Vec3{};
  float ppu = float(Screen::height()) / (2 * size);
  Affine2D v;
  v.a = ppu;
  v.d = -ppu;
  v.tx = Screen::width() * 0.5f - c.x * ppu;
  v.ty = Screen::height() * 0.5f + c.y * ppu;
  return v;
}

float AxisLength(float x, float y) { return std::sqrt(x * x + y * y); }

SDL_Surface* ToArgb(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0); }

bool Opaque(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Raster raster) : renderer_(renderer) {
  SDL_RendererInfo info{};
  soft_ = raster == Raster::Auto && renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
          (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  uint32_t px = 0xFFFFFFFF;
  if (soft_) {
    white_soft_ = SoftImage::FromStraightArgb(1, 1, &px);
    white_ = {nullptr, white_soft_.get(), 1, 1};
    return;
  }
  white_ = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1), nullptr, 1, 1};
  if (white_.gpu) {
    SDL_UpdateTexture(white_.gpu, nullptr, &px, 4);
    SDL_SetTextureBlendMode(white_.gpu, SDL_BLENDMODE_BLEND);
  }
}

SceneRenderer::~SceneRenderer() {
  for (auto& [k, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  if (white_.gpu) SDL_DestroyTexture(white_.gpu);
  if (frame_texture_) SDL_DestroyTexture(frame_texture_);
}

void SceneRenderer::SetSoftwareTarget(SDL_Surface* surface) {
  soft_target_ = surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

void SceneRenderer::SetRasterHelpers(int helpers) {
  helpers_ = std::max(0, helpers);
  workers_.reset();
}

SceneRenderer::Tex SceneRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture || !texture->surface()) return {};
  auto it = textures_.find(texture.get());
  if (it != textures_.end()) {
    CachedTexture& c = it->second;
    if (c.owner.lock() == texture && c.version == texture->version())
      return {c.texture, c.soft.get(), texture->width(), texture->height()};
    if (c.texture) SDL_DestroyTexture(c.texture);
    textures_.erase(it);
  }
  if (soft_) {
    auto img = SoftImage::FromSurface(texture->surface());
    if (!img) {
      Log::Error("Texture '" + texture->path() + "' could not be converted: " + SDL_GetError());
      return {};
    }
    textures_[texture.get()] = {texture, texture.get(), texture->version(), nullptr, img};
    return {nullptr, img.get(), img->w, img->h};
  }
  SDL_Surface* argb = ToArgb(texture->surface());
  if (!argb) return {};
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb);
  // Opaque pictures skip blending, which keeps full-screen backgrounds cheap.
  bool opaque = Opaque(argb);
  SDL_FreeSurface(argb);
  if (!t) {
    Log::Error("Texture '" + texture->path() + "' could not be uploaded: " + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures_[texture.get()] = {texture, texture.get(), texture->version(), t, nullptr};
  return {t, nullptr, texture->width(), texture->height()};
}

SceneRenderer::TextImage SceneRenderer::RenderText(const std::string& text, int pixel_size, int wrap_px, bool outline,
                                                   int outline_px, int line_align) {
  if (text.empty() || pixel_size < 2) return {};
  std::string key = text;
  key += '\x1f' + std::to_string(pixel_size) + ',' + std::to_string(wrap_px) + ',' + std::to_string(outline ? outline_px : 0) +
         ',' + std::to_string(wrap_px > 0 ? line_align : 0);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.last_drawn = frame_;
    it->second.last_tick = Time::framesSinceLaunch;
    return {{it->second.texture, it->second.soft.get(), it->second.w, it->second.h}, it->second.w, it->second.h};
  }
  TTF_Font* font = Fonts::Get(pixel_size);
  if (!font) return {};
  TTF_SetFontOutline(font, outline ? outline_px : 0);
  static constexpr int kLineAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  TTF_SetFontWrappedAlign(font, kLineAlign[std::clamp(line_align, 0, 2)]);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = wrap_px > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrap_px))
                               : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  TTF_SetFontOutline(font, 0);
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
  if (!s) return {};
  if (soft_) {
    auto img = SoftImage::FromSurface(s);
    SDL_FreeSurface(s);
    if (!img) return {};
    texts_[key] = {nullptr, img, img->w, img->h, frame_, Time::framesSinceLaunch};
    return {{nullptr, img.get(), img->w, img->h}, img->w, img->h};
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  TextImage out{{t, nullptr, s->w, s->h}, s->w, s->h};
  SDL_FreeSurface(s);
  if (!t) return {};
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  texts_[key] = {t, nullptr, out.w, out.h, frame_, Time::framesSinceLaunch};
  return out;
}

void SceneRenderer::PushSoftQuad(const Tex& tex, Rect src, Vec2 origin, Vec2 axis_s, Vec2 axis_t, Vec2 uv0, Vec2 uv1,
                                 Color c) {
  SDL_Color col = ToSdl(c);
  SoftDraw d;
  d.clip = clip_;
  d.quad.origin = origin;
  d.quad.axis_s = axis_s;
  d.quad.axis_t = axis_t;
  d.quad.tint = {col.r, col.g, col.b, col.a};
  // The white picture is only a colour: a solid fill is cheaper than sampling it.
  if (tex.soft && tex.soft != white_soft_.get()) {
    d.quad.image = tex.soft;
    d.quad.src = PixelRect{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.xMax())), int(std::lround(src.yMax()))}
                     .Intersect({0, 0, tex.soft->w, tex.soft->h});
    if (d.quad.src.Empty()) return;
    d.quad.u0 = uv0.x, d.quad.v0 = uv0.y, d.quad.u1 = uv1.x, d.quad.v1 = uv1.y;
  }
  draws_.push_back(d);
}

void SceneRenderer::DrawQuad(Tex tex, Rect src, Rect local, const Affine2D& m, Color c, bool flip_x) {
  if (!tex || local.width == 0 || local.height == 0 || c.a <= 0) return;
  SDL_Color col = ToSdl(c);
  if (col.a == 0) return;
  if (soft_ && !tex.soft) return;
  if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
    // Axis-aligned: a plain copy, flipped as needed.
    Vec3 p0 = m.Apply({local.x, local.y, 0}), p1 = m.Apply({local.xMax(), local.yMax(), 0});
    // Whole-pixel edges, so the pieces of a nine-slice panel meet without seams.
    float x0 = std::round(std::min(p0.x, p1.x)), x1 = std::round(std::max(p0.x, p1.x));
    float y0 = std::round(std::min(p0.y, p1.y)), y1 = std::round(std::max(p0.y, p1.y));
    if (x1 <= x0 || y1 <= y0) return;
    if (soft_) {
      bool flip_h = (m.a < 0) != flip_x, flip_v = m.d > 0;
      Vec2 uv0{flip_h ? src.xMax() : src.x, flip_v ? src.yMax() : src.y};
      Vec2 uv1{flip_h ? src.x : src.xMax(), flip_v ? src.y : src.yMax()};
      PushSoftQuad(tex, src, {x0, y0}, {x1 - x0, 0}, {0, y1 - y0}, uv0, uv1, c);
      return;
    }
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    int flip = SDL_FLIP_NONE;
    if ((m.a < 0) != flip_x) flip |= SDL_FLIP_HORIZONTAL;
    if (m.d > 0) flip |= SDL_FLIP_VERTICAL;  // the view turns y down, so a positive d is upside down
    SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.width)), int(std::lround(src.height))};
    SDL_SetTextureColorMod(tex.gpu, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex.gpu, col.a);
    SDL_RenderCopyExF(renderer_, tex.gpu, &s, &dst, 0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  Vec3 ll = m.Apply({local.x, local.y, 0}), ul = m.Apply({local.x, local.yMax(), 0});
  Vec3 ur = m.Apply({local.xMax(), local.yMax(), 0}), lr = m.Apply({local.xMax(), local.y, 0});
  if (soft_) {
    // Lower-left corner shows the texture's bottom-left (bottom-right when mirrored).
    Vec2 uv0{flip_x ? src.xMax() : src.x, src.yMax()}, uv1{flip_x ? src.x : src.xMax(), src.y};
    PushSoftQuad(tex, src, {ll.x, ll.y}, {lr.x - ll.x, lr.y - ll.y}, {ul.x - ll.x, ul.y - ll.y}, uv0, uv1, c);
    return;
  }
  int tw = std::max(1, tex.w), th = std::max(1, tex.h);
  float u0 = src.x / tw, u1 = (src.x + src.width) / tw, v0 = src.y / th, v1 = (src.y + src.height) / th;
  if (flip_x) std::swap(u0, u1);
  SDL_Vertex v[4] = {{{ll.x, ll.y}, col, {u0, v1}}, {{ul.x, ul.y}, col, {u0, v0}}, {{ur.x, ur.y}, col, {u1, v0}}, {{lr.x, lr.y}, col, {u1, v1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(tex.gpu, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.gpu, 255);
  SDL_RenderGeometry(renderer_, tex.gpu, v, 4, idx, 6);
}

void SceneRenderer::DrawSprite(const Sprite& sprite, Rect local, const Affine2D& m, Color c, float units_per_pixel,
                               bool sliced) {
  Tex tex = TextureFor(sprite.texture);
  if (!tex) return;
  Rect src = sprite.rect;
  if (!sliced || !sprite.HasBorder()) {
    DrawQuad(tex, src, local, m, c);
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
      DrawQuad(tex, s, l, m, c);
    }
}

// ---------------------------------------------------------------- world

namespace {

struct WorldItem {
  SpriteRenderer* renderer;
  int order;
  int index;
  const SpriteClip* clip;  // the nearest one at or above the renderer, or null
};

void CollectSprites(GameObject* go, std::vector<WorldItem>& out, int* index, const SpriteClip* clip) {
  if (!go->activeSelf() || go->GetComponent<Canvas>()) return;
  if (auto* own = go->GetComponent<SpriteClip>(); own && own->enabled() && own->area) clip = own;
  for (const auto& c : go->components())
    if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get()); sr && sr->enabled() && sr->sprite)
      out.push_back({sr, sr->sortingOrder, (*index)++, clip});
  for (const auto& child : go->transform().children()) CollectSprites(child.get(), out, index, clip);
}

// A rectangle's bounds on screen (pixels, top-left origin), rounded outwards.
SDL_Rect ScreenBounds(const RectTransform& rect, const Affine2D& view) {
  Vec3 corners[4];
  rect.GetWorldCorners(corners);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : corners) {
    Vec3 p = view.Apply(w);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1) - std::floor(x0)), int(std::ceil(y1) - std::floor(y0))};
}

}  // namespace

void SceneRenderer::DrawWorld(const Affine2D& view) {
  Scene* scene = SceneManager::Active();
  if (!scene) return;
  std::vector<WorldItem> items;
  int index = 0;
  for (const auto& root : scene->roots()) CollectSprites(root.get(), items, &index, nullptr);
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
  const SpriteClip* clipped = nullptr;
  SDL_Rect clip{};
  for (const WorldItem& it : items) {
    if (it.clip != clipped) {
      clipped = it.clip;
      if (clipped) clip = ScreenBounds(*clipped->area, view);
      SetClip(clipped ? &clip : nullptr);
    }
    if (clipped && (clip.w <= 0 || clip.h <= 0)) continue;
    SpriteRenderer* sr = it.renderer;
    Rect local = sr->LocalBounds();
    Affine2D m = view * sr->transform().WorldMatrix();
    if (sr->flipX) local.x = -(local.x + local.width);
    std::shared_ptr<Texture> recoloured = Recolor::Cached(sr->sprite->texture, sr->recolor);
    Tex tex = TextureFor(recoloured ? recoloured : sr->sprite->texture);
    DrawQuad(tex, sr->sprite->rect, local, m, sr->color, sr->flipX);
  }
  if (clipped) SetClip(nullptr);
}

// ---------------------------------------------------------------- canvases

void SceneRenderer::DrawUiTree(GameObject* go, const Affine2D& view, const ClipState& clip) {
  if (!go->activeSelf()) return;
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return;
  Affine2D m = view * go->transform().WorldMatrix();
  Rect r = rt->rect();
  for (const auto& c : go->components()) {
    if (!c->enabled()) continue;
    if (auto* img = dynamic_cast<Image*>(c.get())) {
      Color col = img->DrawColor();
      if (!img->sprite) {
        DrawQuad(white_, {0, 0, 1, 1}, r, m, col);
        continue;
      }
      Rect dst, src;
      img->Placement(r, &dst, &src);
      if (img->type == Image::Type::Simple) {
        DrawQuad(TextureFor(img->sprite->texture), src, dst, m, col);
        continue;
      }
      float m_units = img->pixelsPerUnitMultiplier > 0 ? img->pixelsPerUnitMultiplier : 1;
      float per_pixel = (100.f / (img->sprite->pixelsPerUnit > 0 ? img->sprite->pixelsPerUnit : 100)) / m_units;
      DrawSprite(*img->sprite, dst, m, col, per_pixel, true);
    } else if (auto* text = dynamic_cast<Text*>(c.get())) {
      if (text->text.empty()) continue;
      float px_per_unit = AxisLength(m.c, m.d);  // screen pixels per local unit, vertically
      float px_per_unit_x = AxisLength(m.a, m.b);
      if (px_per_unit <= 0 || px_per_unit_x <= 0) continue;
      int size = int(std::lround(text->fontSize * px_per_unit));
      int wrap = text->wrap && !text->shrinkToFit ? std::max(1, int(r.width * px_per_unit_x)) : 0;
      if (text->shrinkToFit) {
        int edge = text->outline ? 2 * std::max(1, int(std::lround(text->outlineWidth * px_per_unit))) : 0;
        size = Fonts::SizeToFit(text->text, size, std::max(1, int(r.width * px_per_unit_x) - edge));
      }
      auto draw = [&](bool outline, Vec2 offset, Color col) {
        int outline_px = outline ? std::max(1, int(std::lround(text->outlineWidth * px_per_unit))) : 0;
        TextImage ti = RenderText(text->text, size, wrap, outline, outline_px, int(text->alignment) % 3);
        if (!ti.texture) return;
        float w = ti.w / px_per_unit_x, h = ti.h / px_per_unit;
        int a = int(text->alignment);
        float x = a % 3 == 0 ? r.x : (a % 3 == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w);
        float y = a / 3 == 0 ? r.yMax() - h : (a / 3 == 1 ? r.y + (r.height - h) * 0.5f : r.y);
        DrawQuad(ti.texture, {0, 0, float(ti.w), float(ti.h)}, {x + offset.x, y + offset.y, w, h}, m, col);
      };
      Color col = text->DrawColor();
      if (text->shadow) draw(false, text->shadowOffset, text->shadowColor * Color{1, 1, 1, col.a});
      // The outlined glyphs grow by the outline on every side, so centred text lines up.
      if (text->outline) draw(true, {}, text->outlineColor * Color{1, 1, 1, col.a});
      draw(false, {}, col);
    }
  }
  ClipState inner = clip;
  if (go->GetComponent<RectMask2D>()) {
    SDL_Rect mine = ScreenBounds(*rt, view);
    if (clip.on) {
      SDL_Rect both;
      if (!SDL_IntersectRect(&clip.rect, &mine, &both)) both = {0, 0, 0, 0};
      mine = both;
    }
    if (mine.w <= 0 || mine.h <= 0) return;  // nothing inside can show
    inner = {true, mine};
    SetClip(&inner.rect);
  }
  auto children = go->transform().children();
  for (const auto& child : children) DrawUiTree(child.get(), view, inner);
  if (inner.on != clip.on || inner.rect.x != clip.rect.x || inner.rect.w != clip.rect.w || inner.rect.y != clip.rect.y ||
      inner.rect.h != clip.rect.h)
    SetClip(clip.on ? &clip.rect : nullptr);
}

void SceneRenderer::DrawCanvases(bool front, const Affine2D& view) {
  for (Canvas* canvas : canvases_)
    if ((canvas->sortingOrder >= 0) == front) DrawUiTree(canvas->gameObject(), view, ClipState{});
}

void SceneRenderer::SetClip(const SDL_Rect* rect) {
  if (!soft_) {
    SDL_RenderSetClipRect(renderer_, rect);
    return;
  }
  PixelRect all{0, 0, frame_w_, frame_h_};
  clip_ = rect ? PixelRect{rect->x, rect->y, rect->x + rect->w, rect->y + rect->h}.Intersect(all) : all;
}

void SceneRenderer::FillRect(Rect rc, Color c) {
  SDL_Color col = ToSdl(c);
  if (soft_) {
    if (col.a > 0 && rc.width > 0 && rc.height > 0) PushSoftQuad(white_, {0, 0, 1, 1}, {rc.x, rc.y}, {rc.width, 0}, {0, rc.height}, {}, {}, c);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  SDL_FRect f{rc.x, rc.y, rc.width, rc.height};
  SDL_RenderFillRectF(renderer_, &f);
}

void SceneRenderer::FillRoundedRect(Rect rc, float radius, Color c) {
  radius = std::clamp(radius, 0.f, std::min(rc.width, rc.height) * 0.5f);
  if (radius < 1) return FillRect(rc, c);
  SDL_Color col = ToSdl(c);
  if (soft_) {
    SoftDraw d;
    d.kind = SoftDraw::Kind::RoundedRect;
    d.clip = clip_;
    d.rect = rc;
    d.radius = radius;
    d.quad.tint = {col.r, col.g, col.b, col.a};
    if (col.a > 0) draws_.push_back(d);
    return;
  }
  // A fan around the centre through the four corner arcs.
  constexpr int kSteps = 8;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  Vec2 centre = {rc.x + rc.width * 0.5f, rc.y + rc.height * 0.5f};
  v.push_back({{centre.x, centre.y}, col, {0, 0}});
  const Vec2 corners[4] = {{rc.xMax() - radius, rc.y + radius}, {rc.x + radius, rc.y + radius}, {rc.x + radius, rc.yMax() - radius},
                           {rc.xMax() - radius, rc.yMax() - radius}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= kSteps; ++i) {
      float ang = (k * 90.f + i * 90.f / kSteps) * kDegToRad;
      v.push_back({{corners[k].x + std::cos(ang) * radius, corners[k].y - std::sin(ang) * radius}, col, {0, 0}});
    }
  int n = int(v.size()) - 1;
  for (int i = 1; i <= n; ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i == n ? 1 : i + 1);
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// ---------------------------------------------------------------- overlays

namespace {

class SdlPainter : public Painter {
 public:
  explicit SdlPainter(SceneRenderer& r) : r_(r) {}
  int width() const override { return Screen::width(); }
  int height() const override { return Screen::height(); }

  void FillRect(Rect rc, Color c) override { r_.FillRect(rc, c); }
  void FillRoundedRect(Rect rc, float radius, Color c) override { r_.FillRoundedRect(rc, radius, c); }

  void DrawSprite(const Sprite& s, Rect rc, Color tint) override {
    r_.DrawSprite(s, {rc.x, -(rc.y + rc.height), rc.width, rc.height}, FlipY(), tint, 1.f, true);
  }

  void DrawText(const std::string& text, Rect rc, float pixel_size, Color c, TextAlign align) override {
    int line_align = align == TextAlign::Left ? 0 : (align == TextAlign::Center ? 1 : 2);
    auto ti = r_.RenderText(text, int(std::lround(pixel_size)), std::max(1, int(rc.width)), false, 0, line_align);
    if (!ti.texture) return;
    float x = align == TextAlign::Left ? rc.x : (align == TextAlign::Center ? rc.x + (rc.width - ti.w) * 0.5f : rc.xMax() - ti.w);
    float y = rc.y + (rc.height - ti.h) * 0.5f;
    r_.DrawQuad(ti.texture, {0, 0, float(ti.w), float(ti.h)}, {x, -(y + ti.h), float(ti.w), float(ti.h)}, FlipY(), c);
  }

 private:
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
  SdlPainter painter(*this);
  for (Overlay* o : Overlays::All())
    if (o->Visible()) o->Draw(painter);
}

// ---------------------------------------------------------------- frame

void SceneRenderer::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  // Labels not drawn in this frame and for three seconds of engine frames give their pictures
  // back. Counting engine frames, not drawn ones, matters where drawing is rare (headless runs
  // draw only for pictures).
  constexpr int64_t kKeepTicks = 180;
  for (auto it = texts_.begin(); it != texts_.end();) {
    bool stale = Time::framesSinceLaunch - it->second.last_tick > kKeepTicks;
    if (it->second.last_drawn != frame_ && stale) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneRenderer::DrawFrame() {
  ++frame_;
  LayoutAll();
  Camera* cam = Camera::main();
  Color bg = cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
  if (soft_) {
    BeginSoftFrame(bg);
  } else {
    SDL_Color b = ToSdl(bg);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, b.r, b.g, b.b, 255);
    SDL_RenderClear(renderer_);
  }
  canvases_.clear();
  if (Scene* scene = SceneManager::Active())
    for (const auto& root : scene->roots())
      for (Canvas* c : root->GetComponentsInChildren<Canvas>())
        if (c->enabled() && !c->gameObject()->GetComponent<RectTransform>()->parentRect()) canvases_.push_back(c);
  std::stable_sort(canvases_.begin(), canvases_.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Affine2D view = ViewMatrix(cam);
  DrawCanvases(false, view);
  DrawWorld(view);
  if (interface_) {
    DrawCanvases(true, view);
    DrawOverlays();
  }
  if (soft_) EndSoftFrame();
  Sweep();
}

bool SceneRenderer::DirectTarget() const {
  return soft_target_ && soft_target_->w == frame_w_ && soft_target_->h == frame_h_;
}

void SceneRenderer::BeginSoftFrame(Color background) {
  int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  frame_w_ = w;
  frame_h_ = h;
  if (!DirectTarget() && (!frame_texture_ || frame_tex_w_ != w || frame_tex_h_ != h)) {
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    frame_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!frame_texture_) Log::Error(std::string("No frame texture: ") + SDL_GetError());
    else SDL_SetTextureBlendMode(frame_texture_, SDL_BLENDMODE_NONE);
    frame_tex_w_ = w;
    frame_tex_h_ = h;
  }
  draws_.clear();
  SetClip(nullptr);
  background.a = 1;
  FillRect({0, 0, float(w), float(h)}, background);
}

void SceneRenderer::EndSoftFrame() {
  void* pixels = nullptr;
  int pitch = 0;
  bool direct = DirectTarget();
  if (direct) {
    // Whatever SDL still has queued for this surface lands first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(soft_target_) && SDL_LockSurface(soft_target_) != 0) return;
    pixels = soft_target_->pixels;
    pitch = soft_target_->pitch;
  } else if (!frame_texture_ || SDL_LockTexture(frame_texture_, nullptr, &pixels, &pitch) != 0) {
    return;
  }
  PixelTarget target{static_cast<uint32_t*>(pixels), frame_w_, frame_h_, pitch / 4};
  if (!workers_) workers_ = std::make_unique<RasterWorkers>(helpers_ >= 0 ? helpers_ : RasterWorkers::DefaultHelpers());
  // Several bands per thread even out the busy and the empty parts of the screen.
  int bands = workers_->threads() == 1 ? 1 : workers_->threads() * 4;
  int rows = (frame_h_ + bands - 1) / bands;
  workers_->Run(bands, [&](int i) {
    ExecuteDraws(target, draws_, {0, i * rows, frame_w_, std::min(frame_h_, (i + 1) * rows)});
  });
  if (direct) {
    if (SDL_MUSTLOCK(soft_target_)) SDL_UnlockSurface(soft_target_);
    return;
  }
  SDL_UnlockTexture(frame_texture_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
}

}  // namespace zn
