#pragma once
// The banner follows the screen's size: when the window is resized, turned or made full screen,
// the ad manager makes the banner again at the adaptive size of the new screen, as it would on a
// phone turned round. It waits until the size has held for a moment, so a window being dragged
// asks for one banner rather than one a frame. Lives beside the connectivity monitor.
#include "engine/core/object.h"

namespace game {

class BannerRefit : public zn::Component {
 public:
  static constexpr double kSettle = 0.4;  // seconds a new size holds before the banner follows

  void Update() override;

 private:
  int width_ = 0, height_ = 0;
  double changed_at_ = -1;  // unscaled time of the last change still to follow, or -1
};

}  // namespace game
