#pragma once
// Textures (pixels loaded from a resource) and sprites (a rectangle of a texture with a pivot
// and a size in world units).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/png_io.h"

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
  static constexpr int kMaxSide = kPngMaxSide;
  static constexpr int64_t kMaxPixels = kPngMaxPixels;
  static constexpr size_t kMaxFileBytes = kPngMaxFileBytes;

  // Decodes a PNG (or a GIF's first picture) now; nullptr (and an error line) when it is neither
  // or claims more than the limits.
  static std::shared_ptr<Texture> FromFile(const std::string& file, const std::string& resource_path);
  // A PNG whose size is read from its header now and whose pixels are decoded when first
  // needed: runs that never draw a picture never pay for decoding it. nullptr (and an error
  // line) when the file is not a PNG within the limits.
  static std::shared_ptr<Texture> FromPngLazy(const std::string& file, const std::string& resource_path);
  // The same from the bytes of a PNG file, kept (compressed) in memory: for a file that may be
  // replaced before the picture is drawn.
  static std::shared_ptr<Texture> FromPngBytes(std::string bytes, const std::string& name);
  // A PNG file read now and kept as its bytes, decoded when drawn; nullptr (and an error line)
  // when it is not a PNG within the limits.
  static std::shared_ptr<Texture> FromFileNow(const std::string& file, const std::string& name);
  static std::shared_ptr<Texture> FromPixels(int w, int h, const uint32_t* rgba, std::string name);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& path() const { return path_; }
  // Decodes a lazily loaded picture on first use; nullptr (and one error line) if that fails.
  SDL_Surface* surface() const;
  bool decoded() const { return surface_ != nullptr; }
  // The PNG the pixels can be read from again, or null when they exist only in memory.
  const PngSource* png() const { return png_.Empty() ? nullptr : &png_; }
  // Frees the decoded pixels of a picture that can read them again from its PNG (a renderer
  // that made its own copy calls this); surface() decodes them anew if they are wanted again.
  void ReleasePixels();
  // Bumped when the pixels change, so renderer caches know to re-upload.
  uint64_t version() const { return version_; }

 private:
  static std::shared_ptr<Texture> Lazy(PngSource png, const std::string& name);

  std::string path_;
  mutable SDL_Surface* surface_ = nullptr;
  PngSource png_;  // where the pixels come from, for a lazily loaded picture
  mutable bool decode_failed_ = false;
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
