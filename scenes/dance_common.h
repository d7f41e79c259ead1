#pragma once
// What the two dance scenes share: the songs and the dancing characters.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/fitting/DanceStage.h"

namespace game {
class IntializeSelectedParts;
}  // namespace game

namespace scenes {

// Where the assembly puts the characters.
constexpr zn::Vec3 kDanceStage = game::stage::kStandingPoint;

// The songs play under the music object, so the music switch of the settings governs them too.
void AddDanceSongs(zn::GameObject* music);

// The dance assembly on `dance_manager` over every character object: the five dances, the
// objects and their heads. Each object stands on the stage point, set to the starting dance.
game::IntializeSelectedParts* AddDanceAssembly(zn::GameObject* dance_manager, const std::vector<zn::GameObject*>& characters);

}  // namespace scenes
