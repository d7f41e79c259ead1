#pragma once
// Internal: the one overlay that draws the banners and the full-screen ad and takes their taps.
#include <map>
#include <memory>
#include <string>

#include "engine/render/overlay.h"

namespace zn {

class FullScreenAd;

class AdsOverlay : public Overlay {
 public:
  bool Visible() const override;
  bool Contains(Vec2 point) const override;
  void Draw(Painter& painter) override;
  void HandlePointer(const OverlayPointer& event) override;

  // Screen pixels, top-left origin, for the painter's size.
  static Rect CloseButtonRect(int width, int height);

 private:
  void DrawBanners(Painter& painter);
  void DrawFullScreen(Painter& painter);
  // The creative picture, or null when the resources do not have it (drawn as a card then).
  std::shared_ptr<Sprite> Creative(const std::string& path);
  static void ClickOn(std::weak_ptr<FullScreenAd> tapped);
  std::map<std::string, std::shared_ptr<Sprite>> creatives_;
  bool pressed_close_ = false;
  bool press_counts_ = false;
};

}  // namespace zn
