#include "game/ads/RewardController.h"

#include "game/state/GameInfo.h"

namespace game {

void RewardController::Update() {
  // Cleared before the dispatch: a second impression before this frame pays once.
  if (GameInfo::odulHaketti.exchange(false)) GameInfo::DoNecessaryJobAfterReward();
}

}  // namespace game
