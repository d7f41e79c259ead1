#pragma once
// The start button pops in, then breathes between 95 % and 100 % of its size until tapped; a
// tap opens the builder.
#include "engine/ui/widgets.h"
#include "game/ads/InternetControlLocal.h"

namespace game {

class StartButtonAnimation : public InternetControlLocal {
 public:
  zn::Ref<zn::Button> startButton;
  float animationDuration = 0.5f;
  float scaleFactor = 0.05f;
  bool clicked = false;

  void Awake() override { InternetControlLocal::Awake(); }
  void Start() override;
  void OnDestroy() override;
  // The start button breathes: in, then out.
  void ShrinkButton();
  void ExpandButton();
  // The start button was pressed: to the builder.
  void OnStartButtonClick();
  // Opens the builder.
  void ChangeScreen();

 private:
  void PulseTo(zn::Vec3 scale, void (StartButtonAnimation::*next)());
};

}  // namespace game
