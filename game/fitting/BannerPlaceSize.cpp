/*
 * Measures the banner in screen pixels, from the live one or else from the size to be requested,
 * and turns that into canvas units. Each layout pass fits the place's height to it.
 */
#include "game/fitting/BannerPlaceSize.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/mobile_ads.h"
#include "game/ads/ReklamManager.h"
#include "game/state/GameInfo.h"

namespace game {

float BannerPlaceSize::BannerHeight() {
  float pixels = GameInfo::bannerAd && !GameInfo::bannerAd->IsDestroyed()
                     ? GameInfo::bannerAd->ScreenRect().height
                     : float(ReklamManager::BannerSizeForScreen().height) * zn::MobileAds::GetDeviceScale();
  // At a scale factor of 1.5, 150 pixels are 100 canvas units.
  return pixels / zn::Canvas::ScaleFactor();
}

void BannerPlaceSize::OnLayout() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  if (!rect) return;
  // Remembered before the first change, so the place can shrink back to it after a taller banner.
  if (designed_height_ < 0) designed_height_ = rect->size().y;
  float want = std::max(designed_height_, std::ceil(BannerHeight()));
  // The tolerance avoids setting a size that has not really changed.
  if (std::fabs(rect->size().y - want) > 0.01f) rect->SetSizeWithCurrentAnchors(1, want);
}

}  // namespace game
