#pragma once
// Draws the loaded scene through a backend: world sprites through the main camera (sorting
// order, then hierarchy), the screen layers (canvases) behind and in front of the world in
// sorting order, overlays on top. The window and the in-memory pictures use this same code;
// only the backend differs. Pictures of textures and of text are made once and kept while used.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/backend.h"
#include "engine/render/sprite.h"

namespace zn {

class ScreenLayer;

class SceneRenderer {
 public:
  explicit SceneRenderer(std::unique_ptr<Backend> backend);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // One whole frame of the screen's size (not presented).
  void DrawFrame();
  // Off: frames show only what lies behind the interface (the canvases behind the world and
  // the world itself), without the canvases over it and the overlays. For recordings.
  void SetDrawInterface(bool draw) { interface_ = draw; }
  Backend& backend() { return *backend_; }
  size_t CachedTextureCount() const { return textures_.size(); }
  // Texture pictures not drawn in the last frame are kept while they take at most this much
  // memory (the least recently drawn go first), so that going back to a screen is quick
  // without every picture ever shown staying in memory.
  void SetIdleBudget(size_t bytes) { idle_budget_ = bytes; }
  static constexpr size_t kDefaultIdleBudget = size_t(4) << 20;
  size_t CachedTextCount() const { return texts_.size(); }
  // The rendering device was lost: every picture kept is let go of (its backend's own too) and
  // made again from its texture or its text, so the next frame looks exactly as before.
  void DiscardPictures();
  // The memory the pictures kept take.
  size_t CachedPictureBytes() const;
  // Lets go of the pictures the last frame did not draw; the bytes they took.
  size_t ReleaseIdlePictures();

  // What screen layers and overlays draw with. `local` is in units with y up and `full` maps
  // them to screen pixels (y down).
  struct TextImage {
    const Picture* picture = nullptr;
    int w = 0, h = 0;
  };
  // Wrapped lines line up on the left (0), the centre (1) or the right (2) of the block.
  TextImage RenderText(const std::string& text, int pixel_size, int wrap_px, bool outline, int outline_px,
                       int line_align = 1);
  const Picture* PictureFor(const std::shared_ptr<Texture>& texture);
  const Picture* White() const { return backend_->White(); }
  void DrawQuad(const Picture* picture, Rect src, Rect local, const Affine2D& full, Color c, bool flip_x = false);
  // Nine-slice when the sprite has a border; `units_per_pixel` sizes the border in local units.
  void DrawSprite(const Sprite& sprite, Rect local, const Affine2D& full, Color c, float units_per_pixel, bool sliced);
  // Screen pixels, top-left origin.
  void FillRect(Rect rect, Color c);
  void FillRoundedRect(Rect rect, float radius, Color c);
  void FillRays(const Rays& rays, Color c);
  // Later drawing stays inside `clip` (screen pixels); nullptr lifts the clip.
  void SetClip(const PixelRect* clip);

 private:
  struct CachedTexture {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    std::unique_ptr<Picture> picture;
    int64_t last_drawn = 0;  // the renderer's own frame count
  };
  struct CachedText {
    std::unique_ptr<Picture> picture;
    int64_t last_drawn = 0;  // the renderer's own frame count
    int64_t last_tick = 0;   // Time::framesSinceLaunch
  };
  // False when `local` through `m` falls outside the screen or the clip: nothing to draw, and
  // no picture to make for it.
  bool Visible(Rect local, const Affine2D& m) const;
  void DrawWorld(const Affine2D& view);
  void DrawLayers(bool front, const Affine2D& view);
  void DrawOverlays();
  void Sweep();

  std::unique_ptr<Backend> backend_;
  std::unordered_map<const Texture*, CachedTexture> textures_;
  std::unordered_map<std::string, CachedText> texts_;
  int64_t frame_ = 0;
  PixelRect clip_;
  bool clipped_ = false;
  std::vector<ScreenLayer*> layers_;
  bool interface_ = true;
  size_t idle_budget_ = kDefaultIdleBudget;
};

}  // namespace zn
