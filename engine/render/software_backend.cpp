#include "engine/render/software_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/png_io.h"
#include "engine/render/raster_workers.h"
#include "engine/render/sprite.h"
#include "engine/services/pending_files.h"

namespace zn {

// Pixels made at once (text, the white pixel), or a texture's, read when a frame draws it.
class SoftPicture : public Picture {
 public:
  explicit SoftPicture(std::shared_ptr<SoftImage> image) : Picture(image->w, image->h), image_(std::move(image)) {}
  explicit SoftPicture(const std::shared_ptr<Texture>& texture)
      : Picture(texture->width(), texture->height()), texture_(texture), from_texture_(true) {}

  const SoftImage* image() const { return image_.get(); }
  size_t bytes() const override { return image_ ? image_->px.size() * 4 : 0; }
  bool from_texture() const { return from_texture_; }

  // A drawing of this frame shows the whole picture w × h screen pixels large (turned or not).
  void Ask(uint64_t frame, float w, float h, bool turned) {
    if (frame != asked_frame_) {
      asked_frame_ = frame;
      want_w_ = want_h_ = 0;
      turned_ = false;
    }
    want_w_ = std::max(want_w_, w);
    want_h_ = std::max(want_h_, h);
    turned_ = turned_ || turned;
  }

  // The size to read the pixels at for this frame; false when those held will do.
  bool NeedsReading(int* w, int* h) const {
    if (failed_) return false;
    const int full_w = width(), full_h = height();
    *w = full_w, *h = full_h;
    if (!image_ && read_again_w_ > 0) {
      *w = read_again_w_, *h = read_again_h_;
      return true;
    }
    if (!image_) {
      // First read at the size shown, with room to grow for what turns (and so may breathe);
      // an unturned picture at exactly its size, so that it is then copied, not filtered.
      if (want_w_ < full_w && want_h_ < full_h) {
        float room = turned_ ? 1.25f : 1.f;
        *w = std::clamp(int(std::ceil(want_w_ * room - 1e-3f)), 1, full_w);
        *h = std::clamp(int(std::ceil(want_h_ * room - 1e-3f)), 1, full_h);
      }
      return true;
    }
    if (image_->w >= full_w && image_->h >= full_h) return false;
    // Drawn larger than it was read: read it whole, once, instead of at every step of a growth.
    return want_w_ > image_->w + 0.5f || want_h_ > image_->h + 0.5f;
  }

  std::shared_ptr<Texture> texture() const { return texture_.lock(); }
  // Read, when first drawn, at the size `lost` was read at (a picture made again after a reset
  // draws exactly as before).
  void ReadLike(const SoftPicture& lost) {
    if (!lost.image_) return;
    read_again_w_ = lost.image_->w;
    read_again_h_ = lost.image_->h;
  }
  void Take(std::shared_ptr<SoftImage> image) {
    image_ = std::move(image);
    read_again_w_ = read_again_h_ = 0;
  }
  void Fail() { failed_ = true; }

 private:
  std::weak_ptr<Texture> texture_;
  std::shared_ptr<SoftImage> image_;
  bool from_texture_ = false;
  bool failed_ = false;  // said once; not read again
  uint64_t asked_frame_ = 0;
  float want_w_ = 0, want_h_ = 0;
  bool turned_ = false;
  int read_again_w_ = 0, read_again_h_ = 0;
};

namespace {

// One picture to read on a helper thread.
struct Reading {
  SoftPicture* picture;
  std::shared_ptr<Texture> texture;
  int w, h;
  std::shared_ptr<SoftImage> image;
  std::string error;
  bool coming = false;  // the file is still being fetched: read when drawn again
};

void Read(Reading& r) {
  if (!r.texture) {
    r.error = "the texture is gone";
  } else if (r.texture->decoded()) {
    r.image = SoftImage::FromSurface(r.texture->surface(), r.w, r.h);
    if (!r.image) r.error = "its pixels could not be converted";
  } else if (const PngSource* png = r.texture->png()) {
    if (!r.coming) r.image = ReadPngImage(*png, r.w, r.h, &r.error);
  } else {
    r.error = "it has no pixels";
  }
}

}  // namespace

SoftwareBackend::SoftwareBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  uint32_t px = 0xFFFFFFFF;
  white_ = std::make_unique<SoftPicture>(SoftImage::FromStraightArgb(1, 1, &px));
}

SoftwareBackend::~SoftwareBackend() {
  if (frame_texture_) SDL_DestroyTexture(frame_texture_);
}

