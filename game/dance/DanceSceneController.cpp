#include "game/dance/DanceSceneController.h"

#include "engine/core/scene.h"
#include "game/state/GlobalFunctions.h"

namespace game {

void DanceSceneController::Back() {
  GlobalFunctions::ResetAll();
  InternetKontrolLocal();
  zn::SceneManager::LoadScene("BodySelection");
}

void DanceSceneController::GardenDance() {
  InternetKontrolLocal();
  zn::SceneManager::LoadScene("GardenDance");
}

}  // namespace game
