#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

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

SDL_Surface* ToRgba(SDL_Surface* loaded, const std::string& resource_path) {
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) Log::Error("Texture '" + resource_path + "' could not be converted: " + SDL_GetError());
  return rgba;
}

SDL_Surface* DecodeRgba(const std::string& file, const std::string& resource_path) {
  return ToRgba(IMG_Load(file.c_str()), resource_path);
}

SDL_Surface* DecodeRgba(const PngSource& png, const std::string& resource_path) {
  if (!png.bytes) return DecodeRgba(png.file, resource_path);
  SDL_RWops* rw = SDL_RWFromConstMem(png.bytes->data(), int(png.bytes->size()));
  return ToRgba(rw ? IMG_Load_RW(rw, 1) : nullptr, resource_path);
}

}  // namespace

std::shared_ptr<Texture> Texture::FromFile(const std::string& file, const std::string& resource_path) {
  SDL_Surface* rgba = DecodeRgba(file, resource_path);
  if (!rgba) return nullptr;
  return std::make_shared<Texture>(resource_path, rgba);
}

std::shared_ptr<Texture> Texture::FromPngLazy(const std::string& file, const std::string& resource_path) {
  PngSource png{file, nullptr};
  int w = 0, h = 0;
  if (!ReadPngSize(png, &w, &h)) return nullptr;
  auto tex = std::make_shared<Texture>(resource_path, nullptr);
  tex->width_ = w;
  tex->height_ = h;
  tex->png_ = std::move(png);
  return tex;
}

std::shared_ptr<Texture> Texture::FromPngBytes(std::string bytes, const std::string& name) {
  PngSource png{{}, std::make_shared<const std::string>(std::move(bytes))};
  int w = 0, h = 0;
  if (!ReadPngSize(png, &w, &h)) return nullptr;
  auto tex = std::make_shared<Texture>(name, nullptr);
  tex->width_ = w;
  tex->height_ = h;
  tex->png_ = std::move(png);
  return tex;
}

std::shared_ptr<Texture> Texture::FromFileNow(const std::string& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.bad())
    if (auto tex = FromPngBytes(std::move(bytes), name)) return tex;
  return FromFile(file, name);
}

SDL_Surface* Texture::surface() const {
  if (!surface_ && png() && !decode_failed_) {
    surface_ = DecodeRgba(png_, path_);
    // The size was read from the header when the picture was loaded; a file changed since
    // then is not this picture any more.
    if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
    }
    if (!surface_) {
      decode_failed_ = true;
      Log::Error("Texture '" + path_ + "' could not be decoded");
    }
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
