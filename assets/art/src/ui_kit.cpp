// The UI kit: nine-slice buttons and panels (with their border JSON), round icon
// buttons, step icons, badges, the logo, the loading bar and the intro pieces.
// Pictures are drawn at the size they are shown on the 1080 x 1920 canvas.
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "canvas.h"
#include "jobs.h"
#include "scenery.h"
#include "ui_kit.h"

namespace assets::art {

namespace {

constexpr double kUiLine = 7;  // outline width of UI pictures, in pixels

// Writes, for example, {"border":[56,50,56,62]}: left, top, right, bottom. A stream that failed to
// open stays failed, so the one test after the write also catches a missing folder.
void WriteBorder(const std::string& name, int left, int top, int right, int bottom) {
  auto path = OutputPath("UI/" + name + ".json");
  std::ofstream out(path);
  out << nlohmann::json{{"border", {left, top, right, bottom}}}.dump() << "\n";
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

template <class Draw>
void WritePicture(const std::string& file, int w, int h, Draw&& draw) {
  Image image(w, h);
  {
    // The inner block ends the painter and its context before the image is saved, so drawing is
    // over by the time the pixels are read.
    Context cr(image);
    Painter p(cr, kUiLine);
    draw(p);
  }
  SaveResource(image, file);
}

// --- buttons and panels --------------------------------------------------------

// A chunky rounded button: a darker lip under a glossy face.
void DrawButton(const Painter& p, Box b, double radius, Color face) {
  // Face and lip have the same height, 12 pixels apart. For a box from y = 4 to 136 the face
  // covers 4 to 124 and the lip 16 to 136, so just the lip's lowest 12 pixels show.
  const double lip = 12;
  Box face_box{b.x0, b.y0, b.x1, b.y1 - lip};
  p.Fill(p.RoundRect({b.x0, b.y0 + lip, b.x1, b.y1}, radius), Darker(face, 0.35));
  Path top = p.RoundRect(face_box, radius);
  scenery::FillGradient(p, top, Lighter(face, 0.10), face);
  {
    // The gloss keeps to the top edge, clear of a caption in the middle.
    ClipScope clip(p, top);
    // With that same box the gloss runs from y = 12 to 36, a fifth of the face's height.
    p.Fill(p.RoundRect({b.x0 + 14, b.y0 + 8, b.x1 - 14, b.y0 + 8 + (face_box.Height()) * 0.2}, radius * 0.5), WithAlpha(kWhite, 0.3));
  }
  // The line follows the whole box, so none runs between face and lip. Half of it, 3.5 pixels,
  // falls outside b, and callers must leave that much room in the picture.
  p.Stroke(p.RoundRect({b.x0, b.y0, b.x1, b.y1}, radius), kInk, kUiLine);
}

// The body stops 10 pixels above b.y1, and the shadow, drawn first, fills that strip. The inner
// face is 16 pixels in from the body on every side. radius has to be more than 12, as the inner
// corners use radius - 12.
void DrawPanel(const Painter& p, Box b, double radius, Color face, Color rim) {
  p.Fill(p.RoundRect({b.x0 + 4, b.y0 + 14, b.x1 - 4, b.y1}, radius), WithAlpha(kInk, 0.25));
  Path body = p.RoundRect({b.x0, b.y0, b.x1, b.y1 - 10}, radius);
  p.Fill(body, rim);
  Path inner = p.RoundRect({b.x0 + 16, b.y0 + 16, b.x1 - 16, b.y1 - 26}, radius - 12);
  scenery::FillGradient(p, inner, Lighter(face, 0.3), face);
  p.Stroke(body, kInk, kUiLine);
}

// --- glyphs ----------------------------------------------------------------------

enum class Ink { Glyph, Hole, Accent };
// One shape of a glyph and the role it plays; PaintGlyph turns the role into a colour. The order
// in the vector is the paint order. A Hole cuts nothing out: it is painted over the parts before
// it, so it has to come after them.
struct GlyphPart {
  Path path;
  Ink ink;
};
using Glyph = std::vector<GlyphPart>;

// w is the full width, while Capsule takes a radius for each end. The round ends add w / 2 beyond
// a and b.
Path Bar(const Painter& p, Pt a, Pt b, double w) { return p.Capsule(a, b, w / 2, w / 2); }

// Bends a tube along nine points of a circle. Angles are in radians and, as y grows downwards,
// growing angles run clockwise on screen: from pi to 2 pi passes over the top.
Path Arc(const Painter& p, Pt c, double r, double from, double to, double w) {
  std::vector<Pt> spine;
  for (int i = 0; i <= 8; ++i) {
    double t = from + (to - from) * i / 8;
    spine.push_back(c + Pt{std::cos(t), std::sin(t)} * r);
  }
  return p.Tube(spine, w / 2, w / 2);
}

// Eight bars start at the centre and the disc covers their inner ends, so only the teeth stand
// out, from radius 30 to 50. That fills the 100-unit glyph box exactly.
Glyph GearGlyph(const Painter& p) {
  Glyph g;
  for (int i = 0; i < 8; ++i) {
    double a = M_PI * i / 4;
    g.push_back({Bar(p, Rotate({0, 0}, a), Rotate({0, -40}, a), 20), Ink::Glyph});
  }
  g.push_back({p.Circle({0, 0}, 30), Ink::Glyph});
  g.push_back({p.Circle({0, 0}, 12), Ink::Hole});
  return g;
}

// The right-hand note is the left one raised by 10, the same rise as the beam, so both stems are
// 50 long.
Glyph NoteGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.Polygon({{-14, -34}, {30, -44}, {30, -28}, {-14, -18}}), Ink::Glyph});
  g.push_back({Bar(p, {-11, -30}, {-11, 20}, 9), Ink::Glyph});
  g.push_back({Bar(p, {27, -40}, {27, 10}, 9), Ink::Glyph});
  g.push_back({p.Ellipse({-22, 22}, 15, 11, -0.4), Ink::Glyph});
  g.push_back({p.Ellipse({16, 12}, 15, 11, -0.4), Ink::Glyph});
  return g;
}

Glyph SpeakerGlyph(const Painter& p, bool waves) {
  Glyph g;
  g.push_back({p.RoundedPolygon({{-36, -14}, {-18, -14}, {6, -34}, {6, 34}, {-18, 14}, {-36, 14}}, 5), Ink::Glyph});
  // Each wave spans 0.8 radians, about 46 degrees, above and below the cone's axis. The muted icon
  // leaves the waves out and gets a slash instead.
  if (waves) {
    g.push_back({Arc(p, {4, 0}, 20, -0.8, 0.8, 8), Ink::Glyph});
    g.push_back({Arc(p, {4, 0}, 34, -0.8, 0.8, 8), Ink::Glyph});
  }
  return g;
}

