/*
 * Wires taps on the prompt's parts to closing or quitting, and passes open and close calls to the
 * latch. The banner hides only when the latch reports a real opening and returns only after a real
 * closing, so repeated calls leave it alone.
 */
#include "game/menus/OyundanCikisPopUp.h"

#include "engine/core/log.h"
#include "engine/services/application.h"
#include "game/menus/PointerUp.h"
#include "game/state/GameInfo.h"

namespace game {

namespace menus {
void QuitGame() {
  // A platform not listed here matches no case: the call does nothing and the prompt stays open.
  switch (zn::Application::platform()) {
    case zn::RuntimePlatform::Android:
    case zn::RuntimePlatform::LinuxPlayer:
    case zn::RuntimePlatform::WebGLPlayer:  // the page says goodbye and stops
    case zn::RuntimePlatform::Headless:
      zn::Log::Info("Leaving the game from the exit prompt");
      zn::Application::Quit();
      break;
  }
}
}  // namespace menus

void OyundanCikisPopUp::Awake() {
  // Without this guard a second call would add the listeners again and run each action twice per
  // tap.
  if (listeners_) return;
  listeners_ = true;
  menus::AddPointerUp(panelArkaPlan.get(), menus::Call(this, &OyundanCikisPopUp::PanelKapat));
  menus::AddPointerUp(evetButon.get(), menus::Call(this, &OyundanCikisPopUp::OyundanCikisYap));
  menus::AddPointerUp(hayirButon.get(), menus::Call(this, &OyundanCikisPopUp::PanelKapat));
}

// Leaving the scene with the prompt open must not keep it from opening next time.
void OyundanCikisPopUp::OnDestroy() { latch_.Release(); }

void OyundanCikisPopUp::PanelAc(zn::GameObject* charactersPanel) {
  if (latch_.Open(kendisi.get(), CharactersPanel, charactersPanel)) menus::HideBanner();
}

void OyundanCikisPopUp::PanelKapat() {
  if (latch_.Close(kendisi.get(), CharactersPanel)) menus::ShowBanner();
}

void OyundanCikisPopUp::OyundanCikisYap() { menus::QuitGame(); }

}  // namespace game
