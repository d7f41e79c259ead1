#pragma once
// What the scene renderer draws with. The renderer works out where every picture goes; a
// backend only puts the pixels there: through SDL's renderer on a graphics card (SdlBackend),
// or with our own blitter straight into memory (SoftwareBackend). Everything here is in screen
// pixels, origin at the top-left corner, y down.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/rays.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace zn {

class Texture;

// A picture as a backend holds it: an uploaded texture, or pixels of our own.
class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h) {}
  virtual ~Picture() = default;
  int width() const { return w_; }
  int height() const { return h_; }
  // The memory its pixels take (they may be kept smaller than the picture is).
  virtual size_t bytes() const { return size_t(w_) * size_t(h_) * 4; }

 private:
  int w_, h_;
};

class Backend {
 public:
  // Textures may be opaque (and skip blending); text is always blended.
  enum class PictureKind { Texture, Text };

  virtual ~Backend() = default;
  // The backend for an SDL renderer: our own blitter when it is a software one, else SDL's own
  // drawing. `force_sdl` keeps SDL's drawing on a software renderer too (to compare the two).
  static std::unique_ptr<Backend> For(SDL_Renderer* renderer, bool force_sdl = false);

  // nullptr when the pixels could not be taken (for a texture, an error line names it).
  virtual std::unique_ptr<Picture> MakePicture(SDL_Surface* pixels, PictureKind kind, const std::string& name) = 0;
  // A texture's picture. By default made at once from its pixels, which the texture then lets
  // go of when it can read them again; a backend may instead read them when a frame draws it.
  virtual std::unique_ptr<Picture> MakeTexturePicture(const std::shared_ptr<Texture>& texture);
  // The texture's picture again, for one that was lost with the device, made so that it draws
  // exactly as `lost` did (by default: as new).
  virtual std::unique_ptr<Picture> RemakeTexturePicture(const Picture& lost, const std::shared_ptr<Texture>& texture) {
    (void)lost;
    return MakeTexturePicture(texture);
  }
  // One white pixel: a solid colour through the textured path.
  virtual const Picture* White() const = 0;
  // The device lost what it held (its textures, what the frames were drawn into): whatever the
  // backend keeps of its own is made again, and the next frame is drawn whole. The pictures it
  // made are lost with it: their owner makes them again too (SceneRenderer::DiscardPictures).
  virtual void ResetDevice() {}

  virtual void BeginFrame(int w, int h, Rgba8 background) = 0;
  virtual void EndFrame() = 0;
  // Later drawing stays inside `clip`; nullptr lifts the clip.
  virtual void SetClip(const PixelRect* clip) = 0;
  // The `src` pixels of the picture onto a whole-pixel rectangle, mirrored as asked.
  virtual void DrawRect(const Picture& picture, Rect src, Rect dst, bool flip_h, bool flip_v, Rgba8 color) = 0;
  // The `src` pixels onto a turned or sheared quad given by where the picture's lower-left,
  // upper-left, upper-right and lower-right corners land; `flip_x` mirrors it across them.
  virtual void DrawQuad(const Picture& picture, Rect src, const Vec2 corners[4], bool flip_x, Rgba8 color) = 0;
  virtual void FillRect(Rect rect, Rgba8 color) = 0;
  // `radius` is already within half the shorter side and at least one pixel.
  virtual void FillRoundedRect(Rect rect, float radius, Rgba8 color) = 0;
  virtual void FillRays(const Rays& rays, Rgba8 color) = 0;
};

}  // namespace zn
