/*
 * Renders creature layers to trimmed pictures with a pivot, and renders the part-button
 * thumbnails. AddCharacterJobs only queues closures; WriteCharacter and WriteThumbnail do the work
 * when a job runs. A character's layers are drawn one by one, cropped and saved, and their pivots,
 * positions and orders are gathered for layers.json at the end. A thumbnail runs the same drawing
 * twice, once to measure it and once scaled to fit. Character space has y pointing up and pictures
 * have it pointing down, so each drawing path flips y.
 */
#include "sprites.h"

#include "jobs.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace assets::art {

namespace {

constexpr int kTrimMargin = 2;  // transparent pixels kept around a sprite for smooth filtering

// rig.name is also the layer's key in layers.json, so file and entry stay matched.
std::string LayerFile(int character, const LayerRig& rig) {
  return "Characters/" + std::to_string(character) + "/" + rig.name + ".png";
}

// Layers a part button shows, back to front.
std::vector<Layer> StepLayers(int step) {
  switch (step) {
    case 0: return {Layer::Kafa};
    case 1: return {Layer::Goz};
    case 2: return {Layer::Agiz};
    case 3: return {Layer::Kulak};
    // Takes step 4 and every other value. Sorting by rig order gives the back-to-front order, and
    // the stable sort keeps the listed order for equal values.
    default: {
      std::vector<Layer> body = {Layer::SolBacak, Layer::SagBacak, Layer::Kalca, Layer::Govde, Layer::SolKol, Layer::SagKol};
      std::stable_sort(body.begin(), body.end(), [](Layer a, Layer b) { return Rig(a).order < Rig(b).order; });
      return body;
    }
  }
}

}  // namespace

// Draws on the rig's full canvas, measures the ink and crops around it. It throws if nothing was
// drawn or if ink touches the canvas edge, since a shape at the edge may have been cut off.
Sprite RenderLayerSprite(int character, Layer layer, double ppu) {
  const LayerRig& rig = Rig(layer);
  const int w = int(std::lround(rig.canvas.Width() * ppu));
  const int h = int(std::lround(rig.canvas.Height() * ppu));
  Image canvas(w, h);
  {
    Context cr(canvas);
    // Maps (x, y) to ((x - x0) * ppu, (y1 - y) * ppu). With x0 = -1, y1 = 2 and ppu = 100 the
    // origin lands on pixel (100, 200).
    cairo_translate(cr, -rig.canvas.x0 * ppu, rig.canvas.y1 * ppu);
    cairo_scale(cr, ppu, -ppu);
    Painter p(cr, kOutline);
    DrawLayer(p, character, layer);
  }
  const std::string what = std::string(GetCreature(character).name) + " " + rig.name;
  PixelBox ink = OpaqueBounds(canvas);
  if (ink.empty()) throw std::runtime_error(what + " drew nothing");
  if (ink.x0 == 0 || ink.y0 == 0 || ink.x1 == w || ink.y1 == h) {
    throw std::runtime_error(what + " runs past its drawing area");
  }
  // The joint in canvas pixels, kept unrounded so that the pivot does not lose the fraction.
  const double jx = (rig.joint.x - rig.canvas.x0) * ppu;
  const double jy = (rig.canvas.y1 - rig.joint.y) * ppu;
  int x0, y0, x1, y1;
  if (rig.face_part) {
    // Centred on the joint so that scaling and mirroring keep the part in place.
    int half_w = int(std::ceil(std::max(jx - ink.x0, ink.x1 - jx))) + kTrimMargin;
    int half_h = int(std::ceil(std::max(jy - ink.y0, ink.y1 - jy))) + kTrimMargin;
    // With the joint at 50.4 and ink from 40 to 70, the half width is ceil(19.6) + 2 = 22 and the
    // crop runs from 28 to 72. The margin can make the start negative.
    x0 = int(std::lround(jx)) - half_w;
    x1 = int(std::lround(jx)) + half_w;
    y0 = int(std::lround(jy)) - half_h;
    y1 = int(std::lround(jy)) + half_h;
  } else {
    // Keep the joint inside the picture too: some tools expect the pivot on it.
    x0 = std::min(ink.x0, int(std::floor(jx))) - kTrimMargin;
    y0 = std::min(ink.y0, int(std::floor(jy))) - kTrimMargin;
    x1 = std::max(ink.x1, int(std::ceil(jx))) + kTrimMargin;
    y1 = std::max(ink.y1, int(std::ceil(jy))) + kTrimMargin;
  }
  Sprite sprite;
  sprite.image = Crop(canvas, x0, y0, x1 - x0, y1 - y0);
  sprite.pivot_x = jx - x0;
  sprite.pivot_y = jy - y0;
  return sprite;
}

