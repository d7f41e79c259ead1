/*
 * Derives the grid's measures from the live screen on each call, and does nothing without a grid.
 */
#include "game/fitting/GridBoyutlandir.h"

#include "engine/services/screen.h"

namespace game {

void GridBoyutlandir::AdjustGridLayout() {
  zn::GridLayoutGroup* g = grid.get();
  if (!g) return;
  float w = float(zn::Screen::width()), h = float(zn::Screen::height());
  int side = int(w * 0.1f);  // whole pixels, toward zero
  g->padding.left = side;
  g->padding.right = side;
  g->spacing = {w * 0.05f, w * 0.05f};
  // Three cells, two gaps and both paddings take 0.9 of the width.
  g->cellSize = {w * 0.2f, h * 0.2f};
}

}  // namespace game
