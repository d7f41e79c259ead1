/*
 * Turns two-finger gestures into scale, turn and position changes of the current face part. The
 * begin event picks the part, and each new pair of fingers stores its starting scale and turn.
 * Later events apply the gesture's totals to those starting values, while movement is added step
 * by step. The end event counts and logs the gesture if anything changed.
 */
#include "game/builder/PartGesture.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/builder/BodySelectionManager.h"
#include "game/builder/Dragger.h"
#include "game/builder/PartTurner.h"
#include "game/builder/WizardSteps.h"
#include "game/state/GameInfo.h"

namespace game {

zn::GameObject* PartGesture::CurrentPart() const {
  BodySelectionManager* m = manager.get();
  const int step = GameInfo::Selection_Body_Part;
  if (!m || !wizard::IsFaceStep(step)) return nullptr;
  zn::GameObject* layer = wizard::Layer(*m, GameInfo::Selected_Body_Parts[size_t(step)], kFaceLayers[size_t(step)]);
  auto* box = layer ? layer->GetComponent<zn::BoxCollider2D>() : nullptr;
  // An enabled collider, an active layer and a Dragger are all required, so a gesture moves only
  // what a single finger could drag.
  if (!box || !box->enabled() || !layer->activeInHierarchy() || !layer->GetComponent<Dragger>()) return nullptr;
  return layer;
}

// Scale and turn are measured from what the part had when the pair of fingers formed.
void PartGesture::Rebase() {
  zn::GameObject* part = part_.get();
  BodySelectionManager* m = manager.get();
  ZoomHandler* zoom = m ? wizard::Zoom(*m) : nullptr;
  base_scale_ = zoom && zoom->slider ? zoom->slider->value() : 1;
  auto* record = part ? part->GetComponent<UzuvPozisyonOlcek>() : nullptr;
  base_turn_ = record ? record->DonmeAcisi : 0;
}

void PartGesture::ScaleAndTurn(zn::GameObject* part, float scale, float angle) {
  BodySelectionManager* m = manager.get();
  ZoomHandler* zoom = m ? wizard::Zoom(*m) : nullptr;
  // Through the slider, only while it scales this part: the slider keeps its range and writes
  // the ratios.
  if (zoom && zoom->slider && zoom->sample.get() == part) {
    const float before = zoom->slider->value();
    zoom->slider->SetValue(base_scale_ * scale);
    // Compares the slider's value after the write, since a pinch past the end of its range changes
    // nothing and must not count.
    changed_ = changed_ || zoom->slider->value() != before;
  }
  const float most = turner ? turner->maxTurn : 45;
  // The angle is added to the starting turn, not the last one, so repeated events don't
  // accumulate. With a start of 30, a twist of 25 and a limit of 45, the result is 45. The limit
  // must not be negative, or the clamp's bounds would cross.
  const float turn = std::clamp(base_turn_ + angle, -most, most);
  auto* record = part->GetComponent<UzuvPozisyonOlcek>();
  if (record && record->DonmeAcisi == turn) return;
  wizard::SetTurn(part, GameInfo::Selection_Body_Part, turn);
  changed_ = true;
}

// The part follows the centre between the fingers, inside the panel as a drag keeps it.
void PartGesture::Move(zn::GameObject* part, zn::Vec2 centre, zn::Vec2 pan) {
  if (pan == zn::Vec2{}) return;
  // The bounds come from this component's own rectangle, so it has to sit on the panel.
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  auto* box = part->GetComponent<zn::BoxCollider2D>();
  if (!rect || !box) return;
  zn::Vec3 corners[4];
  rect->GetWorldCorners(corners);
  zn::Vec2 lo, hi;
  Dragger::AllowedArea(corners[0].xy(), corners[2].xy(), box->size, &lo, &hi);
  const zn::Camera* cam = zn::Camera::main();
  zn::Vec3 now = zn::ScreenToWorld(cam, {centre.x, centre.y, 0});
  // Converting both the present and previous centre gives the pan as a world distance, whatever
  // the camera's position. The part keeps its offset from the fingers and its own depth.
  zn::Vec3 before = zn::ScreenToWorld(cam, {centre.x - pan.x, centre.y - pan.y, 0});
  zn::Vec3 at = part->transform().position();
  zn::Vec3 goal{Dragger::Clamp(at.x + now.x - before.x, lo.x, hi.x), Dragger::Clamp(at.y + now.y - before.y, lo.y, hi.y), at.z};
  if (goal == at) return;
  part->transform().SetPosition(goal);
  changed_ = true;
}

void PartGesture::OnGestureBegin(const zn::GestureEventData& e) {
  part_ = zn::Ref<zn::GameObject>(CurrentPart());
  changed_ = false;
  // Needs part_ already set, because the starting turn is read from it.
  if (e.newPair) Rebase();
}

void PartGesture::OnGesture(const zn::GestureEventData& e) {
  zn::GameObject* part = part_.get();
  // The step changed under the fingers (or the part went): this gesture is over for it.
  if (!part || part != CurrentPart()) return;
  if (e.newPair) Rebase();
  // With one finger left, scale and turn stay put and only the move below applies.
  if (e.fingers == 2) ScaleAndTurn(part, e.scale, e.angle);
  Move(part, e.centre, e.pan);
}

void PartGesture::OnGestureEnd(const zn::GestureEventData&) {
  zn::GameObject* part = part_.get();
  if (part && changed_) {
    ++made;
    auto* record = part->GetComponent<UzuvPozisyonOlcek>();
    zn::Log::Info("Part gesture: " + part->name() + " at scale " + std::to_string(record ? record->BuyutmeOrani : 1) +
                  ", turned " + std::to_string(record ? record->DonmeAcisi : 0));
  }
  part_.reset();
  changed_ = false;
}

}  // namespace game
