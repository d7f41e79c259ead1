#pragma once
// Choosing the same eyes, mouth or ears again mirrors them and puts them back where they
// started; a short wobble shows that this was meant, not a jump gone wrong.
#include "engine/core/object.h"

namespace game {

// Rocks the part's drawing about its own turn for half a second; the part itself (its place and
// the turn the builder records) is not touched.
void WobblePart(zn::GameObject* part);

inline constexpr float kWobbleSeconds = 0.5f;
inline constexpr float kWobbleDegrees = 14.f;

}  // namespace game
