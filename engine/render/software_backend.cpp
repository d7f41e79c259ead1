#include "engine/render/software_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/raster_workers.h"

namespace zn {
namespace {

class SoftPicture : public Picture {
 public:
  explicit SoftPicture(std::shared_ptr<SoftImage> image) : Picture(image->w, image->h), image_(std::move(image)) {}
  const SoftImage* image() const { return image_.get(); }

 private:
  std::shared_ptr<SoftImage> image_;
};

}  // namespace

SoftwareBackend::SoftwareBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  uint32_t px = 0xFFFFFFFF;
  white_ = std::make_unique<SoftPicture>(SoftImage::FromStraightArgb(1, 1, &px));
}

SoftwareBackend::~SoftwareBackend() {
  if (frame_texture_) SDL_DestroyTexture(frame_texture_);
}

void SoftwareBackend::SetDirectTarget(SDL_Surface* surface) {
  direct_ = surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

void SoftwareBackend::SetRasterHelpers(int helpers) {
  helpers_ = std::max(0, helpers);
  workers_.reset();
}

std::unique_ptr<Picture> SoftwareBackend::MakePicture(SDL_Surface* pixels, PictureKind kind, const std::string& name) {
  if (!pixels) return nullptr;
  auto image = SoftImage::FromSurface(pixels);
  if (!image) {
    if (kind == PictureKind::Texture) Log::Error("Texture '" + name + "' could not be converted: " + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SoftPicture>(std::move(image));
}

void SoftwareBackend::Push(const Picture& picture, Rect src, Vec2 origin, Vec2 axis_s, Vec2 axis_t, Vec2 uv0, Vec2 uv1,
                           Rgba8 color) {
  SoftDraw d;
  d.clip = clip_;
  d.quad.origin = origin;
  d.quad.axis_s = axis_s;
  d.quad.axis_t = axis_t;
  d.quad.tint = color;
  // The white picture is only a colour: a solid fill is cheaper than sampling it.
  if (&picture != white_.get()) {
    const SoftImage* image = static_cast<const SoftPicture&>(picture).image();
    d.quad.image = image;
    d.quad.src = PixelRect{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.xMax())), int(std::lround(src.yMax()))}
                     .Intersect({0, 0, image->w, image->h});
    if (d.quad.src.Empty()) return;
    d.quad.u0 = uv0.x, d.quad.v0 = uv0.y, d.quad.u1 = uv1.x, d.quad.v1 = uv1.y;
  }
  draws_.push_back(d);
}

void SoftwareBackend::DrawRect(const Picture& picture, Rect src, Rect dst, bool flip_h, bool flip_v, Rgba8 color) {
  Vec2 uv0{flip_h ? src.xMax() : src.x, flip_v ? src.yMax() : src.y};
  Vec2 uv1{flip_h ? src.x : src.xMax(), flip_v ? src.y : src.yMax()};
  Push(picture, src, {dst.x, dst.y}, {dst.width, 0}, {0, dst.height}, uv0, uv1, color);
}

void SoftwareBackend::DrawQuad(const Picture& picture, Rect src, const Vec2 corners[4], bool flip_x, Rgba8 color) {
  // The lower-left corner shows the texture's bottom-left (bottom-right when mirrored).
  const Vec2 &ll = corners[0], &ul = corners[1], &lr = corners[3];
  Vec2 uv0{flip_x ? src.xMax() : src.x, src.yMax()}, uv1{flip_x ? src.x : src.xMax(), src.y};
  Push(picture, src, ll, {lr.x - ll.x, lr.y - ll.y}, {ul.x - ll.x, ul.y - ll.y}, uv0, uv1, color);
}

void SoftwareBackend::FillRect(Rect rc, Rgba8 color) {
  if (color.a > 0 && rc.width > 0 && rc.height > 0) Push(*white_, {0, 0, 1, 1}, {rc.x, rc.y}, {rc.width, 0}, {0, rc.height}, {}, {}, color);
}

void SoftwareBackend::FillRoundedRect(Rect rc, float radius, Rgba8 color) {
  if (color.a == 0) return;
  SoftDraw d;
  d.kind = SoftDraw::Kind::RoundedRect;
  d.clip = clip_;
  d.rect = rc;
  d.radius = radius;
  d.quad.tint = color;
  draws_.push_back(d);
}

void SoftwareBackend::SetClip(const PixelRect* clip) {
  PixelRect all{0, 0, frame_w_, frame_h_};
  clip_ = clip ? clip->Intersect(all) : all;
}

bool SoftwareBackend::DirectTarget() const { return direct_ && direct_->w == frame_w_ && direct_->h == frame_h_; }

void SoftwareBackend::BeginFrame(int w, int h, Rgba8 background) {
  frame_w_ = w;
  frame_h_ = h;
  if (!DirectTarget() && renderer_ && (!frame_texture_ || frame_tex_w_ != w || frame_tex_h_ != h)) {
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    frame_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!frame_texture_) Log::Error(std::string("No frame texture: ") + SDL_GetError());
    else SDL_SetTextureBlendMode(frame_texture_, SDL_BLENDMODE_NONE);
    frame_tex_w_ = w;
    frame_tex_h_ = h;
  }
  draws_.clear();
  SetClip(nullptr);
  background.a = 255;
  FillRect({0, 0, float(w), float(h)}, background);
}

void SoftwareBackend::EndFrame() {
  void* pixels = nullptr;
  int pitch = 0;
  bool direct = DirectTarget();
  if (direct) {
    // Whatever SDL still has queued for this surface lands first.
    if (renderer_) SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) return;
    pixels = direct_->pixels;
    pitch = direct_->pitch;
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
    if (SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
    return;
  }
  SDL_UnlockTexture(frame_texture_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
}

}  // namespace zn
