/*
 * Turns the face part of the current step in fixed steps and keeps the two turn buttons in line
 * with it. The angle is read back from the layer's own record each time, so presses and button
 * states share one source.
 */
#include "game/builder/PartTurner.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/widgets.h"
#include "game/builder/BodySelectionManager.h"
#include "game/builder/UzuvPozisyonOlcek.h"
#include "game/builder/WizardSteps.h"
#include "game/state/GameInfo.h"

namespace game {

// Null outside the face steps, which makes TurnBy do nothing and Update hide both buttons.
zn::GameObject* PartTurner::CurrentLayer() const {
  const int step = GameInfo::Selection_Body_Part;
  BodySelectionManager* w = manager.get();
  if (!w || !wizard::IsFaceStep(step)) return nullptr;
  return wizard::Layer(*w, GameInfo::Selected_Body_Parts[step], wizard::kTargetLayers[step]);
}

float PartTurner::CurrentTurn() const {
  zn::GameObject* layer = CurrentLayer();
  auto* record = layer ? layer->GetComponent<UzuvPozisyonOlcek>() : nullptr;
  return record ? record->DonmeAcisi : 0;
}

void PartTurner::TurnBy(int direction) {
  zn::GameObject* layer = CurrentLayer();
  if (!layer || direction == 0) return;
  // Whole steps from straight, so a turn never drifts between them.
  float steps = std::round(CurrentTurn() / turnStep) + (direction > 0 ? 1.f : -1.f);
  // From 30, a left press gives 2 + 1 = 3 steps, or 45; the next gives 60, clamped back to 45.
  float turn = std::clamp(steps * turnStep, -maxTurn, maxTurn);
  wizard::SetTurn(layer, GameInfo::Selection_Body_Part, turn);
}

void PartTurner::Update() {
  zn::GameObject* slider = ZoomSlider.get();
  const bool shown = slider && slider->activeSelf() && CurrentLayer();
  for (zn::GameObject* button : {TurnLeftButton.get(), TurnRightButton.get()})
    if (button) button->SetActive(shown);
  if (!shown) return;
  const float turn = CurrentTurn();
  wizard::SetInteractable(TurnLeftButton.get(), turn < maxTurn);
  wizard::SetInteractable(TurnRightButton.get(), turn > -maxTurn);
}

}  // namespace game
