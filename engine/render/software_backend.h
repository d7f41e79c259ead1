#pragma once
// Drawing with our own blitter, for frames made without a graphics card (SDL's software quads
// are far too slow for a full portrait frame). A frame's drawings are recorded, then shared out
// in bands between helper threads, straight into the target's pixels: a surface of the frame's
// size when there is one, else one streaming texture copied onto the renderer at the end.
//
// Textures are read when a frame first draws them, all of that frame's at once on the helper
// threads, straight from their PNG into premultiplied pixels, and at the size they are drawn
// when that is smaller than they are (a picture drawn larger later is read again at full size).
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/backend.h"
#include "engine/render/software_blit.h"
#include "engine/render/split_frame.h"

struct SDL_Texture;

namespace zn {

class RasterWorkers;
class SoftPicture;

class SoftwareBackend : public Backend {
 public:
  // `renderer` shows the frames (it may be null when every frame goes to a direct target).
  explicit SoftwareBackend(SDL_Renderer* renderer);
  ~SoftwareBackend() override;
  SoftwareBackend(const SoftwareBackend&) = delete;
  SoftwareBackend& operator=(const SoftwareBackend&) = delete;

  // The surface the software renderer was made on (ARGB8888): frames of its size are then drawn
  // straight into it instead of through a texture copied at the end. It must outlive this.
  void SetDirectTarget(SDL_Surface* surface);
  // Whether frames can be drawn straight into `surface` (32-bit pixels of our colour order).
  static bool DrawsInto(const SDL_Surface* surface);
  // Helper threads' share of a frame (the default suits the machine).
  void SetRasterHelpers(int helpers);
  // Draws the last frame ended again, into the rows of `band` only (a frame with neither a
  // direct target nor a renderer is only recorded at its end, for this).
  void DrawBand(const PixelTarget& band);
  // Frames into the direct target draw only what changed since the frame before: these are the
  // rectangles the last frame drew (empty when nothing changed), for the window to show.
  const std::vector<PixelRect>& Damage() const { return damage_; }
  // The direct target's pixels are no longer what the last frame left there: the next frame
  // draws all of it.
  void InvalidateTarget() { diff_.Forget(); }

  std::unique_ptr<Picture> MakePicture(SDL_Surface* pixels, PictureKind kind, const std::string& name) override;
  std::unique_ptr<Picture> MakeTexturePicture(const std::shared_ptr<Texture>& texture) override;
  // Read again from its source when next drawn, at the size the lost one was read at.
  std::unique_ptr<Picture> RemakeTexturePicture(const Picture& lost, const std::shared_ptr<Texture>& texture) override;
  const Picture* White() const override { return white_.get(); }
  void ResetDevice() override;

  void BeginFrame(int w, int h, Rgba8 background) override;
  void EndFrame() override;
  void SetClip(const PixelRect* clip) override;
  void DrawRect(const Picture& picture, Rect src, Rect dst, bool flip_h, bool flip_v, Rgba8 color) override;
  void DrawQuad(const Picture& picture, Rect src, const Vec2 corners[4], bool flip_x, Rgba8 color) override;
  void FillRect(Rect rect, Rgba8 color) override;
  void FillRoundedRect(Rect rect, float radius, Rgba8 color) override;
  void FillRays(const Rays& rays, Rgba8 color) override;

 private:
  bool DirectTarget() const;
  RasterWorkers& Workers();
  void Push(const Picture& picture, Rect src, Vec2 origin, Vec2 axis_s, Vec2 axis_t, Vec2 uv0, Vec2 uv1, Rgba8 color);
  // Reads the pictures this frame draws that are not read yet (or too small), then points the
  // drawings at their pixels.
  void ResolvePictures();
  // fn(band) for bands of `area` that together cover it, shared out between the helper threads
  // when there is enough to share.
  void InBands(PixelRect area, const std::function<void(PixelRect band)>& fn);
  // The drawings into `area` of `target`, in bands.
  void Raster(const PixelTarget& target, std::span<const SoftDraw> draws, PixelRect area);
  // The changed rectangles of the window's pixels, drawn as usual (`busy` < 0) or, while one
  // large drawing changes frame after frame, composed of the pictures under and over it.
  void DrawDamage(const PixelTarget& target, long busy);

  SDL_Renderer* renderer_;
  std::unique_ptr<Picture> white_;
  std::vector<SoftDraw> draws_;  // this frame's drawings
  // Drawings of textures, whose pixels are known only at the end of the frame: the drawing's
  // index, and its picture (src and uv of the drawing are in the texture's own pixels).
  struct TextureDraw {
    size_t draw;
    SoftPicture* picture;
  };
  std::vector<TextureDraw> texture_draws_;
  std::unique_ptr<RasterWorkers> workers_;
  int helpers_ = -1;
  SDL_Surface* direct_ = nullptr;
  SDL_Texture* frame_texture_ = nullptr;
  int frame_w_ = 0, frame_h_ = 0;  // this frame's size
  int frame_tex_w_ = 0, frame_tex_h_ = 0;
  uint64_t frame_ = 0;
  PixelRect clip_;
  FrameDiff diff_;  // the direct target's last frame
  SplitFrame split_;
  const void* diff_pixels_ = nullptr;
  int diff_w_ = 0, diff_h_ = 0;
  std::vector<PixelRect> damage_;
  std::vector<size_t> changed_;  // this frame's drawings that the last one did not have
};

}  // namespace zn