// Appends to the caller's glyph, so call it once the glyph is complete: the slash must be the last
// part to lie on top.
void AddSlash(const Painter& p, Glyph& g) { g.push_back({Bar(p, {-34, -34}, {34, 34}, 12), Ink::Accent}); }

Glyph ShareGlyph(const Painter& p) {
  Glyph g;
  g.push_back({Bar(p, {-20, 0}, {20, -24}, 8), Ink::Glyph});
  g.push_back({Bar(p, {-20, 0}, {20, 24}, 8), Ink::Glyph});
  for (Pt c : {Pt{-22, 0}, Pt{22, -26}, Pt{22, 26}}) g.push_back({p.Circle(c, 13), Ink::Glyph});
  return g;
}

Glyph CameraGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.RoundedPolygon({{-14, -30}, {14, -30}, {20, -20}, {-20, -20}}, 4), Ink::Glyph});
  g.push_back({p.RoundRect({-38, -22, 38, 30}, 10), Ink::Glyph});
  // Hole, then Glyph, then Hole: the lens is a ring of the hole colour 8 units wide with a solid
  // middle. Another order would bury the smaller circles.
  g.push_back({p.Circle({0, 4}, 17), Ink::Hole});
  g.push_back({p.Circle({0, 4}, 9), Ink::Glyph});
  g.push_back({p.Circle({26, -12}, 4), Ink::Hole});
  return g;
}

// dir = 1 puts the tip at x = -34, pointing left; dir = -1 mirrors every x, so it points right.
Glyph ArrowGlyph(const Painter& p, double dir) {
  Glyph g;
  g.push_back({p.RoundedPolygon({{dir * -34, 0}, {dir * 0, -30}, {dir * 0, -13}, {dir * 32, -13}, {dir * 32, 13}, {dir * 0, 13}, {dir * 0, 30}}, 5),
               Ink::Glyph});
  return g;
}

Glyph CheckGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.Tube({{-28, 2}, {-8, 22}, {30, -22}}, 9, 9), Ink::Glyph});
  return g;
}

Glyph HomeGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.RoundedPolygon({{0, -36}, {38, -2}, {26, -2}, {26, 32}, {-26, 32}, {-26, -2}, {-38, -2}}, 4), Ink::Glyph});
  g.push_back({p.RoundRect({-9, 8, 9, 32}, 5), Ink::Hole});
  return g;
}

Glyph DanceGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.Circle({-4, -28}, 10), Ink::Glyph});
  g.push_back({Bar(p, {-4, -14}, {0, 10}, 12), Ink::Glyph});
  g.push_back({Bar(p, {-4, -10}, {-26, -30}, 8), Ink::Glyph});
  g.push_back({Bar(p, {-2, -10}, {20, -22}, 8), Ink::Glyph});
  g.push_back({Bar(p, {0, 8}, {-16, 34}, 9), Ink::Glyph});
  g.push_back({Bar(p, {0, 8}, {18, 28}, 9), Ink::Glyph});
  g.push_back({p.Ellipse({30, 0}, 7, 5, -0.4), Ink::Glyph});
  g.push_back({Bar(p, {35, -2}, {35, -24}, 4), Ink::Glyph});
  return g;
}

Glyph PictureGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.RoundRect({-38, -30, 38, 30}, 8), Ink::Glyph});
  g.push_back({p.RoundRect({-28, -20, 28, 20}, 4), Ink::Hole});
  g.push_back({p.RoundedPolygon({{-26, 18}, {-8, -6}, {4, 8}, {12, 0}, {26, 18}}, 3), Ink::Glyph});
  g.push_back({p.Circle({14, -10}, 6), Ink::Glyph});
  return g;
}

Glyph FlowerGlyph(const Painter& p) {
  Glyph g;
  // The stem comes first so that the petals cover its upper end. The flower's centre is at y =
  // -10, which leaves room for the stem below.
  g.push_back({Bar(p, {0, 0}, {0, 38}, 7), Ink::Glyph});
  g.push_back({p.Ellipse({12, 26}, 12, 6, -0.5), Ink::Glyph});
  for (int i = 0; i < 5; ++i) {
    double a = 2 * M_PI * i / 5 - M_PI / 2;
    g.push_back({p.Circle(Pt{std::cos(a), std::sin(a)} * 17 + Pt{0, -10}, 12), Ink::Glyph});
  }
  g.push_back({p.Circle({0, -10}, 8), Ink::Hole});
  return g;
}

Glyph StarGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.RoundedPolygon({{0, -38}, {11, -13}, {38, -11}, {17, 7}, {24, 34}, {0, 20}, {-24, 34}, {-17, 7}, {-38, -11}, {-11, -13}}, 4),
               Ink::Glyph});
  return g;
}

Glyph CloseGlyph(const Painter& p) {
  Glyph g;
  g.push_back({Bar(p, {-24, -24}, {24, 24}, 15), Ink::Glyph});
  g.push_back({Bar(p, {24, -24}, {-24, 24}, 15), Ink::Glyph});
  return g;
}

Glyph VideoGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.RoundRect({-38, -24, 16, 24}, 10), Ink::Glyph});
  g.push_back({p.RoundedPolygon({{12, -4}, {38, -20}, {38, 20}, {12, 4}}, 4), Ink::Glyph});
  g.push_back({p.RoundedPolygon({{-20, -12}, {2, 0}, {-20, 12}}, 3), Ink::Hole});
  return g;
}

// The play sign every child knows from videos: a fat rounded triangle, a little right of centre.
// A cloud with a red cross on it: no network.
Glyph NoNetworkGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.RoundRect({-42, -6, 42, 26}, 16), Ink::Glyph});
  g.push_back({p.Circle({-16, -6}, 18), Ink::Glyph});
  g.push_back({p.Circle({12, -12}, 23), Ink::Glyph});
  g.push_back({Bar(p, {-11, -5}, {11, 17}, 9), Ink::Accent});
  g.push_back({Bar(p, {11, -5}, {-11, 17}, 9), Ink::Accent});
  return g;
}

