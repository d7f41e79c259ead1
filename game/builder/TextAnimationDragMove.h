#pragma once
// The drag hint: fades in and out forever, with a short pause after each fade-out.
#include "engine/core/object.h"

namespace zn {
class Text;
}

namespace game {

class TextAnimationDragMove : public zn::Component {
 public:
  zn::Ref<zn::Text> hintLabel;
  float fadeDuration = 1.25f;
  float delayDuration = 0.35f;  // unscaled: a paused clock does not stop the hint

  void Start() override;

 private:
  void FadeIn();
  void FadeOut();
};

}  // namespace game
