#include "game/ads/BannerRefit.h"

#include "engine/core/time.h"
#include "engine/services/screen.h"
#include "game/ads/ReklamManager.h"
#include "game/state/GameInfo.h"

namespace game {

void BannerRefit::Update() {
  const int w = zn::Screen::width(), h = zn::Screen::height();
  if (w != width_ || h != height_) {
    // The first frame counts as a change too: a banner made before this scene is checked once.
    width_ = w, height_ = h;
    changed_at_ = zn::Time::unscaledTime;
    return;
  }
  if (changed_at_ < 0 || zn::Time::unscaledTime - changed_at_ < kSettle) return;
  changed_at_ = -1;
  if (ReklamManager* ads = GameInfo::reklamManager.get()) ads->RefitBanner();
}

}  // namespace game
