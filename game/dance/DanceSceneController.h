#pragma once
// The dance scene's links: back to the builder (a fresh character) and on to the garden.
#include "game/ads/InternetControlLocal.h"

namespace game {

class DanceSceneController : public InternetControlLocal {
 public:
  // Back to the builder for a new creature.
  void Back();
  // On to the garden with the same creature.
  void GardenDance();
};

}  // namespace game
