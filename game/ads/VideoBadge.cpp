/*
 * Compares the network flag with the state last shown and repaints on a change; starting from -1,
 * the first frame always paints.
 */
#include "game/ads/VideoBadge.h"

#include "engine/ui/graphic.h"
#include "game/state/GameInfo.h"

namespace game {

void VideoBadge::Update() {
  const int offline = GameInfo::internetVar ? 0 : 1;
  if (offline == shown_) return;
  shown_ = offline;
  if (zn::Image* image = picture.get()) image->color = offline ? zn::Color{0.6f, 0.6f, 0.66f, 1} : zn::Color::White();
  if (zn::GameObject* mark = offlineMark.get()) mark->SetActive(offline == 1);
}

}  // namespace game
