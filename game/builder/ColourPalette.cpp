/*
 * Stores a colour for the current step, then repaints the chosen parts and refreshes the buttons
 * from the shared selection. Choose does both at once, and Update repeats them each frame, so
 * changes made elsewhere are picked up too.
 */
#include "game/builder/ColourPalette.h"

#include "engine/resources/resources.h"
#include "engine/ui/graphic.h"
#include "game/builder/BodySelectionManager.h"
#include "game/builder/WizardSteps.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

// The range test comes first, protecting the array read from a step outside 0 to 4.
bool StepHoldsPart(int step) { return step >= 0 && step < 5 && GameInfo::Selected_Body_Parts[step] != -1; }

}  // namespace

void ColourPalette::Choose(int colour) {
  const int step = GameInfo::Selection_Body_Part;
  if (!StepHoldsPart(step) || !PartColours::Valid(colour)) return;
  GameInfo::Selected_Colours[step] = colour;
  PaintParts();
  ShowButtons();
}

void ColourPalette::Update() {
  PaintParts();
  ShowButtons();
}

void ColourPalette::PaintParts() {
  BodySelectionManager* w = manager.get();
  if (!w) return;
  for (int t = 0; t < 5; ++t) {
    const int index = GameInfo::Selected_Body_Parts[t];
    if (index == -1) continue;
    const int colour = GameInfo::Selected_Colours[t];
    // The body spans several layers, all given one colour; each other step has a single layer.
    if (t == 4) {
      for (const std::string& name : wizard::kTargetLayersBeden) PartColours::Apply(wizard::Layer(*w, index, name), colour);
    } else {
      PartColours::Apply(wizard::Layer(*w, index, wizard::kTargetLayers[t]), colour);
    }
  }
}

void ColourPalette::ShowButtons() {
  const int step = GameInfo::Selection_Body_Part;
  const bool shown = StepHoldsPart(step);
  for (int k = 0; k < PartColours::kCount; ++k) {
    zn::GameObject* button = buttons[size_t(k)].get();
    if (!button) continue;
    button->SetActive(shown);
    // The ring test checks shown first, so an invalid step never indexes the colours.
    if (zn::Transform* ring = button->transform().Find("Ring"))
      ring->gameObject()->SetActive(shown && GameInfo::Selected_Colours[step] == k);
  }
  if (!shown) return;
  std::string picture = "Thumbs/" + std::to_string(step) + "/" + std::to_string(GameInfo::Selected_Body_Parts[step]);
  if (picture == picture_) return;
  // Step 1 with part 7 gives "Thumbs/1/7". Remembering it before the lookup means even a missing
  // picture is sought once, not every frame.
  picture_ = picture;
  if (zn::Image* image = asDrawnPicture.get())
    image->sprite = zn::Resources::FileFor(picture, ".png").empty() ? nullptr : zn::Resources::LoadSprite(picture);
}

}  // namespace game
