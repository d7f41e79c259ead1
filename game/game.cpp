#include "game/game.h"

#include "game/builder/BodyPartSelectOperation.h"
#include "game/common/CommonFunctions.h"
#include "game/dance/ButtonManager_DanceScene.h"

namespace game {

void RegisterRewards() {
  CommonFunctions::RegisterRewards();
  BodyPartSelectOperation::RegisterRewards();
  ButtonManager_DanceScene::RegisterRewards();
}

}  // namespace game