Glyph PlayGlyph(const Painter& p) {
  Glyph g;
  // The corners' average x is about -2.7, close to the centre, though the box around them has its
  // middle at x = 7. Centring that box instead would make the sign look pushed to the left.
  g.push_back({p.RoundedPolygon({{-22, -32}, {36, 0}, {-22, 32}}, 9), Ink::Glyph});
  return g;
}

Glyph PlusGlyph(const Painter& p) {
  Glyph g;
  g.push_back({Bar(p, {0, -26}, {0, 26}, 16), Ink::Glyph});
  g.push_back({Bar(p, {-26, 0}, {26, 0}, 16), Ink::Glyph});
  return g;
}

// A die, a little tilted, showing five.
Glyph DiceGlyph(const Painter& p) {
  Glyph g;
  std::vector<Pt> corners;
  // The corners and the pips below are turned by the same -0.2 radians about the origin; change
  // both together, or the pips drift off the face.
  for (Pt c : {Pt{-30, -30}, Pt{30, -30}, Pt{30, 30}, Pt{-30, 30}}) corners.push_back(Rotate(c, -0.2));
  g.push_back({p.RoundedPolygon(corners, 12), Ink::Glyph});
  for (Pt c : {Pt{-15, -15}, Pt{15, -15}, Pt{0, 0}, Pt{-15, 15}, Pt{15, 15}}) g.push_back({p.Circle(Rotate(c, -0.2), 7), Ink::Hole});
  return g;
}

// An arrow along most of a circle with its head at the end: mirror 1 turns clockwise, -1 the
// other way.
Glyph TurnGlyph(const Painter& p, double mirror) {
  Glyph g;
  const Pt c{0, 4};
  // The arc covers 245 degrees, from 160 to 405, and so ends at the lower right when mirror is 1.
  const double r = 25, from = 160 * M_PI / 180, to = 405 * M_PI / 180;
  // Only x is mirrored, so one set of angles serves both directions of turning.
  auto at = [&](double t) { return Pt{c.x + mirror * std::cos(t) * r, c.y + std::sin(t) * r}; };
  std::vector<Pt> spine;
  for (int i = 0; i <= 10; ++i) spine.push_back(at(from + (to - from) * i / 10));
  g.push_back({p.Tube(spine, 6.5, 6.5), Ink::Glyph});
  // along is the direction of travel at the end of the arc and out points away from the centre,
  // both of length 1. The head reaches 22 units ahead, 4 back and 17 to each side, so it covers
  // the tube's round end.
  Pt tip = at(to), along{-mirror * std::sin(to), std::cos(to)}, out{mirror * std::cos(to), std::sin(to)};
  g.push_back({p.RoundedPolygon({tip + along * 22, tip + out * 17 - along * 4, tip - out * 17 - along * 4}, 3), Ink::Glyph});
  return g;
}

// The usual undo sign: a hook whose arrow points back to the left.
Glyph UndoGlyph(const Painter& p) {
  Glyph g;
  // The tube starts at x = -18, inside the arrowhead, whose back edge is at x = -14, so the two
  // join without a gap.
  g.push_back({p.Tube({{-18, -12}, {14, -12}, {30, 2}, {26, 20}, {6, 28}}, 6.5, 6.5), Ink::Glyph});
  g.push_back({p.RoundedPolygon({{-38, -12}, {-14, -32}, {-14, 8}}, 3), Ink::Glyph});
  return g;
}

// A bin: start again with nothing.
Glyph BinGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.RoundRect({-30, -28, 30, -18}, 4), Ink::Glyph});
  g.push_back({p.RoundRect({-10, -36, 10, -26}, 4), Ink::Glyph});
  g.push_back({p.RoundedPolygon({{-25, -14}, {25, -14}, {19, 34}, {-19, 34}}, 6), Ink::Glyph});
  // The ribs lean in with the bin's tapering sides: the outer ones go from 10 units off centre at
  // the top to 8.5 at the bottom.
  for (double x : {-10.0, 0.0, 10.0}) g.push_back({Bar(p, {x, -4}, {x * 0.85, 24}, 5), Ink::Hole});
  return g;
}

// Step pictograms: what each builder step is about.
Glyph HeadGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.Circle({-24, -22}, 11), Ink::Glyph});
  g.push_back({p.Circle({24, -22}, 11), Ink::Glyph});
  g.push_back({p.Ellipse({0, 4}, 34, 31), Ink::Glyph});
  return g;
}

Glyph EyesGlyph(const Painter& p) {
  Glyph g;
  for (double s : {-1.0, 1.0}) {
    g.push_back({p.Ellipse({s * 18, 0}, 16, 21), Ink::Glyph});
    // The -2 isn't multiplied by s, so both pupils shift the same way and the eyes look in one
    // direction rather than crossing.
    g.push_back({p.Circle({s * 18 - 2, 3}, 8), Ink::Hole});
  }
  return g;
}

Glyph MouthGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.Smooth({{-38, -14}, {0, -6}, {38, -14}, {0, 30}}), Ink::Glyph});
  g.push_back({p.Ellipse({0, 15}, 14, 7), Ink::Hole});
  return g;
}

Glyph EarsGlyph(const Painter& p) {
  Glyph g;
  for (double s : {-1.0, 1.0}) {
    // The tilt carries the sign of s, so the ears lean opposite ways, and the inner ellipse uses
    // the same angle to stay lined up.
    g.push_back({p.Ellipse({s * 18, -6}, 13, 34, s * 0.25), Ink::Glyph});
    g.push_back({p.Ellipse({s * 18, -4}, 5, 22, s * 0.25), Ink::Hole});
  }
  return g;
}

Glyph BodyGlyph(const Painter& p) {
  Glyph g;
  // Limbs first: the torso and head are added later and hide the ends where arms and legs join.
  g.push_back({Bar(p, {-10, 12}, {-13, 36}, 11), Ink::Glyph});
  g.push_back({Bar(p, {10, 12}, {13, 36}, 11), Ink::Glyph});
  g.push_back({Bar(p, {-14, -16}, {-30, 10}, 10), Ink::Glyph});
  g.push_back({Bar(p, {14, -16}, {30, 10}, 10), Ink::Glyph});
  g.push_back({p.RoundRect({-18, -22, 18, 18}, 12), Ink::Glyph});
  g.push_back({p.Circle({0, -32}, 12), Ink::Glyph});
  return g;
}

