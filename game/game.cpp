#include "game/game.h"

#include "game/ads/ReklamManager.h"
#include "game/ads/Rewards.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/builder/PartGesture.h"
#include "game/builder/TapToPlace.h"
#include "game/common/CommonFunctions.h"
#include "game/dance/ButtonManager_DanceScene.h"
#include "game/dance/DanceExport.h"
#include "game/gallery/CreatureGallery.h"
#include "game/gallery/GalleryDance.h"
#include "game/menus/OyundanCikisManager.h"
#include "game/menus/PuanlaManager.h"
#include "game/menus/settings/SettingsPanelKapat.h"
#include "game/state/Hooks.h"

namespace game {

void RegisterRewards() {
  CommonFunctions::RegisterRewards();
  BodyPartSelectOperation::RegisterRewards();
  ButtonManager_DanceScene::RegisterRewards();
}

namespace {

// `method` of the component T on `go`, where it has one.
template <class T>
std::function<void(zn::GameObject&)> OnComponent(void (T::*method)()) {
  return [method](zn::GameObject& go) {
    if (T* component = go.GetComponent<T>()) (component->*method)();
  };
}

}  // namespace

void RegisterHooks() {
  Hooks::newAdManager = [] { return std::make_shared<ReklamManager>(); };
  Hooks::payDueReward = &Rewards::PayDue;
  Hooks::openExitPrompt = OnComponent(&OyundanCikisManager::PanelAc);
  Hooks::openRatePrompt = OnComponent(&PuanlaManager::PanelAc);
  Hooks::closePanel = OnComponent(&SettingsPanelKapat::HandleTouchup);
  Hooks::danceFromGallery = [] { return GalleryDance::active; };
  Hooks::backToGallery = &GalleryDance::BackToGallery;
}

void ForgetProcess() {
  DanceExport::Reset();
  CreatureGallery::ForgetProcess();
  GalleryDance::Reset();
  TapToPlace::placed = 0;
  PartGesture::made = 0;
}

}  // namespace game
