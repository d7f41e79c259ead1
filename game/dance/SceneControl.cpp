#include "game/dance/SceneControl.h"

#include "engine/core/scene.h"
#include "game/state/SceneTable.h"

namespace game {

// The selection stays: the dance scene rebuilds the same character from it.
void SceneControl::Back() { zn::SceneManager::LoadScene(SceneName(kDanceScene)); }

}  // namespace game
