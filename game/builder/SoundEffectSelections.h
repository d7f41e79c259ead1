#pragma once
// Plays one of the ten selection sounds at random.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"

namespace game {

class SoundEffectSelections : public zn::Component {
 public:
  std::vector<zn::Ref<zn::AudioSource>> soundEffects;  // at least ten

  // Plays one of the selection sounds.
  void PlayRandomSound();
};

}  // namespace game
