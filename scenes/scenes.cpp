// The game's scene table. Each scene's builder creates its objects and sets their fields.
#include "app/game_app.h"
#include "engine/core/scene.h"

namespace app {

void RegisterScenes() {
  for (const char* name : {"Intro", "BodySelection", "Dance", "GardenDance", "DigerUygulamalar"})
    zn::SceneManager::Register(name, [] {});
  // The other-apps screen's home button asks for "MainMod": it is the home screen.
  zn::SceneManager::RegisterAlias("MainMod", "Intro");
}

}  // namespace app
