#pragma once
// The home screen's loading sequence on the first visit of a run: the bar fills while the mask
// fades, the screen factor is computed, then the controls appear. Later visits show them at once.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

class IntroPageLoading : public zn::Component {
 public:
  float animationDuration = 1.25f;
  zn::Ref<zn::RectTransform> loadingBarFront;
  zn::Ref<zn::Image> backgroundMask;
  zn::Ref<zn::Image> loadingBar;
  zn::Ref<zn::GameObject> PSBLayerRandomizer;
  zn::Ref<zn::GameObject> StartButton;
  zn::Ref<zn::GameObject> BannerPlace;
  zn::Ref<zn::GameObject> SettingsButton;
  zn::Ref<zn::GameObject> InternetManager;
  zn::Ref<zn::GameObject> rateButton;
  zn::Ref<zn::GameObject> gameLogo;
  // Controls beside the seven above that appear with them (the gallery button).
  std::vector<zn::Ref<zn::GameObject>> alsoRevealed;

  void Awake() override;
  void OnDestroy() override;
  // The loading is over: the home screen's controls appear.
  void SonMetot();

  // max(1080 / w, 1920 / h), inverted when above 1: never more than 1.
  static float ScreenFactor(int width, int height);
};

}  // namespace game
