#pragma once
// The colours a part of the character can take: 0 is the part as it was drawn, 1 to 8 are eight
// bright colours. The builder gives one to each part type (GameInfo.Selected_Colours) and the
// dance scenes draw the parts in it.
#include <array>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

struct PartColours {
  static constexpr int kCount = 9;
  static constexpr int kAsDrawn = 0;

  // Whether `index` names one of the colours.
  static bool Valid(int index) { return index >= 0 && index < kCount; }
  // The colour of `index`; the engine's as-drawn colour for 0 and for an index outside 0..8.
  static zn::Color Get(int index);
  // The swatch a colour button shows (for 0 a light neutral; the button draws its own picture).
  static zn::Color Swatch(int index);
  // Draws the layer (the first sprite renderer on it or below) in colour `index`.
  static void Apply(zn::GameObject* layer, int index);
};

}  // namespace game