// The frames' texture went with the device; nothing of the last frame is trusted any more.
void SoftwareBackend::ResetDevice() {
  if (frame_texture_) SDL_DestroyTexture(frame_texture_);
  frame_texture_ = nullptr;
  diff_.Forget();
  split_.Forget();
}

bool SoftwareBackend::DrawsInto(const SDL_Surface* surface) {
  // 32-bit pixels with the colours where ours are: with alpha, or with the byte unused (a
  // window's own pixels).
  return surface && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888);
}

void SoftwareBackend::SetDirectTarget(SDL_Surface* surface) {
  bool ours = DrawsInto(surface);
  if (!ours || surface != direct_) diff_.Forget();
  direct_ = ours ? surface : nullptr;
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

std::unique_ptr<Picture> SoftwareBackend::MakeTexturePicture(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  return std::make_unique<SoftPicture>(texture);
}

std::unique_ptr<Picture> SoftwareBackend::RemakeTexturePicture(const Picture& lost, const std::shared_ptr<Texture>& texture) {
  auto picture = std::make_unique<SoftPicture>(texture);
  const auto& soft = static_cast<const SoftPicture&>(lost);
  if (soft.from_texture()) picture->ReadLike(soft);
  return picture;
}

RasterWorkers& SoftwareBackend::Workers() {
  if (!workers_) workers_ = std::make_unique<RasterWorkers>(helpers_ >= 0 ? helpers_ : RasterWorkers::DefaultHelpers());
  return *workers_;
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
    // Texture pictures may not have their pixels yet: until the end of the frame the drawing
    // is in the texture's own pixels. (The picture is this backend's own; the renderer only
    // holds it for us.)
    auto& soft = const_cast<SoftPicture&>(static_cast<const SoftPicture&>(picture));
    d.quad.image = soft.image();
    d.quad.src = PixelRect{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.xMax())), int(std::lround(src.yMax()))}
                     .Intersect({0, 0, picture.width(), picture.height()});
    if (d.quad.src.Empty()) return;
    d.quad.u0 = uv0.x, d.quad.v0 = uv0.y, d.quad.u1 = uv1.x, d.quad.v1 = uv1.y;
    if (soft.from_texture()) {
      bool whole = d.quad.src.x0 == 0 && d.quad.src.y0 == 0 && d.quad.src.x1 == picture.width() && d.quad.src.y1 == picture.height();
      bool turned = axis_s.y != 0 || axis_t.x != 0;
      // Parts of a picture (nine slices, sheets) are read whole.
      if (whole)
        soft.Ask(frame_, std::hypot(axis_s.x, axis_s.y), std::hypot(axis_t.x, axis_t.y), turned);
      else
        soft.Ask(frame_, float(picture.width()), float(picture.height()), turned);
      texture_draws_.push_back({draws_.size(), &soft});
    }
  }
  draws_.push_back(d);
}

