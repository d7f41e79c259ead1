/*
 * A tap hides this icon, shows its counterpart, has the music setting recorded, then switches the
 * music object.
 */
#include "game/menus/settings/MuzikAcKapa.h"

#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"

namespace game {

void MuzikAcKapa::HandleTouchup() {
  InternetKontrolLocal();
  HandleTouchupNotSave();
  GlobalFunctions::MusicAcikKapaliKaydiOlustur();
  // Comes after the record call, so the object follows the flag as that call leaves it.
  if (zn::GameObject* music = musicManager.get()) music->SetActive(GameInfo::MusicAcikKapaliBilgisi == 1);
}

void MuzikAcKapa::HandleTouchupNotSave() {
  if (zn::GameObject* self = kendisi.get()) self->SetActive(false);
  if (zn::GameObject* other = digeri.get()) other->SetActive(true);
}

}  // namespace game
