/*
 * Plays the home screen's loading sequence and then reveals its controls. Awake either reveals
 * them at once or starts the bar and the mask's fade together; the end of the fade, not of the
 * bar, calls SonMetot. That method clears the flag Awake tests, so later visits skip the
 * animation.
 */
#include "game/menus/IntroPageLoading.h"

#include "engine/services/screen.h"
#include "engine/tween/tween.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"

namespace game {

float IntroPageLoading::ScreenFactor(int width, int height) {
  float a = 1080.0f / float(width);
  float b = 1920.0f / float(height);
  float m = a > b ? a : b;
  // 720 by 1280 gives 1.5 and so about 0.667, while 1440 by 2560 gives 0.75 and keeps it.
  return m > 1 ? 1 / m : m;
}

void IntroPageLoading::Awake() {
  GlobalFunctions::StartUp();  // the first reader of the records runs the start-up sequence
  if (!GlobalFunctions::OyunBaslangic) {
    SonMetot();
    return;
  }
  GameInfo::ScreenRatio = ScreenFactor(zn::Screen::width(), zn::Screen::height());
  if (zn::RectTransform* front = loadingBarFront.get())
    zn::DOScale(front->transform(), {1, 1, 1}, animationDuration).SetEase(zn::Ease::Linear);
  zn::Ref<IntroPageLoading> self(this);
  if (zn::Image* mask = backgroundMask.get()) {
    zn::Ref<zn::Image> mask_ref(mask);
    zn::Color clear = mask->color;
    // Only the alpha differs from the present colour, so the mask fades without changing its tint.
    clear.a = 0;
    zn::Tweens::To<zn::Color>(
        zn::Ref<zn::Object>(static_cast<zn::Object*>(mask)), [mask_ref] { return mask_ref->color; },
        [mask_ref](zn::Color c) { mask_ref->color = c; }, clear, animationDuration)
        .OnComplete([self] {
          if (IntroPageLoading* loading = self.get()) loading->SonMetot();
        });
  } else {
    // Without a mask there is no fade to wait for, so the controls appear now.
    SonMetot();
  }
}

// Nothing of this screen may run after it is gone.
void IntroPageLoading::OnDestroy() { zn::Tweens::KillAll(); }

void IntroPageLoading::SonMetot() {
  for (const auto* control : {&BannerPlace, &PSBLayerRandomizer, &StartButton, &SettingsButton, &rateButton,
                              &InternetManager, &gameLogo})
    if (zn::GameObject* go = control->get()) go->SetActive(true);
  for (const auto& control : alsoRevealed)
    if (zn::GameObject* go = control.get()) go->SetActive(true);
  if (zn::Image* mask = backgroundMask.get()) mask->gameObject()->SetActive(false);
  if (zn::Image* bar = loadingBar.get()) bar->gameObject()->SetActive(false);
  GlobalFunctions::OyunBaslangic = false;
}

}  // namespace game
