#pragma once
// Sets a grid's padding, spacing and cell size from the screen size, when the layout asks.
#include "engine/core/object.h"
#include "engine/ui/layout_group.h"

namespace game {

class GridBoyutlandir : public zn::Component {
 public:
  zn::Ref<zn::GridLayoutGroup> grid;
  // Sizes the grid's cells, spacing and padding from the screen.
  void AdjustGridLayout();
};

}  // namespace game
