/*
 * Turns drawing calls straight into SDL_Renderer calls. MakePicture uploads a surface as a texture
 * wrapped in a Picture, and DrawRect and DrawQuad cast the picture back to reach that texture, so
 * they accept pictures made by this backend. The renderer's draw colour and blend mode, and each
 * texture's colour modulation, persist between calls; the methods therefore set what they depend
 * on rather than rely on the order of drawing. Fills use no texture, and rounded rectangles and
 * rays are built as triangle lists.
 */
#include "engine/render/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace zn {
namespace {

// Owns its texture: destroying the picture destroys the texture with it.
class SdlPicture : public Picture {
 public:
  SdlPicture(SDL_Texture* texture, int w, int h) : Picture(w, h), texture_(texture) {}
  ~SdlPicture() override { SDL_DestroyTexture(texture_); }
  SDL_Texture* texture() const { return texture_; }

 private:
  SDL_Texture* texture_;
};

// The cast is unchecked, so a picture of another backend must not reach it.
SDL_Texture* TextureOf(const Picture& p) { return static_cast<const SdlPicture&>(p).texture(); }
SDL_Color ToSdl(Rgba8 c) { return {c.r, c.g, c.b, c.a}; }

// Reads 32-bit pixels with alpha in the top byte, hence the ARGB8888 conversion before the call.
// Rows are stepped by pitch in bytes, as they may be padded.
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

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) { MakeWhite(); }

// Destroys the old white picture, so a pointer got earlier from White() is no longer valid.
void SdlBackend::ResetDevice() {
  white_.reset();
  MakeWhite();
}

void SdlBackend::MakeWhite() {
  SDL_Texture* white = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  // Both callers arrive with white_ empty, so after a failure White() returns null.
  if (!white) return;
  uint32_t px = 0xFFFFFFFF;
  SDL_UpdateTexture(white, nullptr, &px, 4);
  SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
  white_ = std::make_unique<SdlPicture>(white, 1, 1);
}

SdlBackend::~SdlBackend() = default;

// The caller keeps ownership of `pixels`; only the converted copy is freed. Null means failure,
// which is logged for textures alone. Other kinds skip the opacity scan and are blended.
std::unique_ptr<Picture> SdlBackend::MakePicture(SDL_Surface* pixels, PictureKind kind, const std::string& name) {
  if (!pixels) return nullptr;
  SDL_Texture* t = nullptr;
  bool opaque = false;
  if (kind == PictureKind::Texture) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    t = SDL_CreateTextureFromSurface(renderer_, argb);
    // Opaque pictures skip blending, which keeps full-screen backgrounds cheap.
    opaque = Opaque(argb);
    SDL_FreeSurface(argb);
  } else {
    t = SDL_CreateTextureFromSurface(renderer_, pixels);
  }
  if (!t) {
    if (kind == PictureKind::Texture) Log::Error("Texture '" + name + "' could not be uploaded: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_unique<SdlPicture>(t, pixels->w, pixels->h);
}

void SdlBackend::BeginFrame(int, int, Rgba8 background) {
  // A clip left from the previous frame would otherwise cut the new one.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlBackend::SetClip(const PixelRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // x1 and y1 are exclusive: x0 = 10 and x1 = 110 give a width of 100.
  SDL_Rect r{clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlBackend::DrawRect(const Picture& picture, Rect src, Rect dst, bool flip_h, bool flip_v, Rgba8 color) {
  SDL_Texture* t = TextureOf(picture);
  SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
  int flip = SDL_FLIP_NONE;
  if (flip_h) flip |= SDL_FLIP_HORIZONTAL;
  if (flip_v) flip |= SDL_FLIP_VERTICAL;
  // The source is rounded to whole texels, while the destination keeps its fractions.
  SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.width)), int(std::lround(src.height))};
  SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t, color.a);
  SDL_RenderCopyExF(renderer_, t, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
}

