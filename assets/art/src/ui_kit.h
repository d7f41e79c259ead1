// Pieces of the UI kit that other pictures reuse.
#pragma once

#include "paint.h"

namespace assets::art {

// The game's desktop icon: a mixed character's face on a bright tile.
void DrawAppIcon(const Painter& p, double size);

}  // namespace assets::art
