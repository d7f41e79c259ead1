// The fifteen characters and the one skeleton they share. Every layer is drawn in
// character space: world units, y up, origin at the hips, the joints at the
// fixed places below, so any head fits any body and any face fits any head.
#pragma once

#include <array>
#include <string>

#include "paint.h"

namespace assets::art {

enum class Layer { Kafa, Goz, Agiz, Kulak, SolKol, SagKol, Govde, Kalca, SolBacak, SagBacak };
constexpr int kLayerCount = 10;
constexpr int kCharacterCount = 15;
constexpr int kPixelsPerUnit = 100;
// Outline weight of every character part, in world units.
constexpr double kOutline = 0.085;

struct LayerRig {
  Layer layer;
  const char* name;
  Pt joint;        // where the layer's origin sits in character space
  int order;       // sorting order; higher draws in front
  bool face_part;  // dragged, scaled and mirrored by the player: centred on its joint
  Box canvas;      // generous drawing area in character space; the sprite is trimmed from it
};

const std::array<LayerRig, kLayerCount>& AllLayers();
const LayerRig& Rig(Layer layer);

struct Palette {
  Color main;    // fur, skin or shell
  Color light;   // belly, face patch, muzzle
  Color accent;  // inner ears, cheeks, spots
  Color extra;   // horns, beaks, gadgets
};

struct Creature {
  const char* name;
  Palette pal;
};

const Creature& GetCreature(int index);

// Draws one layer of one character in character space.
void DrawLayer(const Painter& p, int character, Layer layer);

// Per-part drawing, one switch over the characters in each file.
void DrawHead(const Painter& p, int character);
void DrawEyes(const Painter& p, int character);
void DrawMouth(const Painter& p, int character);
void DrawEars(const Painter& p, int character);
void DrawTorso(const Painter& p, int character);
void DrawHips(const Painter& p, int character);
void DrawLeftArm(const Painter& p, int character);
void DrawLeftLeg(const Painter& p, int character);

// Shapes every character's parts agree on.
namespace shape {
// A rounded head outline around (0, cy): a superellipse of exponent n, with
// optional fuller cheeks, a wider top (taper > 0) and a dip in the crown.
struct HeadForm {
  double rx = 2.2, top = 2.3, bottom = 2.32, n = 2.35, cheek = 0.03, taper = 0, dip = 0, cy = 4.9;
};
std::vector<Pt> HeadOutline(const HeadForm& form = {});
// The common torso outline, waist at y 0.3, shoulders near 2.3.
std::vector<Pt> TorsoHalf();
std::vector<Pt> HipsHalf();
}  // namespace shape

}  // namespace assets::art
