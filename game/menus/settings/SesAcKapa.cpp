/*
 * A tap runs the inherited connection check, swaps the two icons and has the sound setting
 * recorded.
 */
#include "game/menus/settings/SesAcKapa.h"

#include "game/state/GlobalFunctions.h"

namespace game {

void SesAcKapa::OnPointerDown(const zn::PointerEventData&) {
  InternetKontrolLocal();
  HandleTouchup();
}

void SesAcKapa::HandleTouchup() {
  HandleTouchupNotSave();
  GlobalFunctions::SoundAcikKapaliKaydiOlustur();
}

// Deactivates this icon's object and activates the other; an unset reference is skipped.
void SesAcKapa::HandleTouchupNotSave() {
  if (zn::GameObject* self = kendisi.get()) self->SetActive(false);
  if (zn::GameObject* other = digeri.get()) other->SetActive(true);
}

}  // namespace game
