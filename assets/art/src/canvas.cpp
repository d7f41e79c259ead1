/*
 * Creates, loads, crops and saves pictures by wrapping Cairo surfaces in objects that free them.
 * Each Image owns one surface or none, and a Context draws into an existing Image. Saving
 * resources goes through one shared output root, which has to be set before the first relative
 * path is resolved.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace assets::art {

namespace {
std::filesystem::path g_output_root;
}

Image::Image(int width, int height) : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
  // Cairo reports failure through an error surface instead of a null pointer, so the status must
  // be checked.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
  }
}

Image& Image::operator=(Image&& other) noexcept {
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = other.surface_;
    // Clearing the source leaves a single owner, so the surface is not destroyed twice.
    other.surface_ = nullptr;
  }
  return *this;
}

Image::~Image() {
  if (surface_) cairo_surface_destroy(surface_);
}

Image Image::Load(const std::filesystem::path& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return Image();
  }
  return Image(s);
}

int Image::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
int Image::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

void Image::Save(const std::filesystem::path& path) const {
  std::filesystem::create_directories(path.parent_path());
  cairo_surface_flush(surface_);
  if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

Context::Context(const Image& image) : cr_(cairo_create(image.surface())) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Context::~Context() { cairo_destroy(cr_); }

PixelBox OpaqueBounds(const Image& image) {
  cairo_surface_flush(image.surface());
  const unsigned char* data = cairo_image_surface_get_data(image.surface());
  const int stride = cairo_image_surface_get_stride(image.surface());
  // The box starts inside out, so a fully transparent picture returns x1 = 0 and PixelBox::empty()
  // holds for any size.
  PixelBox box{image.width(), image.height(), 0, 0};
  for (int y = 0; y < image.height(); ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < image.width(); ++x) {
      // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte.
      if ((row[x] >> 24) == 0) continue;
      box.x0 = std::min(box.x0, x);
      box.x1 = std::max(box.x1, x + 1);
      box.y0 = std::min(box.y0, y);
      box.y1 = std::max(box.y1, y + 1);
    }
  }
  return box;
}

Image Crop(const Image& image, int x, int y, int width, int height) {
  Image out(width, height);
  Context cr(out);
  // The negative offset moves source pixel (x, y) to the new picture's origin.
  cairo_set_source_surface(cr, image.surface(), -x, -y);
  cairo_paint(cr);
  return out;
}

void SetOutputRoot(const std::filesystem::path& root) { g_output_root = root; }

// An absolute argument would replace the root, since that is how path's / operator works.
std::filesystem::path OutputPath(const std::string& relative) { return g_output_root / relative; }

void SaveResource(const Image& image, const std::string& relative) { image.Save(OutputPath(relative)); }

}  // namespace assets::art
