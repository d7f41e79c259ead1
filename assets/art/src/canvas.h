// Pictures in memory and on disk: RAII wrappers over Cairo image surfaces,
// PNG output under the resources folder, and trimming to the drawn pixels.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assets::art {

class Image {
 public:
  Image() = default;
  Image(int width, int height);
  explicit Image(cairo_surface_t* adopted) : surface_(adopted) {}
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  Image(Image&& other) noexcept : surface_(other.surface_) { other.surface_ = nullptr; }
  Image& operator=(Image&& other) noexcept;
  ~Image();

  // Reads a PNG; an unreadable file gives an empty image.
  static Image Load(const std::filesystem::path& path);

  bool valid() const { return surface_ != nullptr; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const;
  int height() const;
  // Writes the picture as PNG, creating folders; throws on failure.
  void Save(const std::filesystem::path& path) const;

 private:
  cairo_surface_t* surface_ = nullptr;
};

class Context {
 public:
  explicit Context(const Image& image);
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  ~Context();
  cairo_t* get() const { return cr_; }
  operator cairo_t*() const { return cr_; }

 private:
  cairo_t* cr_;
};

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The smallest box holding every pixel that is not fully transparent.
PixelBox OpaqueBounds(const Image& image);
// A copy of the area at (x, y); parts outside the source come out transparent.
Image Crop(const Image& image, int x, int y, int width, int height);

// Where the generator writes; set once by main.
void SetOutputRoot(const std::filesystem::path& root);
std::filesystem::path OutputPath(const std::string& relative);
void SaveResource(const Image& image, const std::string& relative);

}  // namespace assets::art
