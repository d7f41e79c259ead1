// The game's scene table.
#include "scenes/scenes.h"

#include "engine/core/scene.h"
#include "game/gallery/GalleryDance.h"

namespace scenes {

void RegisterAll() {
  zn::SceneManager::Register("Intro", BuildIntro);
  zn::SceneManager::Register("BodySelection", BuildBodySelection);
  zn::SceneManager::Register("Dance", BuildDance);
  zn::SceneManager::Register("GardenDance", BuildGardenDance);
  zn::SceneManager::Register("DigerUygulamalar", BuildDigerUygulamalar);
  zn::SceneManager::Register(game::GalleryDance::kSceneName, BuildGallery);
  // The other-apps screen's home button asks for "MainMod": it is the home screen.
  zn::SceneManager::RegisterAlias("MainMod", "Intro");
}

}  // namespace scenes
