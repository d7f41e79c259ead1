/*
 * Plays a randomly drawn entry of a list, staying silent when the draw finds no source.
 */
#include "game/builder/SoundEffectSelections.h"

#include "engine/core/random.h"

namespace game {

void SoundEffectSelections::PlayRandomSound() {
  int i = zn::Random::Range(0, 10);
  if (i < int(soundEffects.size()))
    if (zn::AudioSource* source = soundEffects[i].get()) source->Play();
}

}  // namespace game
