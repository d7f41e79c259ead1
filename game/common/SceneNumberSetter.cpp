#include "game/common/SceneNumberSetter.h"

#include "engine/core/scene.h"
#include "game/common/CommonFunctions.h"
#include "game/gallery/GalleryDance.h"
#include "game/menus/PuanlaManager.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"
#include "game/state/SceneTable.h"

namespace game {

void SceneNumberSetter::Start() {
  if (zn::Scene* scene = zn::SceneManager::Active()) sceneName = scene->name();
  // A creature back from the gallery has danced before: its dance pays nothing again.
  if (localSceneNumberIndex == kDanceScene && !GalleryDance::active)
    if (zn::GameObject* hub = zn::GameObject::Find("CommonFunctions"))
      if (auto* common = hub->GetComponent<CommonFunctions>()) common->Kazan_CoinAdet(10);
  GameInfo::SceneNumberIndex = localSceneNumberIndex;
  if (puanlamaSorBaslangicta) PuanlamaPopUpGosterilsin();
}

void SceneNumberSetter::PuanlamaPopUpGosterilsin() {
  // The name test comes first: the rule counts only in the builder.
  if (sceneName != SceneName(kBuilderScene)) return;
  if (!GlobalFunctions::PuanlamaPopUpGosterilsin()) return;
  if (zn::GameObject* go = PuanlaManager.get())
    if (auto* manager = go->GetComponent<game::PuanlaManager>()) manager->PanelAc();
}

}  // namespace game
