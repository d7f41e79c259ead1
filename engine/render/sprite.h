#pragma once
// Textures (pixels loaded from a resource) and sprites (a rectangle of a texture with a pivot
// and a size in world units).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;

namespace zn {

// A surface of our own, freed when the pointer goes.
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

class Texture {
 public:
  // Takes ownership of an RGBA surface.
  Texture(std::string path, SDL_Surface* surface);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Pictures are PNG files (GIFs too, for previews) no larger than these: a few times the
  // largest picture the game ships, with room for a screenshot of an 8K screen. A damaged header
  // claiming more is refused before anything is decoded, so one small bad file cannot take the
  // machine's memory.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = 36'000'000;
  static constexpr size_t kMaxFileBytes = 64u << 20;

  // Decodes a PNG (or a GIF's first picture) now; nullptr (and an error line) when it is neither
  // or claims more than the limits.
  static std::shared_ptr<Texture> FromFile(const std::string& file, const std::string& resource_path);
  // A PNG whose size is read from its header now and whose pixels are decoded when first
  // needed: runs that never draw a picture never pay for decoding it. nullptr (and an error
  // line) when the file is not a PNG within the limits.
  static std::shared_ptr<Texture> FromPngLazy(const std::string& file, const std::string& resource_path);
  static std::shared_ptr<Texture> FromPixels(int w, int h, const uint32_t* rgba, std::string name);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& path() const { return path_; }
  // Decodes a lazily loaded picture on first use; nullptr (and one error line) if that fails.
  SDL_Surface* surface() const;
  bool decoded() const { return surface_ != nullptr; }
  // Bumped when the pixels change, so renderer caches know to re-upload.
  uint64_t version() const { return version_; }

 private:
  std::string path_;
  mutable SDL_Surface* surface_ = nullptr;
  mutable std::string pending_file_;  // set while the pixels wait to be decoded
  int width_ = 0, height_ = 0;
  uint64_t version_ = 1;
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                  // pixels within the texture, x/y from the top-left corner
  Vec2 pivot;                 // pixels from the rect's top-left corner
  float pixelsPerUnit = 100;  // world size = pixels / pixelsPerUnit
  float border[4] = {0, 0, 0, 0};  // nine-slice: left, top, right, bottom, in pixels
  std::string name;

  bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
  Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

  // The whole texture with a centred pivot.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float ppu = 100);
};

}  // namespace zn