// The heart that keeps a creature, the film that records the dance and the gallery's framed
// picture.
Glyph HeartGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.Smooth({{0, -16}, {16, -32}, {36, -24}, {36, -4}, {22, 16}, {0, 34}, {-22, 16}, {-36, -4}, {-36, -24}, {-16, -32}}),
               Ink::Glyph});
  g.push_back({p.Ellipse({-18, -16}, 8, 5, -0.6), Ink::Hole});
  return g;
}

Glyph FilmGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.RoundRect({-38, -30, 38, 30}, 8), Ink::Glyph});
  for (int i = 0; i < 4; ++i) {
    // Four holes at x = -27, -9, 9 and 27, even about the centre; a change to the spacing needs a
    // new start value to keep that.
    double x = -27 + i * 18;
    g.push_back({p.RoundRect({x - 4, -25, x + 4, -18}, 2), Ink::Hole});
    g.push_back({p.RoundRect({x - 4, 18, x + 4, 25}, 2), Ink::Hole});
  }
  g.push_back({p.RoundedPolygon({{-9, -11}, {13, 0}, {-9, 11}}, 3), Ink::Hole});
  return g;
}

Glyph GalleryGlyph(const Painter& p) {
  Glyph g;
  g.push_back({p.RoundRect({-30, -38, 38, 22}, 7), Ink::Glyph});
  g.push_back({p.RoundRect({-38, -24, 28, 36}, 7), Ink::Glyph});
  g.push_back({p.RoundRect({-30, -16, 20, 28}, 4), Ink::Hole});
  // The heart is an Accent, so it takes the accent colour and stands out from the hole it lies on.
  g.push_back({p.Smooth({{-5, 0}, {3, -8}, {12, -4}, {10, 6}, {-5, 20}, {-20, 6}, {-22, -4}, {-13, -8}}), Ink::Accent});
  return g;
}

// Paints a glyph centred at c, scaled so its 100-unit box spans `size` pixels.
void PaintGlyph(const Painter& base, const std::function<Glyph(const Painter&)>& make, Pt c, double size, Color glyph, Color hole,
                Color accent = Hex(0xFF4D4D)) {
  Saved s(base.cr());
  cairo_translate(base.cr(), c.x, c.y);
  cairo_scale(base.cr(), size / 100, size / 100);
  // The scale above would thin or thicken the lines too, so the width is divided by it first. At
  // size 80 it becomes 8.75 units, which the 0.8 scale brings back to 7 pixels.
  Painter p(base.cr(), kUiLine * 100 / size);
  Glyph g = make(p);
  // All outlines go down before any fill. The fills then cover the lines between touching parts
  // and the inner half of each stroke, which leaves one line around the whole shape. That is why
  // the stroke is twice as wide as the line that shows.
  for (auto& part : g) {
    if (part.ink != Ink::Hole) p.Stroke(part.path, kInk, p.line() * 2);
  }
  for (auto& part : g) {
    Color c2 = part.ink == Ink::Glyph ? glyph : part.ink == Ink::Hole ? hole : accent;
    // A hole lies on parts that are already filled, so its outline can't go in the first pass,
    // where those fills would hide it. Its own fill covers the inner half, leaving 0.6 of a line.
    if (part.ink == Ink::Hole) p.Stroke(part.path, kInk, p.line() * 1.2);
    p.Fill(part.path, c2);
  }
}

// A disc standing on a darker lip, outlined as one shape.
Path LippedDisc(const Painter& p, Pt c, double r, double lip, Color top, Color bottom, Color lip_color) {
  // Both strokes come before both fills, otherwise the outline of one circle would run across the
  // other. The fills leave 7 of the 14 pixels showing. The disc's path is returned so that a
  // caller can clip a gloss to it.
  p.Stroke(p.Circle(c + Pt{0, lip}, r), kInk, kUiLine * 2);
  p.Stroke(p.Circle(c, r), kInk, kUiLine * 2);
  p.Fill(p.Circle(c + Pt{0, lip}, r), lip_color);
  Path disc = p.Circle(c, r);
  scenery::FillGradient(p, disc, top, bottom);
  return disc;
}

// A round button with a glyph: the icons of the settings, dance and other screens.
void RoundButton(const Painter& p, double size, Color face, const std::function<Glyph(const Painter&)>& glyph) {
  const double lip = size * 0.05;
  Pt c{size / 2, size / 2 - lip / 2};
  // Makes room for the outline, the lip and one spare pixel. For size 160 the lip is 8, the centre
  // (80, 76) and r = 68, so the outline runs from y = 1 to 159.
  double r = size / 2 - kUiLine - lip / 2 - 1;
  Path disc = LippedDisc(p, c, r, lip, Lighter(face, 0.3), face, Darker(face, 0.35));
  {
    ClipScope clip(p, disc);
    p.Fill(p.Ellipse(c + Pt{0, -r * 0.55}, r * 0.7, r * 0.35), WithAlpha(kWhite, 0.25));
  }
  // Holes get the face colour, so they look like openings onto the button. The glyph goes on after
  // the gloss, which therefore doesn't tint it.
  PaintGlyph(p, glyph, c, size * 0.56, kWhite, face);
}

// With star set to false the middle stays empty, which lets a caller write an amount there.
void Coin(const Painter& p, Pt c, double r, bool star = true) {
  LippedDisc(p, c, r, r * 0.12, Hex(0xFFE680), Hex(0xFFB81F), Hex(0xC98A12));
  p.Stroke(p.Circle(c, r * 0.72), Hex(0xE09A14), r * 0.09);
  if (star) p.Fill(p.Star(c, r * 0.42, r * 0.18, 5), Hex(0xFFF3B0));
  p.Fill(p.Ellipse(c + Pt{-r * 0.35, -r * 0.45}, r * 0.28, r * 0.12, -0.6), WithAlpha(kWhite, 0.7));
}

// s is roughly the padlock's height: the shackle's top is at -0.47 s and the body's foot at 0.5 s,
// without the outlines. The body is drawn after the shackle and hides its open ends.
void Padlock(const Painter& p, Pt c, double s) {
  Path shackle = Arc(p, c + Pt{0, -s * 0.1}, s * 0.3, M_PI, 2 * M_PI, s * 0.14);
  p.Stroke(shackle, kInk, kUiLine * 2);
  p.Fill(shackle, Hex(0xB0BEC5));
  Path body = p.RoundRect({c.x - s * 0.45, c.y - s * 0.1, c.x + s * 0.45, c.y + s * 0.5}, s * 0.12);
  p.Fill(body, Hex(0xFFC93C));
  p.Stroke(body, kInk, kUiLine);
  p.Fill(p.Circle(c + Pt{0, s * 0.18}, s * 0.08), kInk);
}