// layers.json is written last, so a layer that throws leaves this run without writing it.
void WriteCharacter(int character) {
  nlohmann::ordered_json layers = nlohmann::ordered_json::object();
  for (const LayerRig& rig : AllLayers()) {
    Sprite sprite = RenderLayerSprite(character, rig.layer);
    SaveResource(sprite.image, LayerFile(character, rig));
    nlohmann::ordered_json entry;
    // The pivot is in whole pixels of the trimmed picture, while position below stays in character
    // units.
    entry["pivot"] = {std::lround(sprite.pivot_x), std::lround(sprite.pivot_y)};
    entry["position"] = {rig.joint.x, rig.joint.y};
    entry["order"] = rig.order;
    layers[rig.name] = entry;
  }
  nlohmann::ordered_json doc;
  doc["ppu"] = kPixelsPerUnit;
  doc["layers"] = layers;
  auto path = OutputPath("Characters/" + std::to_string(character) + "/layers.json");
  std::ofstream out(path);
  out << doc.dump(2) << "\n";
  // A stream that failed to open also fails the write, so this one check covers both.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// An unbounded recording surface needs no size in advance. The result is scaled back and flipped:
// a recorded y of -250 with height 300 becomes the range -0.5 to 2.5.
Box InkExtents(const std::function<void(const Painter&)>& draw, double line) {
  const double scale = 100;
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(rec);
  cairo_scale(cr, scale, -scale);
  draw(Painter(cr, line));
  cairo_destroy(cr);
  double x, y, w, h;
  cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
  cairo_surface_destroy(rec);
  return {x / scale, -(y + h) / scale, (x + w) / scale, -y / scale};
}

Image RenderThumbnail(int step, int character, int size) {
  const std::vector<Layer> layers = StepLayers(step);
  auto draw = [&](const Painter& p) {
    // Ears alone are two far-apart shapes; a faint head between them says what they are.
    if (step == 3) p.Fill(p.Polygon(shape::HeadOutline()), WithAlpha(Hex(0xB8C2D9), 0.55));
    for (Layer layer : layers) DrawLayer(p, character, layer);
  };
  // Outlines are set in picture pixels so every button reads with the same weight.
  const double line_px = size * 0.026;
  Box ink = InkExtents(draw, kOutline);
  // The part may fill 80% of the picture. The tighter of width and height sets the scale, which
  // keeps proportions; the ink must have both, as they are divisors.
  const double room = size * 0.8;
  const double scale = std::min(room / ink.Width(), room / ink.Height());
  const Pt centre = ink.Center();

  Image image(size, size);
  Context cr(image);
  // Drawing into a group gives one pattern that serves first as the shadow's mask, then as the
  // picture.
  cairo_push_group(cr);
  {
    Saved s(cr);
    cairo_translate(cr, size / 2.0, size / 2.0 - size * 0.015);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -centre.x, -centre.y);
    // The context's scale multiplies the line width, so dividing by it here brings the outline
    // back to line_px.
    draw(Painter(cr, line_px / scale));
  }
  cairo_pattern_t* part = cairo_pop_group(cr);
  // A soft shadow under the part keeps it readable on any tint of the button.
  const int taps = 8;
  // Eight faint copies on a circle of 3 pixels make a soft edge. Where all overlap the shade
  // reaches 1 - 0.95^8, about a third.
  for (int i = 0; i < taps; ++i) {
    Saved s(cr);
    double a = 2 * M_PI * i / taps;
    cairo_translate(cr, 3.0 * std::cos(a), size * 0.03 + 3.0 * std::sin(a));
    SetSource(cr, WithAlpha(kInk, 0.05));
    cairo_mask(cr, part);
  }
  cairo_set_source(cr, part);
  cairo_paint(cr);
  cairo_pattern_destroy(part);
  return image;
}

void WriteThumbnail(int step, int character) {
  SaveResource(RenderThumbnail(step, character, 256),
               "Thumbs/" + std::to_string(step) + "/" + std::to_string(character) + ".png");
}

}  // namespace assets::art

namespace assets::art {

void AddCharacterJobs(JobList& jobs) {
  for (int i = 0; i < kCharacterCount; ++i) {
    // Captured by value, because the job runs after the loop variables are gone.
    jobs.push_back({"character " + std::to_string(i), [i] { WriteCharacter(i); }});
    for (int step = 0; step < 5; ++step) {
      jobs.push_back({"part button " + std::to_string(step) + "/" + std::to_string(i), [i, step] { WriteThumbnail(step, i); }});
    }
  }
}

}  // namespace assets::art
