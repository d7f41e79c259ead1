#pragma once
// What the screen-fitting components share: each fits its element once, at its own moment (when
// created or before its first frame), then again from the layout pass whenever the screen has
// changed size since (a resized window, full screen on and off), so nothing stays laid out for
// a screen that is gone.
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ScreenFitting : public zn::Component, public zn::ILayoutController {
 public:
  void OnLayout() final;

 protected:
  // Fits for the screen of now and remembers its size.
  void FitNow();
  virtual void Fit() = 0;

 private:
  bool fitted_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace game
