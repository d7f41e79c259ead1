#include "game/dance/DanceSceneController.h"

#include "engine/core/scene.h"
#include "game/state/GlobalFunctions.h"
#include "game/state/Hooks.h"
#include "game/state/SceneTable.h"

namespace game {

void DanceSceneController::Back() {
  if (Hooks::DanceFromGallery()) {
    InternetKontrolLocal();
    if (Hooks::backToGallery) Hooks::backToGallery();
    return;
  }
  GlobalFunctions::ResetAll();
  InternetKontrolLocal();
  zn::SceneManager::LoadScene(SceneName(kBuilderScene));
}

void DanceSceneController::GardenDance() {
  InternetKontrolLocal();
  zn::SceneManager::LoadScene(SceneName(kGardenScene));
}

}  // namespace game
