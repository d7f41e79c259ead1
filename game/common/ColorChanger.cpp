/*
 * Counts a timer down by frame time, so the first change comes one full interval after Start.
 */
#include "game/common/ColorChanger.h"

#include "engine/core/random.h"
#include "engine/core/time.h"

namespace game {

void ColorChanger::Start() { timer = changeInterval; }

void ColorChanger::Update() {
  timer -= zn::Time::deltaTime;
  if (timer > 0) return;
  ChangeImageColor();
  timer = changeInterval;  // a long frame still makes one change only
}

void ColorChanger::ChangeImageColor() {
  float r = zn::Random::value();
  float g = zn::Random::value();
  float b = zn::Random::value();
  // The three numbers are drawn even without an image, so the random sequence advances alike.
  if (zn::Image* image = targetImage.get()) image->color = zn::Color{r, g, b, 1};
}

}  // namespace game
