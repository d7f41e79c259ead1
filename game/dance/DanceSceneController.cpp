/*
 * Both ways out call InternetKontrolLocal before the scene changes. A dance opened from the
 * gallery goes back there without the ResetAll that precedes a return to the builder.
 */
#include "game/dance/DanceSceneController.h"

#include "engine/core/scene.h"
#include "game/gallery/GalleryDance.h"
#include "game/state/GlobalFunctions.h"

namespace game {

void DanceSceneController::Back() {
  if (GalleryDance::active) {
    InternetKontrolLocal();
    GalleryDance::BackToGallery();
    return;
  }
  GlobalFunctions::ResetAll();
  InternetKontrolLocal();
  zn::SceneManager::LoadScene("BodySelection");
}

void DanceSceneController::GardenDance() {
  InternetKontrolLocal();
  zn::SceneManager::LoadScene("GardenDance");
}

}  // namespace game
