#pragma once
// The two turn buttons of the eyes, mouth and ears: each press turns the current step's part by
// 15 degrees, to at most 45 either way. They show beside the scale slider whenever it shows, and
// a button that has reached its end is dimmed.
#include "engine/core/object.h"

namespace game {

class BodySelectionManager;

class PartTurner : public zn::Component {
 public:
  zn::Ref<BodySelectionManager> manager;
  zn::Ref<zn::GameObject> ZoomSlider;
  zn::Ref<zn::GameObject> TurnLeftButton;   // anticlockwise
  zn::Ref<zn::GameObject> TurnRightButton;  // clockwise
  float turnStep = 15;
  float maxTurn = 45;

  // direction 1 turns left (anticlockwise), -1 right.
  void TurnBy(int direction);
  void Update() override;

 private:
  float CurrentTurn() const;
  zn::GameObject* CurrentLayer() const;
};

}  // namespace game
