#pragma once
// Draws the loaded scene onto an SDL renderer: world sprites through the main camera (sorting
// order, then hierarchy), canvases in hierarchy order with scroll views clipped, overlays on top.
// The window and the in-memory screenshots use this same code.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/overlay.h"
#include "engine/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace zn {

class GameObject;
class Camera;

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Layout, then one whole frame (not presented).
  void DrawFrame();
  SDL_Renderer* renderer() const { return renderer_; }
  size_t CachedTextureCount() const { return textures_.size(); }
  size_t CachedTextCount() const { return texts_.size(); }

  // Screen-pixel drawing (top-left origin) shared with the overlay painter.
  struct TextImage {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  TextImage RenderText(const std::string& text, int pixel_size, int wrap_px, bool outline, int outline_px);
  SDL_Texture* TextureFor(const std::shared_ptr<Texture>& texture);
  SDL_Texture* White() const { return white_; }
  // A textured quad: `local` in units with y up, `full` maps them to screen pixels (y down).
  void DrawQuad(SDL_Texture* tex, Rect src, Rect local, const Affine2D& full, Color c, bool flip_x = false);
  // Nine-slice when the sprite has a border; `units_per_pixel` sizes the border in local units.
  void DrawSprite(const Sprite& sprite, Rect local, const Affine2D& full, Color c, float units_per_pixel, bool sliced);

 private:
  struct CachedTexture {
    std::weak_ptr<Texture> owner;
    const Texture* raw = nullptr;
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int64_t last_used = 0;
  };
  void DrawWorld(const Affine2D& view);
  void DrawCanvases(bool front, const Affine2D& view);
  void DrawUiTree(GameObject* go, const Affine2D& view, const struct ClipState& clip);
  void DrawOverlays();
  void Sweep();

  SDL_Renderer* renderer_;
  SDL_Texture* white_ = nullptr;
  std::unordered_map<const Texture*, CachedTexture> textures_;
  std::unordered_map<std::string, CachedText> texts_;
  int64_t frame_ = 0;
  std::vector<class Canvas*> canvases_;
};

}  // namespace zn