void SdlBackend::DrawQuad(const Picture& picture, Rect src, const Vec2 corners[4], bool flip_x, Rgba8 color) {
  SDL_Texture* t = TextureOf(picture);
  int tw = std::max(1, picture.width()), th = std::max(1, picture.height());
  // Geometry takes texture coordinates as fractions: in a picture 64 wide, x = 16 and width = 32
  // give u from 0.25 to 0.75. Mirroring swaps the two.
  float u0 = src.x / tw, u1 = (src.x + src.width) / tw, v0 = src.y / th, v1 = (src.y + src.height) / th;
  if (flip_x) std::swap(u0, u1);
  SDL_Color col = ToSdl(color);
  const Vec2 &ll = corners[0], &ul = corners[1], &ur = corners[2], &lr = corners[3];
  SDL_Vertex v[4] = {{{ll.x, ll.y}, col, {u0, v1}}, {{ul.x, ul.y}, col, {u0, v0}}, {{ur.x, ur.y}, col, {u1, v0}}, {{lr.x, lr.y}, col, {u1, v1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  // The vertices carry the tint, so modulation left by DrawRect is set back to neutral.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
}

void SdlBackend::FillRect(Rect rect, Rgba8 color) {
  // BeginFrame leaves blending off, and a translucent fill would then overwrite what is under it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_FRect f{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &f);
}

void SdlBackend::FillRoundedRect(Rect rc, float radius, Rgba8 color) {
  // A fan around the centre through the four corner arcs.
  constexpr int kSteps = 8;
  SDL_Color col = ToSdl(color);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  Vec2 centre = {rc.x + rc.width * 0.5f, rc.y + rc.height * 0.5f};
  v.push_back({{centre.x, centre.y}, col, {0, 0}});
  // Arc centres run counterclockwise from the upper right, matching the quarter turn that k adds
  // to the angle. They stay in order while the radius is at most half the shorter side.
  const Vec2 corners[4] = {{rc.xMax() - radius, rc.y + radius}, {rc.x + radius, rc.y + radius}, {rc.x + radius, rc.yMax() - radius},
                           {rc.xMax() - radius, rc.yMax() - radius}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= kSteps; ++i) {
      float ang = (k * 90.f + i * 90.f / kSteps) * kDegToRad;
      v.push_back({{corners[k].x + std::cos(ang) * radius, corners[k].y - std::sin(ang) * radius}, col, {0, 0}});
    }
  // Four arcs of nine points make 36 rim vertices, numbered from 1 after the centre; the last
  // triangle wraps back to vertex 1.
  int n = int(v.size()) - 1;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured geometry blends by the draw mode
  for (int i = 1; i <= n; ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i == n ? 1 : i + 1);
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void SdlBackend::FillRays(const Rays& rays, Rgba8 color) {
  // Written as a negation, the radius test also turns away NaN.
  if (rays.count <= 0 || !(rays.radius > 0) || color.a == 0) return;
  // Each ray a triangle out to where the fading begins, then a band whose far corners are clear:
  // the vertices' colours carry the fade.
  SDL_Color solid = ToSdl(color), clear = ToSdl({color.r, color.g, color.b, 0});
  // With fade_from 0.75 and a radius of 200, the solid part ends at 150.
  float inner = std::clamp(rays.fade_from, 0.f, 1.f) * rays.radius;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  auto at = [&](float angle, float r, SDL_Color c) {
    v.push_back({{rays.centre.x + std::cos(angle) * r, rays.centre.y + std::sin(angle) * r}, c, {0, 0}});
    return int(v.size()) - 1;
  };
  for (int k = 0; k < rays.count; ++k) {
    // Angles are in radians, and `share` is the part of a step the ray fills: a step of 0.5 with
    // share 0.4 gives a ray 0.2 wide.
    float a0 = rays.first + k * rays.step, a1 = a0 + rays.share * rays.step;
    int c = at(0, 0, solid), i0 = at(a0, inner, solid), i1 = at(a1, inner, solid);
    int o0 = at(a0, rays.radius, clear), o1 = at(a1, rays.radius, clear);
    // One solid triangle from the centre, then two that split the fading band along i0 to o1.
    for (int i : {c, i0, i1, i0, o0, o1, i0, o1, i1}) idx.push_back(i);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

}  // namespace zn
