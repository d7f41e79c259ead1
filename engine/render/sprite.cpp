#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string_view>

#include "engine/core/log.h"
#include "engine/services/pending_files.h"
#include "engine/services/safe_file.h"

namespace zn {

void SurfaceFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Texture::Texture(std::string path, SDL_Surface* surface) : path_(std::move(path)), surface_(surface) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Texture::~Texture() {
  if (surface_) SDL_FreeSurface(surface_);
}

namespace {

bool WithinLimits(uint32_t width, uint32_t height, std::string* why) {
  if (width > 0 && height > 0 && width <= uint32_t(Texture::kMaxSide) && height <= uint32_t(Texture::kMaxSide) &&
      int64_t(width) * int64_t(height) <= Texture::kMaxPixels)
    return true;
  *why = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels, beyond the limit";
  return false;
}

uint32_t Byte(std::string_view b, size_t at) { return uint32_t(static_cast<unsigned char>(b[at])); }

// The size a GIF's first picture is decoded at: its screen and its first frame, whose header
// follows the colour table and any extension blocks. False when the bytes are not a GIF's or
// claim too much.
bool GifSize(std::string_view gif, std::string* why) {
  auto le16 = [&](size_t at) { return Byte(gif, at) | (Byte(gif, at + 1) << 8); };
  if (gif.size() < 13 || (gif.substr(0, 6) != "GIF87a" && gif.substr(0, 6) != "GIF89a")) {
    *why = "not a GIF picture";
    return false;
  }
  if (!WithinLimits(le16(6), le16(8), why)) return false;
  size_t at = 13 + ((Byte(gif, 10) & 0x80) ? 3u << ((Byte(gif, 10) & 7) + 1) : 0u);
  while (at < gif.size() && Byte(gif, at) == 0x21) {  // extensions: a label, then sized blocks
    at += 2;
    while (at < gif.size() && Byte(gif, at) != 0) at += Byte(gif, at) + 1;
    ++at;
  }
  if (at + 9 >= gif.size() || Byte(gif, at) != 0x2c) {
    *why = "a GIF without a picture";
    return false;
  }
  return WithinLimits(le16(at + 5), le16(at + 7), why);
}

// Reads and decodes a PNG (or the first picture of a GIF) into RGBA. The size is checked on the
// very bytes that are decoded.
SDL_Surface* DecodeRgba(const PngSource& png, const std::string& resource_path) {
  std::string why, owned;
  const std::string* bytes = png.bytes.get();
  if (!bytes) {
    FileRead read = ReadRegularFile(png.file, Texture::kMaxFileBytes);
    if (read.ok()) owned = std::move(read.bytes), bytes = &owned;
    else why = read.Reason();
  }
  int w = 0, h = 0;
  bool gif = bytes && bytes->rfind("GIF8", 0) == 0;
  if (bytes && gif)
    GifSize(*bytes, &why);
  else if (bytes)
    PngHeaderSize(*bytes, &w, &h, &why);
  if (!why.empty()) {
    Log::Error("Picture '" + resource_path + "' refused: " + why);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
  SDL_Surface* loaded = rw ? (gif ? IMG_LoadGIF_RW(rw) : IMG_LoadPNG_RW(rw)) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded) {
    Log::Error("Picture '" + resource_path + "' could not be decoded: " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) Log::Error("Texture '" + resource_path + "' could not be converted: " + SDL_GetError());
  return rgba;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromFile(const std::string& file, const std::string& resource_path) {
  SDL_Surface* rgba = DecodeRgba({file, nullptr}, resource_path);
  if (!rgba) return nullptr;
  return std::make_shared<Texture>(resource_path, rgba);
}

// Measured now and decoded when first needed; nullptr (and an error line) when the picture is
// not a PNG within the limits.
std::shared_ptr<Texture> Texture::Lazy(PngSource png, const std::string& name) {
  int w = 0, h = 0;
  std::string why;
  bool coming = !png.bytes && PendingFiles::PictureSize(png.file, &w, &h);
  if (!coming && !ReadPngSize(png, &w, &h, &why)) {
    Log::Error("Picture '" + name + "' refused: " + why);
    return nullptr;
  }
  auto tex = std::make_shared<Texture>(name, nullptr);
  tex->width_ = w;
  tex->height_ = h;
  tex->png_ = std::move(png);
  return tex;
}

std::shared_ptr<Texture> Texture::FromPngLazy(const std::string& file, const std::string& resource_path) {
  return Lazy(PngSource{file, nullptr}, resource_path);
}

std::shared_ptr<Texture> Texture::FromPngBytes(std::string bytes, const std::string& name) {
  return Lazy(PngSource{{}, std::make_shared<const std::string>(std::move(bytes))}, name);
}

std::shared_ptr<Texture> Texture::FromFileNow(const std::string& file, const std::string& name) {
  FileRead read = ReadRegularFile(file, kMaxFileBytes);
  if (!read.ok()) {
    Log::Error("Picture '" + name + "' refused: " + read.Reason());
    return nullptr;
  }
  return FromPngBytes(std::move(read.bytes), name);
}

SDL_Surface* Texture::surface() const {
  if (!surface_ && png() && !decode_failed_) {
    if (!png_.bytes && PendingFiles::Coming(png_.file)) return nullptr;  // asked again when drawn again
    surface_ = DecodeRgba(png_, path_);  // says why when it fails
    // The size was read from the header when the picture was loaded; a file changed since
    // then is not this picture any more.
    if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
      Log::Error("Picture '" + path_ + "' changed size since it was loaded");
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
    }
    decode_failed_ = !surface_;
  }
  return surface_;
}

void Texture::ReleasePixels() {
  if (!surface_ || !png()) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const uint32_t* rgba, std::string name) {
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y)
    SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + size_t(y) * size_t(w), size_t(w) * 4);
  return std::make_shared<Texture>(std::move(name), s);
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float ppu) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->rect = {0, 0, float(texture->width()), float(texture->height())};
  s->pivot = {s->rect.width / 2, s->rect.height / 2};
  s->pixelsPerUnit = ppu;
  s->name = texture->path();
  s->texture = std::move(texture);
  return s;
}

}  // namespace zn
