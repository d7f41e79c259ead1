/*
 * Holds the layer table and the character palettes, and turns a character number plus a layer into
 * drawing calls. DrawLayer picks the part function for the layer; the ear, eye and mouth functions
 * then fetch their colours by the same number through GetCreature. Right limbs have no drawing
 * function of their own and reuse the left ones under a flipped x axis. The shape functions only
 * return points in character space and draw nothing.
 */
#include "creature.h"

#include <algorithm>
#include <cmath>

namespace assets::art {

namespace {

// Canvas boxes are generous; each sprite is trimmed to its pixels afterwards.
const std::array<LayerRig, kLayerCount> kLayers = {{
    {Layer::Kafa, "kafa", {0, 2.5}, 10, false, {-3.2, 1.6, 3.2, 8.4}},
    {Layer::Goz, "goz", {0, 5.0}, 12, true, {-2.2, 3.6, 2.2, 6.4}},
    {Layer::Agiz, "agiz", {0, 3.7}, 13, true, {-1.8, 2.6, 1.8, 4.8}},
    {Layer::Kulak, "kulak", {0, 5.8}, 8, true, {-3.6, 2.2, 3.6, 9.8}},
    {Layer::SolKol, "sol-kol", {-1.1, 2.3}, 6, false, {-3.0, -0.6, -0.2, 3.2}},
    {Layer::SagKol, "sag-kol", {1.1, 2.3}, 6, false, {0.2, -0.6, 3.0, 3.2}},
    {Layer::Govde, "govde", {0, 0.3}, 5, false, {-3.2, -1.0, 3.2, 3.6}},
    {Layer::Kalca, "kalca", {0, 0.0}, 4, false, {-3.0, -1.4, 3.0, 1.4}},
    {Layer::SolBacak, "sol-bacak", {-0.6, -0.2}, 2, false, {-2.2, -2.8, 0.6, 0.8}},
    {Layer::SagBacak, "sag-bacak", {0.6, -0.2}, 2, false, {-0.6, -2.8, 2.2, 0.8}},
}};

// The position in this table is the character number, so its order must match the case numbers in
// DrawEars, DrawEyes and DrawMouth.
const std::array<Creature, kCharacterCount> kCreatures = {{
    {"blob", {Hex(0xA6E22E), Hex(0xD9F77A), Hex(0x6FB51F), Hex(0xFFFFFF)}},
    {"cat", {Hex(0xB58CF0), Hex(0xF4ECFF), Hex(0xFF9EC4), Hex(0x8A62D4)}},
    {"robot", {Hex(0xA9BCD0), Hex(0x2C3A58), Hex(0x45F0FF), Hex(0xFF9B3D)}},
    {"alien", {Hex(0x3FD9C2), Hex(0xDCE4EE), Hex(0x8A5CE0), Hex(0xD8FF4D)}},
    {"bunny", {Hex(0xFFE6CC), Hex(0xFFFAF4), Hex(0xFF9EBB), Hex(0xFFFFFF)}},
    {"dragon", {Hex(0xF0503F), Hex(0xFFD35C), Hex(0xC23027), Hex(0xFFEBB8)}},
    {"bear", {Hex(0xC9874A), Hex(0xF2D2A2), Hex(0x8E5428), Hex(0x4A2C22)}},
    {"fox", {Hex(0xFF8A2B), Hex(0xFFF7EE), Hex(0x4A2C2A), Hex(0xFFC040)}},
    {"octopus", {Hex(0xF25CAF), Hex(0xFFC6E6), Hex(0xC23C8A), Hex(0x7FD8FF)}},
    {"penguin", {Hex(0x3C4566), Hex(0xFBFDFF), Hex(0xFFA62B), Hex(0xFFD43B)}},
    {"ghost", {Hex(0xE6F3FF), Hex(0xFFFFFF), Hex(0xB9C2F2), Hex(0xFFA9C9)}},
    {"frog", {Hex(0x4CC35A), Hex(0xEAF59C), Hex(0xFF7A7A), Hex(0xFFCC33)}},
    {"owl", {Hex(0x6070E0), Hex(0xF5E6C8), Hex(0xFFB23F), Hex(0x9AA6FF)}},
    {"dinosaur", {Hex(0x55B5F2), Hex(0xFFE7A8), Hex(0xFF9F40), Hex(0x2F7FC4)}},
    {"unicorn", {Hex(0xFFFFFF), Hex(0xEDE4FF), Hex(0xFF9ED2), Hex(0xFFD45E)}},
}};

}  // namespace

const std::array<LayerRig, kLayerCount>& AllLayers() { return kLayers; }

// Indexes by the enum value with no bounds check, so the rows of kLayers must stay in the order of
// the Layer enum.
const LayerRig& Rig(Layer layer) { return kLayers[static_cast<int>(layer)]; }

// at() throws std::out_of_range for an index outside 0 to 14.
const Creature& GetCreature(int index) { return kCreatures.at(index); }

void DrawLayer(const Painter& p, int character, Layer layer) {
  switch (layer) {
    case Layer::Kafa: DrawHead(p, character); break;
    case Layer::Goz: DrawEyes(p, character); break;
    case Layer::Agiz: DrawMouth(p, character); break;
    case Layer::Kulak: DrawEars(p, character); break;
    case Layer::Govde: DrawTorso(p, character); break;
    case Layer::Kalca: DrawHips(p, character); break;
    case Layer::SolKol: DrawLeftArm(p, character); break;
    case Layer::SolBacak: DrawLeftLeg(p, character); break;
    case Layer::SagKol:
    case Layer::SagBacak: {
      // The right limbs are the left ones seen in a mirror; the light stays up-left
      // because the painter asks the device where the light is.
      Saved s(p.cr());
      cairo_scale(p.cr(), -1, 1);
      if (layer == Layer::SagKol) DrawLeftArm(p, character);
      else DrawLeftLeg(p, character);
      break;
    }
  }
}

namespace shape {

std::vector<Pt> HeadOutline(const HeadForm& f) {
  std::vector<Pt> pts;
  const int n = 160;
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n;
    double c = std::cos(t), s = std::sin(t);
    // A negative cosine raised to a fractional power is NaN, so the power takes the absolute value
    // and copysign restores the side. With n = 2 this is a plain ellipse; a larger n squares it
    // off.
    double x = f.rx * std::copysign(std::pow(std::abs(c), 2 / f.n), c);
    double y = (s > 0 ? f.top : f.bottom) * std::copysign(std::pow(std::abs(s), 2 / f.n), s);
    double low = std::max(0.0, -s);
    // The cheek term is 0 at centre height and at the chin, and peaks at s = -0.5, where 4 * 0.5 *
    // 0.5 = 1 lets the default cheek widen x by 3%.
    x *= 1 + f.cheek * 4 * low * (1 - low) + f.taper * s;
    // A bell curve around x = 0 lowers the crown by the full dip in the middle and fades out to
    // the sides.
    if (s > 0) y -= f.dip * std::exp(-(x / 0.55) * (x / 0.55)) * s;
    pts.push_back({x, f.cy + y});
  }
  return pts;
}

std::vector<Pt> TorsoHalf() {
  // Runs down the right side from top centre to bottom centre; both ends lie on x = 0 so a
  // mirrored copy can join it.
  return {{0, 2.8}, {0.78, 2.7}, {1.17, 2.3}, {1.26, 1.55}, {1.17, 0.75}, {0.98, 0.08}, {0.55, -0.16}, {0, -0.2}};
}

std::vector<Pt> HipsHalf() {
  return {{0, 0.45}, {0.88, 0.42}, {1.08, 0.08}, {1.0, -0.35}, {0.62, -0.6}, {0.2, -0.52}, {0, -0.42}};
}

}  // namespace shape

}  // namespace assets::art
