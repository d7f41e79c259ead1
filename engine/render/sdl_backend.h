#pragma once
// Drawing through SDL's renderer: every picture an uploaded texture, every quad a copy or a
// piece of geometry. The path of a graphics card.
#include "engine/render/backend.h"

struct SDL_Texture;

namespace zn {

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(SDL_Renderer* renderer);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::unique_ptr<Picture> MakePicture(SDL_Surface* pixels, PictureKind kind, const std::string& name) override;
  const Picture* White() const override { return white_.get(); }
  void ResetDevice() override;

  void BeginFrame(int w, int h, Rgba8 background) override;
  void EndFrame() override {}
  void SetClip(const PixelRect* clip) override;
  void DrawRect(const Picture& picture, Rect src, Rect dst, bool flip_h, bool flip_v, Rgba8 color) override;
  void DrawQuad(const Picture& picture, Rect src, const Vec2 corners[4], bool flip_x, Rgba8 color) override;
  void FillRect(Rect rect, Rgba8 color) override;
  void FillRoundedRect(Rect rect, float radius, Rgba8 color) override;
  void FillRays(const Rays& rays, Rgba8 color) override;

 private:
  void MakeWhite();
  SDL_Renderer* renderer_;
  std::unique_ptr<Picture> white_;
};

}  // namespace zn