void SoftwareBackend::ResolvePictures() {
  std::vector<Reading> readings;
  for (const TextureDraw& t : texture_draws_) {
    int w = 0, h = 0;
    if (!t.picture->NeedsReading(&w, &h)) continue;
    if (std::any_of(readings.begin(), readings.end(), [&](const Reading& r) { return r.picture == t.picture; })) continue;
    readings.push_back({t.picture, t.picture->texture(), w, h, nullptr, {}});
    const PngSource* png = readings.back().texture ? readings.back().texture->png() : nullptr;
    readings.back().coming = png && !png->bytes && PendingFiles::Coming(png->file);
  }
  // A new screen's pictures are read side by side.
  if (!readings.empty()) Workers().Run(int(readings.size()), [&](int i) { Read(readings[size_t(i)]); });
  for (Reading& r : readings) {
    if (r.coming) continue;
    if (!r.image) {
      Log::Error("Texture '" + (r.texture ? r.texture->path() : std::string("?")) + "' could not be read: " + r.error);
      r.picture->Fail();
      continue;
    }
    r.picture->Take(std::move(r.image));
    // Our premultiplied copy is the one drawn from now on.
    if (r.texture) r.texture->ReleasePixels();
  }
  for (const TextureDraw& t : texture_draws_) {
    TexQuad& q = draws_[t.draw].quad;
    const SoftImage* image = t.picture->image();
    if (!image) {
      q.tint.a = 0;  // not drawn at all (not as a solid fill)
      continue;
    }
    q.image = image;
    if (image->w == t.picture->width() && image->h == t.picture->height()) continue;
    // Read smaller than the texture: the same drawing in the smaller picture's pixels.
    float fx = float(image->w) / float(t.picture->width()), fy = float(image->h) / float(t.picture->height());
    q.src = PixelRect{int(std::floor(q.src.x0 * fx)), int(std::floor(q.src.y0 * fy)), int(std::ceil(q.src.x1 * fx)),
                      int(std::ceil(q.src.y1 * fy))}
                .Intersect({0, 0, image->w, image->h});
    q.u0 *= fx, q.u1 *= fx, q.v0 *= fy, q.v1 *= fy;
  }
  texture_draws_.clear();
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

void SoftwareBackend::FillRays(const Rays& rays, Rgba8 color) {
  if (color.a == 0 || rays.count <= 0) return;
  SoftDraw d;
  d.kind = SoftDraw::Kind::Rays;
  d.clip = clip_;
  d.rays = rays;
  d.quad.tint = color;
  draws_.push_back(d);
}

void SoftwareBackend::SetClip(const PixelRect* clip) {
  PixelRect all{0, 0, frame_w_, frame_h_};
  clip_ = clip ? clip->Intersect(all) : all;
}

void SoftwareBackend::InBands(PixelRect area, const std::function<void(PixelRect band)>& fn) {
  if (area.Empty()) return;
  // Bands of a quarter of a million pixels or more: waking the helpers costs more than smaller
  // ones save (a 540 × 960 window is two bands, a full-HD frame eight).
  constexpr int64_t kBandPixels = 256 * 1024;
  int64_t pixels = int64_t(area.x1 - area.x0) * (area.y1 - area.y0);
  int bands = int(std::clamp<int64_t>(pixels / kBandPixels, 1, Workers().threads() * 4));
  int rows = (area.y1 - area.y0 + bands - 1) / bands;
  Workers().Run(bands, [&](int i) {
    int y0 = area.y0 + i * rows;
    fn({area.x0, y0, area.x1, std::min(area.y1, y0 + rows)});
  });
}

void SoftwareBackend::Raster(const PixelTarget& target, std::span<const SoftDraw> draws, PixelRect area) {
  InBands(area.Intersect(target.Bounds()), [&](PixelRect band) { ExecuteDraws(target, draws, band); });
}

void SoftwareBackend::DrawBand(const PixelTarget& band) { Raster(band, draws_, band.Bounds()); }

void SoftwareBackend::DrawDamage(const PixelTarget& target, long busy) {
  if (busy < 0) {
    for (const PixelRect& r : damage_) Raster(target, draws_, r);
    return;
  }
  split_.Prepare(draws_, size_t(busy), frame_w_, frame_h_,
                 [this](const PixelTarget& t, std::span<const SoftDraw> d, PixelRect a) { Raster(t, d, a); });
  const SoftDraw& drawing = draws_[size_t(busy)];
  for (const PixelRect& r : damage_)
    InBands(r.Intersect(target.Bounds()), [&](PixelRect band) { split_.Compose(target, band, drawing); });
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
  texture_draws_.clear();
  ++frame_;
  SetClip(nullptr);
  background.a = 255;
  FillRect({0, 0, float(w), float(h)}, background);
}

void SoftwareBackend::EndFrame() {
  ResolvePictures();
  void* pixels = nullptr;
  int pitch = 0;
  bool direct = DirectTarget();
  damage_.clear();
  long busy = -1;
  if (direct) {
    // Only what differs from the frame before is drawn again (all of it on a new target).
    if (direct_->pixels != diff_pixels_ || direct_->w != diff_w_ || direct_->h != diff_h_) diff_.Forget();
    diff_.Changed(draws_, {0, 0, frame_w_, frame_h_}, &damage_, &changed_);
    diff_.Take(draws_);
    diff_pixels_ = direct_->pixels;
    diff_w_ = direct_->w, diff_h_ = direct_->h;
    busy = split_.Choose(draws_, changed_, frame_w_, frame_h_);
    if (damage_.empty()) return;
    // Whatever SDL still has queued for this surface lands first.
    if (renderer_) SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) return;
    pixels = direct_->pixels;
    pitch = direct_->pitch;
  } else if (!frame_texture_ || SDL_LockTexture(frame_texture_, nullptr, &pixels, &pitch) != 0) {
    return;  // recorded only (see DrawBand)
  }
  PixelTarget target{static_cast<uint32_t*>(pixels), frame_w_, frame_h_, pitch / 4};
  if (direct) {
    DrawDamage(target, busy);
    if (SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
    return;
  }
  Raster(target, draws_, target.Bounds());
  SDL_UnlockTexture(frame_texture_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
}

}  // namespace zn
