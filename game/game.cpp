/*
 * Passes the game's boot-time reward registration and its clearing of process-wide state on to the
 * subsystems concerned.
 */
#include "game/game.h"

#include "game/builder/BodyPartSelectOperation.h"
#include "game/builder/PartGesture.h"
#include "game/builder/TapToPlace.h"
#include "game/common/CommonFunctions.h"
#include "game/dance/ButtonManager_DanceScene.h"
#include "game/dance/DanceExport.h"
#include "game/gallery/CreatureGallery.h"
#include "game/gallery/GalleryDance.h"

namespace game {

void RegisterRewards() {
  CommonFunctions::RegisterRewards();
  BodyPartSelectOperation::RegisterRewards();
  ButtonManager_DanceScene::RegisterRewards();
}

// Statics outlast a scene load, so a value that a new process would start afresh must be set back
// here.
void ForgetProcess() {
  DanceExport::Reset();
  CreatureGallery::ForgetProcess();
  GalleryDance::Reset();
  TapToPlace::placed = 0;
  PartGesture::made = 0;
}

}  // namespace game
