#include "game/dance/SceneControl.h"

#include "engine/core/scene.h"

namespace game {

// The selection stays: the dance scene rebuilds the same character from it.
void SceneControl::Back() { zn::SceneManager::LoadScene("Dance"); }

}  // namespace game