TextStyle LabelStyle(double size, Color fill = kWhite) {
  TextStyle t;
  t.size = size;
  t.fill = fill;
  t.outline = kInk;
  // The outline grows with the letters: size 50 gets 4.5 pixels.
  t.outline_width = size * 0.09;
  return t;
}

void Logo(const Painter& p, double w, double h) {
  const std::string word = "Zandrimo";
  const Color colors[] = {Hex(0xFF5A8A), Hex(0xFFA94D), Hex(0xFFD43B), Hex(0x69DB7C), Hex(0x4DABF7), Hex(0x9775FA), Hex(0xFF6B6B), Hex(0x3BC9DB)};
  cairo_t* cr = p.cr();
  const double size = h * 0.62;
  double total = 0;
  std::vector<double> widths;
  // Measures each letter alone at full size, less 2% to close the gaps. The word is taken apart
  // char by char, here and in the drawing loop, so it has to stay plain ASCII: a longer UTF-8
  // character would be split.
  for (char ch : word) {
    widths.push_back(TextWidth(cr, std::string(1, ch), size) * 0.98);
    total += widths.back();
  }
  // Only ever shrinks. With w = 1000 there are 940 pixels to use, so a total of 1175 gives 0.8,
  // while a shorter word keeps its size and is centred.
  double scale = std::min(1.0, (w - 60) / total);
  double x = (w - total * scale) / 2;
  for (size_t i = 0; i < word.size(); ++i) {
    double cx = x + widths[i] * scale / 2;
    // Letters alternate between a little low and a little high, with opposite tilts. For h = 340
    // they sit at about y = 190 and 160.
    double cy = h * 0.52 + (i % 2 ? -h * 0.05 : h * 0.04);
    Saved s(cr);
    // The origin moves to the letter before the turn, so each one tilts about its own place and
    // not about the picture's corner. Saved sits inside the loop so that the next letter starts
    // from an unturned context.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, (i % 2 ? 0.07 : -0.06));
    TextStyle t = LabelStyle(size * scale, colors[i % 8]);
    t.outline_width = size * scale * 0.1;
    t.shadow = true;
    DrawText(cr, std::string(1, word[i]), 0, 0, t);
    // A shine on the top of every letter.
    x += widths[i] * scale;
  }
}

// --- the list of pictures -----------------------------------------------------

struct UiPicture {
  // Names the PNG, the border JSON and the job, so it must be unique in the list: two pictures
  // with one name would write the same file.
  std::string name;
  int w, h;
  std::function<void(const Painter&)> draw;
  // In the order left, top, right, bottom, in pixels from each edge.
  int border[4];  // nine-slice border, all 0 for plain pictures
};

