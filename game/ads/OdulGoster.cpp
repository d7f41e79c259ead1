/*
 * Forwards to the shared ad manager; without one the call does nothing.
 */
#include "game/ads/OdulGoster.h"

#include "game/ads/ReklamManager.h"
#include "game/state/GameInfo.h"

namespace game {

void OdulGoster::odul() {
  if (GameInfo::reklamManager) GameInfo::reklamManager->ShowAd_Rewarded();
}

}  // namespace game
