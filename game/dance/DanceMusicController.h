#pragma once
// Plays the song the hand-off drew for this visit.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"

namespace game {

class DanceMusicController : public zn::Component {
 public:
  std::vector<zn::Ref<zn::AudioSource>> musics;  // one per song number

  void Start() override;
};

}  // namespace game