// Only describes the pictures; nothing is drawn until a job calls draw. By then this function has
// returned, so every draw function has to own what it uses, and the lambdas below capture by
// value.
std::vector<UiPicture> UiPictures() {
  std::vector<UiPicture> list;
  auto nine = [&](std::string name, int w, int h, int l, int t, int r, int b, std::function<void(const Painter&)> draw) {
    list.push_back({std::move(name), w, h, std::move(draw), {l, t, r, b}});
  };
  auto plain = [&](std::string name, int w, int h, std::function<void(const Painter&)> draw) {
    list.push_back({std::move(name), w, h, std::move(draw), {0, 0, 0, 0}});
  };

  // Faces deep enough for a white caption at 3:1 or more (WCAG's large text) over the whole
  // face, gloss aside: the gloss stays above the caption.
  const std::pair<const char*, Color> button_colors[] = {{"green", Hex(0x2C9528)}, {"blue", Hex(0x0A85E8)}, {"orange", Hex(0xCA6800)},
                                                         {"pink", Hex(0xFF2886)},  {"purple", Hex(0x8C66F9)}, {"red", Hex(0xFF3636)},
                                                         {"yellow", Hex(0xFFD43B)}, {"white", Hex(0xFFFFFF)}};
  for (auto& [name, color] : button_colors) {
    // A copy for the lambda to keep, because button_colors is gone when the picture is drawn.
    Color c = color;
    // The border must hold the rounded corners, or they would stretch. They end 4 + 44 = 48 pixels
    // from the sides, inside 56, and the face's lower corners begin 60 from the bottom, inside 62.
    // What stretches is the middle, 88 by 28.
    nine(std::string("button_") + name, 200, 140, 56, 50, 56, 62, [c](const Painter& p) { DrawButton(p, {4, 4, 196, 136}, 44, c); });
  }
  // The bottom border is larger than the others because the body ends 14 pixels above the
  // picture's edge, to leave room for the shadow.
  nine("panel_white", 240, 240, 84, 84, 84, 96, [](const Painter& p) { DrawPanel(p, {4, 4, 236, 236}, 64, Hex(0xFFFFFF), Hex(0xE3E8F4)); });
  nine("panel_cream", 240, 240, 84, 84, 84, 96, [](const Painter& p) { DrawPanel(p, {4, 4, 236, 236}, 64, Hex(0xFFF6E0), Hex(0xFFC65C)); });
  nine("panel_purple", 240, 240, 84, 84, 84, 96, [](const Painter& p) { DrawPanel(p, {4, 4, 236, 236}, 64, Hex(0xB197FC), Hex(0x7048E8)); });
  nine("panel_title", 320, 120, 90, 40, 90, 50, [](const Painter& p) {
    // A ribbon for the title of a pop-up.
    for (double s : {-1.0, 1.0}) {
      // x is the tail's outer end and the offsets run inwards: on the left from 8 to 68, with the
      // notch at 32. The button starts at x = 40 and is drawn last, so it covers the inner ends.
      double x = s < 0 ? 8 : 312;
      Path tail = p.Polygon({{x, 40}, {x + s * -60, 40}, {x + s * -60, 104}, {x, 104}, {x + s * -24, 72}});
      p.Fill(tail, Hex(0xC92A2A));
      p.Stroke(tail, kInk, kUiLine);
    }
    DrawButton(p, {40, 10, 280, 104}, 30, Hex(0xFF6B6B));
  });
  nine("part_button", 200, 200, 64, 64, 64, 72, [](const Painter& p) {
    // White so the game can tint it; the lip is a light grey that tints along.
    p.Fill(p.RoundRect({6, 16, 194, 194}, 44), Hex(0xC9CFDD));
    Path face = p.RoundRect({6, 6, 194, 184}, 44);
    scenery::FillGradient(p, face, Hex(0xFFFFFF), Hex(0xF1F4FA));
    p.Stroke(p.RoundRect({6, 6, 194, 194}, 44), Hex(0x8E96AD), 6);
  });
  nine("loading_bar_frame", 320, 80, 40, 32, 40, 32, [](const Painter& p) {
    Path frame = p.RoundRect({4, 4, 316, 76}, 28);
    p.Fill(frame, Hex(0x3B2B66));
    p.Fill(p.RoundRect({14, 14, 306, 66}, 18), Hex(0x251A45));
    p.Stroke(frame, kInk, kUiLine);
  });
  nine("loading_bar_fill", 240, 52, 26, 22, 26, 22, [](const Painter& p) {
    Path bar = p.RoundRect({2, 2, 238, 50}, 20);
    scenery::FillGradient(p, bar, Hex(0xA8F06A), Hex(0x4CC93F));
    {
      ClipScope clip(p, bar);
      // Stripes 14 wide repeat every 28 and lean 40 to the right. The count starts below zero
      // because a stripe whose foot is left of the bar still crosses its upper corner; the clip
      // trims the surplus.
      for (int i = -2; i < 12; ++i) p.Fill(p.Polygon({{i * 28.0, 52}, {i * 28.0 + 14, 52}, {i * 28.0 + 40, 0}, {i * 28.0 + 26, 0}}), WithAlpha(kWhite, 0.25));
      p.Fill(p.RoundRect({10, 8, 230, 20}, 6), WithAlpha(kWhite, 0.35));
    }
  });
  nine("slider_track", 200, 48, 24, 20, 24, 20, [](const Painter& p) {
    Path t = p.RoundRect({4, 8, 196, 40}, 16);
    p.Fill(t, Hex(0xDDE3F0));
    p.Fill(p.RoundRect({10, 14, 190, 24}, 5), WithAlpha(Hex(0xB7C0D6), 0.8));
    p.Stroke(t, kInk, 6);
  });
  nine("slider_fill", 200, 48, 24, 20, 24, 20, [](const Painter& p) {
    // Same box, radius and border as slider_track, so the fill lies exactly over the track at any
    // width. Change the two together.
    Path t = p.RoundRect({4, 8, 196, 40}, 16);
    scenery::FillGradient(p, t, Hex(0x8CE99A), Hex(0x40C057));
    p.Fill(p.RoundRect({12, 13, 188, 21}, 4), WithAlpha(kWhite, 0.4));
    p.Stroke(t, kInk, 6);
  });
  plain("slider_knob", 96, 96, [](const Painter& p) {
    LippedDisc(p, {48, 45}, 36, 5, Hex(0xFFF08A), Hex(0xFFC21F), Darker(Hex(0xFFD43B), 0.35));
    p.Fill(p.Ellipse({40, 33}, 14, 8, -0.5), WithAlpha(kWhite, 0.6));
  });
  plain("white", 8, 8, [](const Painter& p) {
    // Paints the whole surface instead of a shape, so every pixel is solid white, with no soft
    // edge to show when it is stretched.
    cairo_set_source_rgb(p.cr(), 1, 1, 1);
    cairo_paint(p.cr());
  });

  struct Icon {
    const char* name;
    Color face;
    // Holds a plain glyph function or a lambda that fixes an argument or adds a slash, so both
    // kinds fit in one table.
    std::function<Glyph(const Painter&)> glyph;
  };
  // The "off" icons reuse the glyph of their "on" icon in grey with a slash, and the arrows share
  // one function that is given a direction.
  const Icon icons[] = {
      {"icon_settings", Hex(0x9775FA), GearGlyph},
      {"icon_music_on", Hex(0x4DABF7), NoteGlyph},
      {"icon_music_off", Hex(0x868E96), [](const Painter& p) { Glyph g = NoteGlyph(p); AddSlash(p, g); return g; }},
      {"icon_sound_on", Hex(0x4DABF7), [](const Painter& p) { return SpeakerGlyph(p, true); }},
      {"icon_sound_off", Hex(0x868E96), [](const Painter& p) { Glyph g = SpeakerGlyph(p, false); AddSlash(p, g); return g; }},
      {"icon_share", Hex(0x40C057), ShareGlyph},
      {"icon_camera", Hex(0xFF6FAE), CameraGlyph},
      {"icon_back", Hex(0xFFA94D), [](const Painter& p) { return ArrowGlyph(p, 1); }},
      {"icon_forward", Hex(0x40C057), [](const Painter& p) { return ArrowGlyph(p, -1); }},
      {"icon_done", Hex(0x40C057), CheckGlyph},
      {"icon_home", Hex(0x4DABF7), HomeGlyph},
      {"icon_dance", Hex(0xFF6FAE), DanceGlyph},
      {"icon_background", Hex(0x9775FA), PictureGlyph},
      {"icon_garden", Hex(0x40C057), FlowerGlyph},
      {"icon_star", Hex(0xFFC21F), StarGlyph},
      {"icon_close", Hex(0xFF5C5C), CloseGlyph},
      {"icon_video", Hex(0x7048E8), VideoGlyph},
      {"icon_play", Hex(0xFF5C5C), PlayGlyph},
      {"icon_no_network", Hex(0x868E96), NoNetworkGlyph},
      {"icon_coin_plus", Hex(0xFFA94D), PlusGlyph},
      {"icon_dice", Hex(0xFF6FAE), DiceGlyph},
      {"icon_undo", Hex(0x4DABF7), UndoGlyph},
      {"icon_start_again", Hex(0xFF5C5C), BinGlyph},
      {"icon_turn_left", Hex(0x9775FA), [](const Painter& p) { return TurnGlyph(p, -1); }},
      {"icon_turn_right", Hex(0x9775FA), [](const Painter& p) { return TurnGlyph(p, 1); }},
      {"icon_heart", Hex(0xFF6FAE), HeartGlyph},
      {"icon_film", Hex(0x4DABF7), FilmGlyph},
      {"icon_gallery", Hex(0x9775FA), GalleryGlyph},
      {"icon_trash", Hex(0xFF8787), BinGlyph},  // a creature lets go: a softer red than starting again
  };
  for (const Icon& icon : icons) {
    // The table is local, so the lambda takes a copy of the row.
    Icon copy = icon;
    plain(icon.name, 160, 160, [copy](const Painter& p) { RoundButton(p, 160, copy.face, copy.glyph); });
  }

  const std::pair<const char*, std::function<Glyph(const Painter&)>> steps[] = {
      {"head", HeadGlyph}, {"eyes", EyesGlyph}, {"mouth", MouthGlyph}, {"ears", EarsGlyph}, {"body", BodyGlyph}};
  for (auto& [name, glyph] : steps) {
    auto g = glyph;
    plain(std::string("step_") + name + "_white", 150, 150, [g](const Painter& p) {
      Pt c{75, 71};
      LippedDisc(p, c, 60, 7.5, Hex(0xFFFFFF), Hex(0xEEF1F8), Hex(0xC9CFDD));
      // 84 is also what RoundButton uses for a 150-pixel picture (150 * 0.56), so the glyph keeps
      // its size when the white step turns green.
      PaintGlyph(p, g, c, 84, Hex(0xB6BED3), Hex(0xFFFFFF));
    });
    plain(std::string("step_") + name + "_green", 150, 150, [g](const Painter& p) { RoundButton(p, 150, Hex(0x40C057), g); });
  }
  // The wide bubble over the current step; the game writes the step's name on it, in the
  // player's language.
  plain("step_bubble_wide", 220, 150, [](const Painter& p) {
    Path bubble = p.RoundRect({8, 8, 212, 104}, 40);
    Path tail = p.RoundedPolygon({{88, 98}, {110, 142}, {132, 98}}, 6);
    // Bubble and tail overlap between y = 98 and 104. With both outlines under both fills, no line
    // is left across the joint. step_bubble is built the same way.
    p.Stroke(bubble, kInk, kUiLine * 2);
    p.Stroke(tail, kInk, kUiLine * 2);
    p.Fill(bubble, Hex(0xFFD43B));
    p.Fill(tail, Hex(0xFFD43B));
    p.Fill(p.RoundRect({24, 16, 196, 44}, 14), WithAlpha(kWhite, 0.35));
  });
  plain("step_bubble", 160, 130, [](const Painter& p) {
    Path bubble = p.RoundRect({8, 8, 152, 92}, 36);
    Path tail = p.RoundedPolygon({{58, 86}, {80, 124}, {102, 86}}, 6);
    p.Stroke(bubble, kInk, kUiLine * 2);
    p.Stroke(tail, kInk, kUiLine * 2);
    p.Fill(bubble, Hex(0xFFD43B));
    p.Fill(tail, Hex(0xFFD43B));
    p.Fill(p.RoundRect({22, 16, 138, 40}, 12), WithAlpha(kWhite, 0.35));
    p.Fill(p.Star({80, 52}, 26, 11, 5), kWhite);
  });
  // The builder's colour buttons: a white disc the game tints, a shine and ring drawn over it,
  // and the ring that marks the colour in use.
  plain("swatch", 160, 160, [](const Painter& p) {
    p.Fill(p.Circle({80, 86}, 66), Hex(0xB8B8B8));
    scenery::FillGradient(p, p.Circle({80, 80}, 66), Hex(0xFFFFFF), Hex(0xE4E4E4));
  });
  plain("swatch_shine", 160, 160, [](const Painter& p) {
    // The ring's centre, y = 83, is midway between the disc at 80 and its lip at 86. The 7-pixel
    // line reaches from 13.5 to 152.5 and so covers the outer edge of both, which run from 14 to
    // 152.
    p.Stroke(p.Circle({80, 83}, 66), kInk, kUiLine);
    p.Fill(p.Ellipse({60, 52}, 24, 13, -0.6), WithAlpha(kWhite, 0.65));
    p.Fill(p.Circle({100, 46}, 5), WithAlpha(kWhite, 0.5));
  });
  plain("swatch_ring", 200, 200, [](const Painter& p) {
    // The white ring on top is 9 pixels narrower, so 4.5 pixels of ink remain on either side of
    // it.
    p.Stroke(p.Circle({100, 100}, 88), kInk, 20);
    p.Stroke(p.Circle({100, 100}, 88), kWhite, 11);
  });
  plain("check", 96, 96, [](const Painter& p) { RoundButton(p, 96, Hex(0x40C057), CheckGlyph); });
  // The pointing hand that shows a child what to do: a white cartoon glove, the tip of its
  // finger at (70, 18).
  plain("hand", 200, 240, [](const Painter& p) {
    const Color glove = Hex(0xFFFFFF), shade = Hex(0xE3E8F4), cuff = Hex(0x9775FA);
    // Each piece gets its outline straight after its fill, so a later piece covers the lines
    // beneath it. Unlike in a glyph, lines between the parts are wanted here, and the order of the
    // calls decides which finger is in front.
    auto piece = [&](const Path& path, Color c) {
      p.Fill(path, c);
      p.Stroke(path, kInk, 7);
    };
    piece(p.Capsule({62, 168}, {30, 128}, 20, 17), glove);                   // thumb
    piece(p.RoundRect({50, 104, 170, 214}, 44), glove);                      // palm
    for (auto [x, top, r] : {std::tuple{104.0, 100.0, 18.0}, {132.0, 106.0, 17.0}, {157.0, 116.0, 15.0}})
      piece(p.Capsule({x, top + 8}, {x, top + 44}, r, r), glove);            // curled fingers
    // The tip comes from the upper end less the radius, 40 - 22 = 18. Move this capsule and the
    // point named above moves with it.
    piece(p.Capsule({70, 40}, {70, 132}, 22, 22), glove);                    // the finger that points
    {
      ClipScope inside(p, p.RoundRect({50, 104, 170, 214}, 44));
      p.Fill(p.Ellipse({118, 208}, 70, 26), shade);                          // the palm's shadow
    }
    piece(p.RoundRect({62, 198, 168, 236}, 16), cuff);                       // cuff
    p.Fill(p.RoundRect({74, 204, 156, 214}, 5), WithAlpha(kWhite, 0.4));
  });
  // On a kept creature that has a part it may not use now.
  plain("padlock", 96, 96, [](const Painter& p) { Padlock(p, {48, 50}, 76); });
  // One dot of the film button's progress ring: white, tinted by the game.
  plain("ring_dot", 48, 48, [](const Painter& p) {
    // The fill covers the inner half of the line, so 3.5 pixels of ink show around the dot.
    p.Stroke(p.Circle({24, 24}, 15), kInk, kUiLine);
    p.Fill(p.Circle({24, 24}, 15), kWhite);
  });
  // A white twinkle for celebrations, tinted by whoever throws it.
  plain("sparkle", 96, 96, [](const Painter& p) {
    p.Fill(p.Circle({48, 48}, 30), WithAlpha(kWhite, 0.25));
    p.Fill(p.Star({48, 48}, 46, 10, 4), kWhite);
    // Turned by 45 degrees, so the short points fall between the long ones.
    p.Fill(p.Star({48, 48}, 24, 6, 4, M_PI / 4), WithAlpha(kWhite, 0.85));
  });
  plain("coin", 128, 128, [](const Painter& p) { Coin(p, {64, 60}, 52); });
  plain("lock_coin", 160, 160, [](const Painter& p) {
    // No star, because the number takes its place. The coin's centre and the padlock match
    // lock_video, so the two badges line up when one replaces the other.
    Coin(p, {74, 84}, 64, false);
    TextStyle t = LabelStyle(50);
    DrawText(p.cr(), "30", 74, 84, t);
    Padlock(p, {126, 38}, 52);
  });
  plain("lock_video", 160, 160, [](const Painter& p) {
    Pt c{74, 84};
    Path badge = p.RoundRect({c.x - 64, c.y - 50, c.x + 64, c.y + 50}, 30);
    // The lip is the badge's own shape 8 pixels lower, and the outline below takes in both, from y
    // = 34 to 142.
    p.Fill(p.RoundRect({c.x - 64, c.y - 42, c.x + 64, c.y + 58}, 30), Darker(Hex(0x9775FA), 0.35));
    scenery::FillGradient(p, badge, Hex(0xB197FC), Hex(0x7048E8));
    p.Stroke(p.RoundRect({c.x - 64, c.y - 50, c.x + 64, c.y + 58}, 30), kInk, kUiLine);
    PaintGlyph(p, VideoGlyph, c, 96, kWhite, Hex(0x7048E8));
    Padlock(p, {126, 38}, 52);
  });
  // The two rating stars differ in fill alone; same place and size, so one can replace the other
  // without a jump.
  plain("rate_star_on", 128, 128, [](const Painter& p) { PaintGlyph(p, StarGlyph, {64, 66}, 120, Hex(0xFFC21F), kWhite); });
  plain("rate_star_off", 128, 128, [](const Painter& p) { PaintGlyph(p, StarGlyph, {64, 66}, 120, Hex(0xDDE3F0), kWhite); });
  plain("logo", 1000, 340, [](const Painter& p) { Logo(p, 1000, 340); });
  plain("loading_mask", 270, 480, [](const Painter& p) {
    scenery::Gradient(p.cr(), {0, 0, 270, 480}, {{0, Hex(0x7048E8)}, {1, Hex(0xC2255C)}});
    // A fixed seed, so the dots land in the same places each time the picture is made.
    Rng rng(7);
    scenery::Dots(p, rng, 40, {0, 0, 270, 480}, {0, 0, 0, 0}, {WithAlpha(kWhite, 0.12), WithAlpha(Hex(0xFFD43B), 0.18)}, 3, 9);
  });
  plain("intro_background", 540, 960, [](const Painter& p) {
    // Light and grey so that the intro's colour changer can tint it freely.
    scenery::Gradient(p.cr(), {0, 0, 540, 960}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE6E6E6)}});
    for (int i = 0; i < 14; ++i) {
      // Each ray fills the first half of its 1/14 turn, about 13 of 26 degrees. Its length of 1200
      // goes well past the farthest corner, some 604 away, so no ray's end shows.
      double a0 = 2 * M_PI * i / 14, a1 = 2 * M_PI * (i + 0.5) / 14;
      Pt c{270, 420};
      p.Fill(p.Polygon({c, c + Pt{std::cos(a0), std::sin(a0)} * 1200, c + Pt{std::cos(a1), std::sin(a1)} * 1200}), WithAlpha(Hex(0xFFFFFF), 0.55));
    }
    Rng rng(11);
    scenery::Dots(p, rng, 50, {0, 0, 540, 960}, {0, 0, 0, 0}, {WithAlpha(Hex(0xFFFFFF), 0.7), WithAlpha(Hex(0xD0D0D0), 0.5)}, 6, 16);
  });
  plain("intro_flag", 1080, 260, [](const Painter& p) {
    const Color flags[] = {Hex(0xFF6B6B), Hex(0xFFD43B), Hex(0x69DB7C), Hex(0x4DABF7), Hex(0x9775FA), Hex(0xFFA94D)};
    std::vector<Pt> rope;
    for (int i = 0; i <= 20; ++i) {
      double x = 1080.0 * i / 20;
      // The rope sags from y = 30 at both ends to 100 in the middle.
      rope.push_back({x, 30 + 70 * std::sin(M_PI * i / 20)});
    }
    p.Stroke(p.SmoothOpen(rope), kInk, 8);
    for (int i = 0; i < 11; ++i) {
      double x = 50 + 98.0 * i;
      // The same curve as the rope, taken at the flag's own x, so each flag hangs from it. The
      // middle one starts at y = 100 and its tip reaches 230, inside the 260-pixel picture.
      double y = 30 + 70 * std::sin(M_PI * x / 1080);
      Path f = p.RoundedPolygon({{x - 40, y}, {x + 40, y}, {x, y + 130}}, 8);
      p.Fill(f, flags[i % 6]);
      {
        ClipScope clip(p, f);
        p.Fill(p.Polygon({{x - 40, y}, {x - 10, y}, {x, y + 130}}), WithAlpha(kWhite, 0.25));
      }
      p.Stroke(f, kInk, 6);
    }
  });
  plain("app_icon", 256, 256, [](const Painter& p) { DrawAppIcon(p, 256); });
  return list;
}

}  // namespace

// Queues one job for each picture. The list ends with the loop, so a job holds its own copy of its
// entry and shares nothing with the other jobs here.
void AddUiJobs(JobList& jobs) {
  for (UiPicture& pic : UiPictures()) {
    jobs.push_back({"UI " + pic.name, [pic] {
                      WritePicture("UI/" + pic.name + ".png", pic.w, pic.h, pic.draw);
                      // Plain pictures have four zeros and get no JSON. For the rest the PNG is
                      // written first, so if that throws, no border file is written for it.
                      if (pic.border[0] || pic.border[1] || pic.border[2] || pic.border[3]) {
                        WriteBorder(pic.name, pic.border[0], pic.border[1], pic.border[2], pic.border[3]);
                      }
                    }});
  }
}

}  // namespace assets::art
