// The game's scene table.
#include "scenes/scenes.h"

#include "app/game_app.h"
#include "engine/core/scene.h"
#include "game/gallery/GalleryDance.h"

namespace app {

void RegisterScenes() {
  zn::SceneManager::Register("Intro", scenes::BuildIntro);
  zn::SceneManager::Register("BodySelection", scenes::BuildBodySelection);
  zn::SceneManager::Register("Dance", scenes::BuildDance);
  zn::SceneManager::Register("GardenDance", scenes::BuildGardenDance);
  zn::SceneManager::Register("DigerUygulamalar", scenes::BuildDigerUygulamalar);
  zn::SceneManager::Register(GalleryDance::kSceneName, scenes::BuildGallery);
  // The other-apps screen's home button asks for "MainMod": it is the home screen.
  zn::SceneManager::RegisterAlias("MainMod", "Intro");
}

}  // namespace app
