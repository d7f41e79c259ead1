#pragma once
// The dance scene's links: back to the builder (a fresh character) and on to the garden.
#include "game/ads/InternetControlLocal.h"

namespace game {

class DanceSceneController : public InternetControlLocal {
 public:
  void Back();
  void GardenDance();
};

}  // namespace game
