#pragma once
// Where the dancing creature stands in the world, and the part of the world it fills there.
#include "engine/core/math.h"

namespace game::stage {

// The point every character object of the dance scenes stands on.
inline constexpr zn::Vec3 kStandingPoint{0, -3, 0};
// From below its feet to above the tallest ears and antennas, in world units, on a full-size
// stage at its own place.
inline constexpr float kFigureTop = 6.4f, kFigureBottom = -5.6f;

}  // namespace game::stage
