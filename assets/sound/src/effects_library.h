#pragma once
// The short sounds: ten selection sounds for the part buttons, the UI tap, the coins jingle,
// the unlock fanfare, the cheer when a dance starts and the whoosh of the part list sliding in.
// All mono one-shots.
#include <functional>
#include <string>
#include <vector>

#include "synth/buffer.h"

namespace assets::sound {

struct SoundEffect {
  std::string name;  // file name under Audio/, without ".ogg"
  std::function<Buffer()> make;
};

// Select0 … Select9, Click, Coin, Unlock, Cheer, Whoosh.
std::vector<SoundEffect> SoundEffects();

}  // namespace assets::sound
