#pragma once
// Draws the loaded scene onto an SDL renderer: world sprites through the main camera (sorting
// order, then hierarchy), canvases in hierarchy order with scroll views clipped, overlays on top.
// The window and the in-memory screenshots use this same code. On a software renderer the frame
// is drawn by our own blitter into one streaming texture (SDL's software quads are far too slow
// for a full portrait frame); on a graphics card every quad goes through SDL_Renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/overlay.h"
#include "engine/render/software_blit.h"
#include "engine/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace zn {

class GameObject;
class Camera;
class RasterWorkers;

class SceneRenderer {
 public:
  // Auto: our own blitter when the renderer is a software one. SdlRenderer: always SDL's own
  // drawing (kept to compare the two).
  enum class Raster { Auto, SdlRenderer };
  explicit SceneRenderer(SDL_Renderer* renderer, Raster raster = Raster::Auto);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Layout, then one whole frame (not presented).
  void DrawFrame();
  // Off: frames show only what lies behind the interface (the canvases behind the world and
  // the world itself), without the canvases over it and the overlays. For recordings.
  void SetDrawInterface(bool draw) { interface_ = draw; }
  SDL_Renderer* renderer() const { return renderer_; }
  size_t CachedTextureCount() const { return textures_.size(); }
  size_t CachedTextCount() const { return texts_.size(); }
  // True when frames are drawn by our own blitter.
  bool software() const { return soft_; }
  // Helper threads' share of a software frame (the default suits the machine).
  void SetRasterHelpers(int helpers);
  // The surface a software renderer was made on (ARGB8888): frames of its size are then drawn
  // straight into it instead of through a texture copied at the end. It must outlive this.
  void SetSoftwareTarget(SDL_Surface* surface);

  // A picture as the active path holds it: an uploaded texture or our own pixels.
  struct Tex {
    SDL_Texture* gpu = nullptr;
    const SoftImage* soft = nullptr;
    int w = 0, h = 0;
    explicit operator bool() const { return gpu || soft; }
  };
  // Screen-pixel drawing (top-left origin) shared with the overlay painter.
  struct TextImage {
    Tex texture;
    int w = 0, h = 0;
  };
  // Wrapped lines line up on the left (0), the centre (1) or the right (2) of the block.
  TextImage RenderText(const std::string& text, int pixel_size, int wrap_px, bool outline, int outline_px,
                       int line_align = 1);
  Tex TextureFor(const std::shared_ptr<Texture>& texture);
  Tex White() const { return white_; }
  // A textured quad: `local` in units with y up, `full` maps them to screen pixels (y down).
  void DrawQuad(Tex tex, Rect src, Rect local, const Affine2D& full, Color c, bool flip_x = false);
  // Nine-slice when the sprite has a border; `units_per_pixel` sizes the border in local units.
  void DrawSprite(const Sprite& sprite, Rect local, const Affine2D& full, Color c, float units_per_pixel, bool sliced);
  // Screen pixels, top-left origin.
  void FillRect(Rect rect, Color c);
  void FillRoundedRect(Rect rect, float radius, Color c);
  // Later drawing stays inside `rect` (screen pixels); nullptr lifts the clip.
  void SetClip(const SDL_Rect* rect);

 private:
  struct CachedTexture {
    std::weak_ptr<Texture> owner;
    const Texture* raw = nullptr;
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    std::shared_ptr<SoftImage> soft;
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    std::shared_ptr<SoftImage> soft;
    int w = 0, h = 0;
    int64_t last_drawn = 0;  // the renderer's own frame count
    int64_t last_tick = 0;   // Time::framesSinceLaunch
  };
  void DrawWorld(const Affine2D& view);
  void DrawCanvases(bool front, const Affine2D& view);
  void DrawUiTree(GameObject* go, const Affine2D& view, const struct ClipState& clip);
  void DrawOverlays();
  void Sweep();
  void BeginSoftFrame(Color background);
  void EndSoftFrame();
  bool DirectTarget() const;
  void PushSoftQuad(const Tex& tex, Rect src, Vec2 origin, Vec2 axis_s, Vec2 axis_t, Vec2 uv0, Vec2 uv1, Color c);

  SDL_Renderer* renderer_;
  bool soft_ = false;
  Tex white_;
  std::shared_ptr<SoftImage> white_soft_;
  // Software frames: the drawings recorded this frame, then shared out in bands.
  std::vector<SoftDraw> draws_;
  std::unique_ptr<RasterWorkers> workers_;
  int helpers_ = -1;
  SDL_Surface* soft_target_ = nullptr;
  SDL_Texture* frame_texture_ = nullptr;
  int frame_w_ = 0, frame_h_ = 0;  // this frame's size
  int frame_tex_w_ = 0, frame_tex_h_ = 0;
  PixelRect clip_;
  std::unordered_map<const Texture*, CachedTexture> textures_;
  std::unordered_map<std::string, CachedText> texts_;
  int64_t frame_ = 0;
  std::vector<class Canvas*> canvases_;
  bool interface_ = true;
};

}  // namespace zn
