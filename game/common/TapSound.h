#pragma once
// The game's tap: a short click when a button is pressed, while sound effects are on. Every
// scene has one; every button's click plays the one of the scene open (Install).
#include "engine/audio/audio.h"
#include "engine/core/object.h"

namespace game {

class TapSound : public zn::Component {
 public:
  zn::Ref<zn::AudioSource> source;

  void OnEnable() override { current_ = zn::Ref<TapSound>(this); }
  // The tap's sound, when sounds are on.
  void Play();
  // Makes every button of the engine play the tap of the scene open.
  static void Install();

 private:
  static inline zn::Ref<TapSound> current_;
};

}  // namespace game
