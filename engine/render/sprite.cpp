#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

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

SDL_Surface* DecodeRgba(const std::string& file, const std::string& resource_path) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) Log::Error("Texture '" + resource_path + "' could not be converted: " + SDL_GetError());
  return rgba;
}

// Width and height from a PNG's IHDR chunk; false when the file does not start like a PNG.
bool PngSize(const std::string& file, int* w, int* h) {
  unsigned char head[24];
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n != sizeof head || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](int at) { return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) | head[at + 3]; };
  uint32_t width = be32(16), height = be32(20);
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
  *w = int(width);
  *h = int(height);
  return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromFile(const std::string& file, const std::string& resource_path) {
  SDL_Surface* rgba = DecodeRgba(file, resource_path);
  if (!rgba) return nullptr;
  return std::make_shared<Texture>(resource_path, rgba);
}

std::shared_ptr<Texture> Texture::FromPngLazy(const std::string& file, const std::string& resource_path) {
  int w = 0, h = 0;
  if (!PngSize(file, &w, &h)) return nullptr;
  auto tex = std::make_shared<Texture>(resource_path, nullptr);
  tex->width_ = w;
  tex->height_ = h;
  tex->pending_file_ = file;
  return tex;
}

SDL_Surface* Texture::surface() const {
  if (!surface_ && !pending_file_.empty()) {
    std::string file = std::move(pending_file_);
    pending_file_.clear();
    surface_ = DecodeRgba(file, path_);
    if (!surface_) Log::Error("Texture '" + path_ + "' could not be decoded");
  }
  return surface_;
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
