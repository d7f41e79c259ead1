#include "game/common/TapSound.h"

#include "game/state/GameInfo.h"

namespace game {

void TapSound::Play() {
  if (GameInfo::SoundAcikKapaliBilgisi != 1) return;
  if (zn::AudioSource* s = source.get()) s->Play();
}

}  // namespace game
