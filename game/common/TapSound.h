#pragma once
// The game's tap: a short click when a button is pressed, while sound effects are on.
#include "engine/audio/audio.h"
#include "engine/core/object.h"

namespace game {

class TapSound : public zn::Component {
 public:
  zn::Ref<zn::AudioSource> source;

  // The tap's sound, when sounds are on.
  void Play();
};

}  // namespace game
