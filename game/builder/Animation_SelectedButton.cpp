/*
 * Pops a button in from nothing, then pulses it until stopped. Each tween's completion starts the
 * next, and currentTween holds the latest so it can be killed.
 */
#include "game/builder/Animation_SelectedButton.h"

#include "engine/ui/widgets.h"

namespace game {

void Animation_SelectedButton::Start() {
  if (zn::Button* b = button.get()) b->transform().SetLocalScale({0, 0, 0});
}

void Animation_SelectedButton::ScaleTo(zn::Vec3 end, void (Animation_SelectedButton::*next)()) {
  zn::Button* b = button.get();
  if (!b) return;
  // The tween may outlast this component; the Ref then yields null and the chain ends.
  zn::Ref<Animation_SelectedButton> self(this);
  currentTween = zn::DOScale(b->transform(), end, animationDuration)
                     .SetEase(zn::Ease::OutBack)
                     .OnComplete([self, next] {
                       if (auto* me = self.get()) (me->*next)();
                     });
}

void Animation_SelectedButton::StartButtonAnimation() {
  // Without this, a second start would leave two chains scaling one button.
  if (currentTween.IsActive()) currentTween.Kill();
  ScaleTo({1, 1, 1}, &Animation_SelectedButton::ShrinkButton);
}

void Animation_SelectedButton::ShrinkButton() {
  // A scaleFactor of 0.1 takes x and y to 1.1.
  ScaleTo({1 + scaleFactor, 1 + scaleFactor, 1}, &Animation_SelectedButton::ExpandButton);
}

void Animation_SelectedButton::ExpandButton() { ScaleTo({1, 1, 1}, &Animation_SelectedButton::ShrinkButton); }

void Animation_SelectedButton::StopAnimationAndResetButton() {
  // Killed first, or a running tween would overwrite the reset scale.
  if (currentTween.IsActive()) currentTween.Kill();
  if (zn::Button* b = button.get()) b->transform().SetLocalScale({1, 1, 1});
}

}  // namespace game
