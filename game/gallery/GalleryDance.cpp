/*
 * Hands a kept creature over to the dance scene through GameInfo and the static fields, which are
 * filled before the scene is loaded, and leads back from the dance to the gallery.
 */
#include "game/gallery/GalleryDance.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/services/network.h"
#include "game/ads/ReklamManager.h"
#include "game/gallery/Creature.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"
#include "game/state/SceneTable.h"

namespace game {

void GalleryDance::Start(const Creature& creature) {
  GlobalFunctions::GetDanceMuzikNumarasi();
  GameInfo::backgroundChangeCounter = 0;
  if (zn::Network::Reachable() && GameInfo::interstitial && GameInfo::interstitial->CanShowAd() &&
      GameInfo::reklamManager)
    GameInfo::reklamManager->ShowAd_Interstial();
  creature.ToGame();
  if (int left_out = creature.UnusableParts())
    zn::Log::Info("Gallery: " + creature.name + " dances without the parts it may not use now (mask " +
                  std::to_string(left_out) + ")");
  active = true;
  dance = creature.dance;
  id = creature.id;
  zn::SceneManager::LoadScene(SceneName(kDanceScene));
}

// Leaves `active`, `dance` and `id` as they are: GalleryScreen::Start resets them once the gallery
// is reached, so until then they still describe the dance that is ending.
void GalleryDance::BackToGallery() {
  GameInfo::backgroundChangeCounter = 0;
  zn::Resources::UnloadUnusedAssets();
  GlobalFunctions::ResetAll();
  zn::SceneManager::LoadScene(kSceneName);
}

}  // namespace game
