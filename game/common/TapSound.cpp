/*
 * Plays a tap on button clicks; the callback looks up the current tap at each click, so one
 * Install serves later scenes too.
 */
#include "game/common/TapSound.h"

#include "engine/ui/widgets.h"
#include "game/state/GameInfo.h"

namespace game {

void TapSound::Install() {
  zn::Button::SetClickFeedback([] {
    if (TapSound* t = current_.get()) t->Play();
  });
}

void TapSound::Play() {
  if (GameInfo::SoundAcikKapaliBilgisi != 1) return;
  if (zn::AudioSource* s = source.get()) s->Play();
}

}  // namespace game
