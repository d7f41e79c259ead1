/*
 * Turns a release on a step button into a move through the builder: type 0 opens the dance scene,
 * while other values go to the manager as the step.
 */
#include "game/builder/IleriGeriButonOperations.h"

#include "engine/tween/tween.h"
#include "game/builder/BodySelectionManager.h"

namespace game {

void IleriGeriButonOperations::OnPointerUp(const zn::PointerEventData& e) {
  if (!e.releasedOnTarget) return;  // slid off the button: nothing happens
  InternetKontrolLocal();
  BodySelectionManager* builder = manager.get();
  if (!builder) return;
  if (type == 0)
    builder->OpenDanceScene();
  else
    builder->OncekiSonraki_ContentAyarla(type);
}

void IleriGeriButonOperations::OnDestroy() { zn::Tweens::KillAll(false); }

}  // namespace game
