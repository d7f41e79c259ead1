#pragma once
// The short sounds: ten selection sounds for the part buttons, the UI tap, the coins jingle
// and the unlock fanfare. All mono one-shots.
#include <functional>
#include <string>
#include <vector>

#include "synth/buffer.h"

namespace assets::sound {

struct SoundEffect {
  std::string name;  // file name under Audio/, without ".ogg"
  std::function<Buffer()> make;
};

// Select0 … Select9, Click, Coin, Unlock.
std::vector<SoundEffect> SoundEffects();

}  // namespace assets::sound
