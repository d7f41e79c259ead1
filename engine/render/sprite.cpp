#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace zn {

Texture::Texture(std::string path, SDL_Surface* surface) : path_(std::move(path)), surface_(surface) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Texture::~Texture() {
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& file, const std::string& resource_path) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Texture '" + resource_path + "' could not be converted: " + SDL_GetError());
    return nullptr;
  }
  return std::make_shared<Texture>(resource_path, rgba);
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
