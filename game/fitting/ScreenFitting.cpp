/*
 * Until the first FitNow, layout passes do nothing, so each subclass's own moment decides when
 * fitting begins.
 */
#include "game/fitting/ScreenFitting.h"

#include "engine/services/screen.h"

namespace game {

void ScreenFitting::OnLayout() {
  if (fitted_ && (width_ != zn::Screen::width() || height_ != zn::Screen::height())) FitNow();
}

void ScreenFitting::FitNow() {
  fitted_ = true;
  width_ = zn::Screen::width();
  height_ = zn::Screen::height();
  Fit();
}

}  // namespace game
