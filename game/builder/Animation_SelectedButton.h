#pragma once
// The pulse of the selected part button: grows to 1, then breathes between 1 and 1.05.
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace zn {
class Button;
}

namespace game {

class Animation_SelectedButton : public zn::Component {
 public:
  zn::Tween currentTween;
  zn::Ref<zn::Button> button;
  float animationDuration = 0.5f;
  float scaleFactor = 0.05f;

  // First run after the first enabling: the button pops in from nothing.
  void Start() override;
  // The chosen part button starts pulsing.
  void StartButtonAnimation();
  void ShrinkButton();  // grows to 1 + scaleFactor, despite the name
  void ExpandButton();  // back to 1, despite the name
  // The pulse stops and the button is its normal size again.
  void StopAnimationAndResetButton();

 private:
  void ScaleTo(zn::Vec3 end, void (Animation_SelectedButton::*next)());
};

}  // namespace game
