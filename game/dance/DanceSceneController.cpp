/*
 * Leaves the dance for the gallery, the builder or the garden, running InternetKontrolLocal before
 * each.
 */
#include "game/dance/DanceSceneController.h"

#include "engine/core/scene.h"
#include "game/gallery/GalleryDance.h"
#include "game/state/GlobalFunctions.h"
#include "game/state/SceneTable.h"

namespace game {

void DanceSceneController::Back() {
  // A gallery visit returns before ResetAll, which only the way to the builder runs.
  if (GalleryDance::active) {
    InternetKontrolLocal();
    GalleryDance::BackToGallery();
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
