/*
 * Moves the chosen face part by turning a screen position into a world position. The step and the
 * part come from GameInfo, the layer from the wizard's lookup and the limits from Dragger, so a
 * tap and a drag share one rule for the edges. Any missing piece ends the handler before something
 * is changed.
 */
#include "game/builder/TapToPlace.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/builder/BodySelectionManager.h"
#include "game/builder/Dragger.h"
#include "game/builder/WizardSteps.h"
#include "game/state/GameInfo.h"

namespace game {

void TapToPlace::OnPointerClick(const zn::PointerEventData& e) {
  BodySelectionManager* m = manager.get();
  const int step = GameInfo::Selection_Body_Part;
  // The range check also keeps the step a valid index into kFaceLayers below.
  if (!m || step < 1 || step > 3) return;
  const int part = GameInfo::Selected_Body_Parts[size_t(step)];
  zn::GameObject* layer = wizard::Layer(*m, part, kFaceLayers[size_t(step)]);
  auto* box = layer ? layer->GetComponent<zn::BoxCollider2D>() : nullptr;
  // Only a part that could be dragged now moves.
  if (!box || !box->enabled() || !layer->GetComponent<Dragger>()) return;
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  if (!rect) return;
  zn::Vec3 corners[4];
  rect->GetWorldCorners(corners);
  zn::Vec2 lo, hi;
  Dragger::AllowedArea(corners[0].xy(), corners[2].xy(), box->size, &lo, &hi);
  zn::Vec3 at = zn::ScreenToWorld(zn::Camera::main(), {e.position.x, e.position.y, 0});
  // The collider's centre goes where the finger was.
  zn::Vec3 centre = box->WorldCenter(), now = layer->transform().position();
  // The pivot and the collider's centre can differ: with the layer at x 2, its centre at 3 and a
  // tap at 5, the layer goes to 4 and the centre lands on 5.
  zn::Vec3 goal{at.x + (now.x - centre.x), at.y + (now.y - centre.y), 0};
  goal.x = Dragger::Clamp(goal.x, lo.x, hi.x);
  goal.y = Dragger::Clamp(goal.y, lo.y, hi.y);
  layer->transform().SetPosition(goal);
  ++placed;
  zn::Log::Info("Tap to place: " + layer->name() + " moved to the tap");
}

}  // namespace game
