/*
 * Keeps the start button pulsing through a chain of tweens: PulseTo carries the method to run on
 * completion, so ShrinkButton and ExpandButton keep starting each other. A tap requests the
 * builder scene at once and sets clicked. That flag ends the chain, because the next step to
 * complete calls ChangeScreen instead of starting another tween.
 */
#include "game/menus/StartButtonAnimation.h"

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/state/SceneTable.h"

namespace game {

void StartButtonAnimation::Start() {
  zn::Button* button = startButton.get();
  if (!button) return;
  button->transform().SetLocalScale({0, 0, 0});
  PulseTo({1, 1, 1}, &StartButtonAnimation::ShrinkButton);
  zn::Ref<StartButtonAnimation> self(this);
  button->onClick.AddListener([self] {
    if (StartButtonAnimation* s = self.get()) s->OnStartButtonClick();
  });
}

void StartButtonAnimation::OnDestroy() { zn::Tweens::KillAll(); }

void StartButtonAnimation::PulseTo(zn::Vec3 scale, void (StartButtonAnimation::*next)()) {
  zn::Button* button = startButton.get();
  if (!button) return;
  zn::Ref<StartButtonAnimation> self(this);
  // The callback holds a weak handle, so a completion arriving after this component is gone does
  // nothing.
  zn::DOScale(button->transform(), scale, animationDuration).SetEase(zn::Ease::OutBack).OnComplete([self, next] {
    if (StartButtonAnimation* s = self.get()) (s->*next)();
  });
}

void StartButtonAnimation::ShrinkButton() {
  if (clicked) {
    ChangeScreen();
    return;
  }
  // With scaleFactor 0.05 the target is 0.95.
  PulseTo({1 - scaleFactor, 1 - scaleFactor, 1}, &StartButtonAnimation::ExpandButton);
}

void StartButtonAnimation::ExpandButton() {
  if (clicked) {
    ChangeScreen();
    return;
  }
  PulseTo({1, 1, 1}, &StartButtonAnimation::ShrinkButton);
}

void StartButtonAnimation::OnStartButtonClick() {
  clicked = true;
  zn::SceneManager::LoadScene(SceneName(kBuilderScene));
}

void StartButtonAnimation::ChangeScreen() {
  InternetKontrolLocal();
  zn::SceneManager::LoadScene(SceneName(kBuilderScene));
}

}  // namespace game
