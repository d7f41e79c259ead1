#pragma once
// The banner's place at the bottom of a screen takes the height the banner really has there
// (or, before one exists, the height the ad manager will ask for), and never less than the
// scene gave it. The banner is measured in screen pixels, so its share of the canvas changes
// with the screen's size and shape; whatever is laid out above the place (KeepClearAbove)
// stays clear of it.
#include "engine/ui/rect_transform.h"

namespace game {

class BannerPlaceSize : public zn::Component, public zn::ILayoutController {
 public:
  void OnLayout() override;
  // The banner's height in canvas units for the screen of now.
  static float BannerHeight();

 private:
  float designed_height_ = -1;
};

}  // namespace game
