/*
 * Runs the hint as a chain of callbacks with no per-frame update. Start hides the label and fades
 * it in, the end of that fade starts the fade-out, and the end of that one waits and fades in
 * again. A link that finds no label or no component does not start the next, so the chain ends
 * there.
 */
#include "game/builder/TextAnimationDragMove.h"

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace game {

namespace {

// An opacity tween of a label (the colour otherwise unchanged).
zn::Tween FadeLabel(zn::Text* label, float alpha, float duration) {
  zn::Ref<zn::Text> ref(label);
  return zn::Tweens::To<float>(
      zn::Ref<zn::Object>(ref), [ref] { return ref->color.a; }, [ref](float a) { ref->color.a = a; }, alpha,
      duration);
}

}  // namespace

void TextAnimationDragMove::Start() {
  zn::Text* label = hintLabel.get();
  if (!label) return;
  label->color.a = 0;
  FadeIn();
}

void TextAnimationDragMove::FadeIn() {
  zn::Text* label = hintLabel.get();
  if (!label) return;
  // The callback runs later, when this component may be gone, so it holds a Ref and looks it up
  // instead of capturing this.
  zn::Ref<TextAnimationDragMove> self(this);
  FadeLabel(label, 1, fadeDuration).OnComplete([self] {
    if (auto* me = self.get()) me->FadeOut();
  });
}

void TextAnimationDragMove::FadeOut() {
  zn::Text* label = hintLabel.get();
  if (!label) return;
  zn::Ref<TextAnimationDragMove> self(this);
  FadeLabel(label, 0, fadeDuration).OnComplete([self] {
    auto* me = self.get();
    if (!me) return;
    // With the default values one whole cycle takes 1.25 + 1.25 + 0.35 = 2.85 seconds.
    zn::Tweens::DelayedCall(
        me->delayDuration,
        [self] {
          if (auto* again = self.get()) again->FadeIn();
        },
        true);
  });
}

}  // namespace game
