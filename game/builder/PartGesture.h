#pragma once
// Two fingers on the character panel at the eyes, mouth and ears steps: pinching scales the part
// on the face through the scale slider (so the slider follows and the ratios are written as a
// slider move writes them), twisting turns it (continuously, within the turn buttons' range), and
// the centre between the fingers moves it, kept inside the panel as a drag keeps it. When one of
// the fingers lifts, the other one drags the part on from where it is.
#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace game {

class BodySelectionManager;
class PartTurner;

class PartGesture : public zn::Component, public zn::IGestureHandler {
 public:
  zn::Ref<BodySelectionManager> manager;
  zn::Ref<PartTurner> turner;  // its range bounds a twist

  void OnGestureBegin(const zn::GestureEventData& e) override;
  void OnGesture(const zn::GestureEventData& e) override;
  void OnGestureEnd(const zn::GestureEventData& e) override;

  // Gestures that scaled, turned or moved a part, in this process (the state's builder section).
  static inline long made = 0;

 private:
  // The part on the face at this step, if it could be dragged now.
  zn::GameObject* CurrentPart() const;
  void Rebase();
  void ScaleAndTurn(zn::GameObject* part, float scale, float angle);
  void Move(zn::GameObject* part, zn::Vec2 centre, zn::Vec2 pan);
  zn::Ref<zn::GameObject> part_;  // the part this gesture works on
  float base_scale_ = 1, base_turn_ = 0;  // when the pair of fingers formed
  bool changed_ = false;
};

}  // namespace game
