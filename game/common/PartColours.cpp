/*
 * Turns a colour index into the colour a part is drawn in or its button shows, and sets it on a
 * layer's sprite. Both lookups return early for 0 and for indexes outside the table, so the
 * table's first entry only keeps the others at their own index.
 */
#include "game/common/PartColours.h"

#include "engine/render/recolor.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {

// Red, orange, yellow, green, turquoise, blue, purple, pink: far apart in hue, all bright.
constexpr std::array<zn::Color, PartColours::kCount> kColours{{
    {0, 0, 0, 0},
    {0.96f, 0.26f, 0.26f, 1},
    {1.00f, 0.58f, 0.12f, 1},
    {1.00f, 0.86f, 0.18f, 1},
    {0.30f, 0.82f, 0.30f, 1},
    {0.14f, 0.78f, 0.80f, 1},
    {0.24f, 0.46f, 0.98f, 1},
    {0.60f, 0.36f, 0.92f, 1},
    {1.00f, 0.42f, 0.72f, 1},
}};

}  // namespace

zn::Color PartColours::Get(int index) {
  if (!Valid(index) || index == kAsDrawn) return zn::Recolor::kAsDrawn;
  return kColours[size_t(index)];
}

zn::Color PartColours::Swatch(int index) {
  if (!Valid(index) || index == kAsDrawn) return {0.96f, 0.96f, 0.98f, 1};
  return kColours[size_t(index)];
}

// An index such as 9 puts the sprite back to as drawn; it does not keep the former colour.
void PartColours::Apply(zn::GameObject* layer, int index) {
  if (!layer) return;
  if (auto* sprite = layer->GetComponentInChildren<zn::SpriteRenderer>(true)) sprite->recolor = Get(index);
}

}  // namespace game
