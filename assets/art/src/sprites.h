// Character sprites on disk: each layer trimmed to its pixels, with the pivot
// pixel at its joint, and the layers.json that places them.
#pragma once

#include <functional>
#include <string>

#include "canvas.h"
#include "creature.h"

namespace assets::art {

struct Sprite {
  Image image;
  double pivot_x = 0, pivot_y = 0;  // pixels from the top-left corner
};

// Renders one layer in character space at ppu pixels per unit and trims it.
Sprite RenderLayerSprite(int character, Layer layer, double ppu = kPixelsPerUnit);

// Writes Characters/<i>/<layer>.png for every layer and Characters/<i>/layers.json.
void WriteCharacter(int character);

// The box a drawing covers in character space, measured by recording it.
Box InkExtents(const std::function<void(const Painter&)>& draw, double line);

// Part-button picture for a step (0 head, 1 eyes, 2 mouth, 3 ears, 4 body).
void WriteThumbnail(int step, int character);
Image RenderThumbnail(int step, int character, int size);

}  // namespace assets::art
