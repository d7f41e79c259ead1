#pragma once
// The builder's colour buttons: the part of the current step as drawn (the first button shows
// it) or in one of eight bright colours. They show while the step holds a part, and the button
// of the step's colour wears a ring. Every frame the palette also draws each chosen part in its
// step's colour, so a part just chosen, a surprise or an undo shows in its colour at once.
#include <array>
#include <string>

#include "engine/core/object.h"
#include "game/common/PartColours.h"

namespace zn {
class Image;
}

namespace game {

class BodySelectionManager;

class ColourPalette : public zn::Component {
 public:
  zn::Ref<BodySelectionManager> manager;
  std::array<zn::Ref<zn::GameObject>, PartColours::kCount> buttons;  // "ColourButton0" … "ColourButton8"
  zn::Ref<zn::Image> asDrawnPicture;  // on the first button: the current part's own picture

  // The colour of the current step's part (0 as drawn); nothing without a part.
  void Choose(int colour);
  void Update() override;

 private:
  void ShowButtons();
  void PaintParts();
  std::string picture_;  // the picture on the first button
};

}  // namespace game
