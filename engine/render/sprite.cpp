#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "engine/core/log.h"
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

// Width and height from the first bytes of a PNG (its signature and IHDR chunk). False, with
// the reason, when they are not a PNG's or claim a picture beyond the limits.
bool PngSize(std::string_view head, int* w, int* h, std::string* why) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (head.size() < 24 || std::memcmp(head.data(), kSignature, 8) != 0 || head.substr(12, 4) != "IHDR") {
    *why = "not a PNG picture";
    return false;
  }
  auto be32 = [&](size_t at) {
    return (Byte(head, at) << 24) | (Byte(head, at + 1) << 16) | (Byte(head, at + 2) << 8) | Byte(head, at + 3);
  };
  uint32_t width = be32(16), height = be32(20);
  if (!WithinLimits(width, height, why)) return false;
  *w = int(width);
  *h = int(height);
  return true;
}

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

// The first bytes of a regular file, without blocking on a FIFO.
std::string ReadHead(const std::string& file, size_t n) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string head(n, '\0');
  struct stat st {};
  ssize_t got = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(fd, head.data(), n) : -1;
  ::close(fd);
  head.resize(got > 0 ? size_t(got) : 0);
  return head;
}

// Reads and decodes a PNG (or the first picture of a GIF) into RGBA. The size is checked on the
// very bytes that are decoded.
SDL_Surface* DecodeRgba(const std::string& file, const std::string& resource_path) {
  FileRead read = ReadRegularFile(file, Texture::kMaxFileBytes);
  std::string why;
  int w = 0, h = 0;
  bool gif = read.ok() && read.bytes.rfind("GIF8", 0) == 0;
  if (!read.ok())
    why = read.Reason();
  else if (gif)
    GifSize(read.bytes, &why);
  else
    PngSize(read.bytes, &w, &h, &why);
  if (!why.empty()) {
    Log::Error("Picture '" + resource_path + "' refused: " + why);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(read.bytes.data(), int(read.bytes.size()));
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
  SDL_Surface* rgba = DecodeRgba(file, resource_path);
  if (!rgba) return nullptr;
  return std::make_shared<Texture>(resource_path, rgba);
}

std::shared_ptr<Texture> Texture::FromPngLazy(const std::string& file, const std::string& resource_path) {
  int w = 0, h = 0;
  std::string why;
  if (!PngSize(ReadHead(file, 24), &w, &h, &why)) {
    Log::Error("Picture '" + resource_path + "' refused: " + why);
    return nullptr;
  }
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
    surface_ = DecodeRgba(file, path_);  // says why when it fails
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
