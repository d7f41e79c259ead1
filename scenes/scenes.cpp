// The game's scene table.
#include "scenes/scenes.h"

#include "engine/core/scene.h"
#include "game/gallery/GalleryDance.h"
#include "game/state/SceneTable.h"

namespace scenes {

void RegisterAll() {
  zn::SceneManager::Register(game::SceneName(game::kIntroScene), BuildIntro);
  zn::SceneManager::Register(game::SceneName(game::kBuilderScene), BuildBodySelection);
  zn::SceneManager::Register(game::SceneName(game::kDanceScene), BuildDance);
  zn::SceneManager::Register(game::SceneName(game::kGardenScene), BuildGardenDance);
  zn::SceneManager::Register(game::SceneName(game::kOtherAppsScene), BuildDigerUygulamalar);
  zn::SceneManager::Register(game::GalleryDance::kSceneName, BuildGallery);
  // The other-apps screen's home button asks for "MainMod": it is the home screen.
  zn::SceneManager::RegisterAlias("MainMod", game::SceneName(game::kIntroScene));
}

}  // namespace scenes
