/*
 * Each layout pass works out one zoom from the canvas width; the camera's orthographic size is
 * divided by it, the listed x positions and widths multiplied. They start from values captured on
 * the first usable pass, so repeated passes do not compound.
 */
#include "game/fitting/WideStage.h"

#include <algorithm>

namespace game {

void WideStage::Remember() {
  if (remembered_) return;
  if (zn::Camera* cam = camera.get()) ortho_ = cam->orthographicSize;
  for (const auto& r : spread) spread_x_.push_back(r ? r->anchoredPosition().x : 0.f);
  for (const auto& r : widened) widened_w_.push_back(r ? r->sizeDelta().x : 0.f);
  remembered_ = true;
}

void WideStage::OnLayout() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  zn::RectTransform* canvas = rect ? rect->parentRect() : nullptr;
  zn::Camera* cam = camera.get();
  if (!canvas || !cam || outerEdge <= 0) return;
  Remember();
  const zn::Rect room = canvas->rect();
  float zoom = 1;
  // With the default fields, 1200 × 1600 passes at 0.75 and gives (600 - 30) / 510, about 1.118.
  if (room.height > 0 && room.width / room.height <= maxAspect)
    zoom = std::clamp((room.width / 2 - margin) / outerEdge, 1.f, maxZoom);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  cam->orthographicSize = ortho_ / zoom;
  for (size_t i = 0; i < spread.size(); ++i)
    if (zn::RectTransform* r = spread[i].get()) r->SetAnchoredPosition({spread_x_[i] * zoom, r->anchoredPosition().y});
  for (size_t i = 0; i < widened.size(); ++i)
    if (zn::RectTransform* r = widened[i].get()) r->SetSizeDelta({widened_w_[i] * zoom, r->sizeDelta().y});
}

}  // namespace game
