// The review sheet: everything the generator wrote, read back from the files
// (so it shows what the game will load), laid out on one big picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "canvas.h"
#include "creature.h"
#include "jobs.h"
#include "paint.h"

namespace assets::art {

namespace fs = std::filesystem;

namespace {

constexpr int kSheetWidth = 3000;
constexpr int kPad = 24;

// One layer as the game would see it: the joint as a pixel in the picture (pivot) and where that
// joint goes relative to the hips in world units (position). Lower orders are painted first.
struct LoadedLayer {
  Image image;
  Pt pivot, position;
  int order = 0;
};

struct LoadedCharacter {
  std::map<std::string, LoadedLayer> layers;
};

LoadedCharacter LoadCharacter(const fs::path& dir, int index) {
  fs::path base = dir / "Characters" / std::to_string(index);
  std::ifstream in(base / "layers.json");
  // A missing description or picture stops the whole sheet with an exception, because the figures
  // cannot be put together without every layer.
  if (!in) throw std::runtime_error("missing " + (base / "layers.json").string());
  nlohmann::json doc = nlohmann::json::parse(in);
  LoadedCharacter c;
  for (auto& [name, entry] : doc["layers"].items()) {
    LoadedLayer l;
    l.image = Image::Load(base / (name + ".png"));
    if (!l.image.valid()) throw std::runtime_error("missing " + (base / (name + ".png")).string());
    l.pivot = {entry["pivot"][0].get<double>(), entry["pivot"][1].get<double>()};
    l.position = {entry["position"][0].get<double>(), entry["position"][1].get<double>()};
    l.order = entry["order"].get<int>();
    // An Image cannot be copied, so the layer is moved into the map.
    c.layers[name] = std::move(l);
  }
  return c;
}

// Which part type (0 head, 1 eyes, 2 mouth, 3 ears, 4 body) a layer belongs to.
int PartOf(const std::string& layer) {
  // The returned number indexes the parts array in DrawFigure. Any name not listed, such as an
  // arm, a leg or the hips, counts as body, so all of those come from the same character.
  if (layer == "kafa") return 0;
  if (layer == "goz") return 1;
  if (layer == "agiz") return 2;
  if (layer == "kulak") return 3;
  return 4;
}

// A dance-like pose: rotations in degrees of the layers around their joints.
struct Pose {
  // Positive angles turn counter-clockwise. The fields are filled by position in DrawSheet, so
  // their order matters.
  double head = 0, left_arm = 0, right_arm = 0, left_leg = 0, right_leg = 0, torso = 0;
};

double RotationOf(const std::string& layer, const Pose& pose) {
  if (layer == "sol-kol") return pose.left_arm;
  if (layer == "sag-kol") return pose.right_arm;
  if (layer == "sol-bacak") return pose.left_leg;
  if (layer == "sag-bacak") return pose.right_leg;
  if (layer == "govde") return pose.torso;
  // The head is not listed because DrawFigure turns it about the neck together with the face parts
  // and ears. The hips do not turn at all.
  return 0;
}

// Draws a figure made of the parts of parts[t] (character index per part type),
// root (hips) at (x, y) in sheet pixels, `scale` sheet pixels per world unit.
void DrawFigure(cairo_t* cr, const std::vector<LoadedCharacter>& chars, const std::array<int, 5>& parts, double x, double y,
                double scale, const Pose& pose = {}) {
  struct Item {
    const LoadedLayer* layer;
    std::string name;
  };
  std::vector<Item> items;
  for (const LayerRig& rig : AllLayers()) {
    // The layer names come from the rig, but pictures, joints and orders come from the chosen
    // character's files. A layer absent from those files makes at() throw.
    const LoadedCharacter& c = chars[parts[PartOf(rig.name)]];
    items.push_back({&c.layers.at(rig.name), rig.name});
  }
  // Layers of different characters can share an order value; a stable sort then keeps them in rig
  // order, so the result is the same on each run.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.layer->order < b.layer->order; });
  const Pt neck{0, 2.5};
  const Pt waist{0, 0.3};
  for (const Item& item : items) {
    const LoadedLayer& l = *item.layer;
    Saved s(cr);
    cairo_translate(cr, x, y);
    // Face parts and ears ride on the head, the head and arms on the torso.
    bool on_head = PartOf(item.name) < 4;
    bool on_torso = on_head || item.name == "sol-kol" || item.name == "sag-kol" || item.name == "govde";
    // The torso is left out because RotationOf gives it the same angle further down; turning it
    // here as well would apply the angle twice.
    if (on_torso && item.name != "govde") {
      // Moves the origin to the waist, turns, and moves back, so the turn happens about that
      // point. World y points up and sheet y down, hence the flipped signs: at scale 27 the waist
      // is 8.1 pixels above the root. The angle is negated for the same reason.
      cairo_translate(cr, waist.x * scale, -waist.y * scale);
      cairo_rotate(cr, -pose.torso * M_PI / 180);
      cairo_translate(cr, -waist.x * scale, waist.y * scale);
    }
    if (on_head) {
      // This turn is nested inside the torso's, so the neck has already moved with the torso when
      // the head tilts about it.
      cairo_translate(cr, neck.x * scale, -neck.y * scale);
      cairo_rotate(cr, -pose.head * M_PI / 180);
      cairo_translate(cr, -neck.x * scale, neck.y * scale);
    }
    // Read from the bottom up, these steps take the picture's pivot to the origin, shrink pixels
    // to sheet scale, turn about the joint and place the joint on the figure. Swapping the turn
    // and the pivot shift would swing the layer about its corner.
    cairo_translate(cr, l.position.x * scale, -l.position.y * scale);
    cairo_rotate(cr, -RotationOf(item.name, pose) * M_PI / 180);
    cairo_scale(cr, scale / kPixelsPerUnit, scale / kPixelsPerUnit);
    cairo_translate(cr, -l.pivot.x, -l.pivot.y);
    cairo_set_source_surface(cr, l.image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
  }
}

void Checker(cairo_t* cr, double x, double y, double w, double h) {
  Saved s(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The clip cuts off squares that stick out. With a width of 150, thirteen columns are drawn and
  // the last keeps only 6 of its 12 pixels.
  cairo_clip(cr);
  const double cell = 12;
  for (int j = 0; j * cell < h; ++j) {
    for (int i = 0; i * cell < w; ++i) {
      SetSource(cr, (i + j) % 2 ? Hex(0xE4E7EE) : Hex(0xF6F7FA));
      cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
      cairo_fill(cr);
    }
  }
}

// Left-to-right flow of labelled cells with wrapping.
class Flow {
 public:
  // Holds the position of the next cell and the height of the tallest cell in the current row.
  // Cells advance x_, and NewLine turns the row height into a step down.
  Flow(cairo_t* cr, double top) : cr_(cr), x_(kPad), y_(top) {}
  // Includes the row still being filled, so it is valid without a closing NewLine.
  double bottom() const { return y_ + row_h_; }

  void Title(const std::string& text) {
    NewLine();
    // Adds space above a title except at the top of the sheet.
    if (y_ > kPad) y_ += 30;
    TextStyle style;
    style.size = 44;
    style.fill = kInk;
    Saved s(cr_);
    cairo_select_font_face(cr_, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // DrawText is given the middle of the text, so half the width is added to make the title start
    // at the left margin.
    DrawText(cr_, text, kPad + TextWidth(cr_, text, 44) / 2, y_ + 30, style);
    y_ += 70;
  }

  // Reserves a w x h cell (plus a label line) and returns its top-left corner.
  Pt Cell(double w, double h, const std::string& label, bool checker = true) {
    // Wraps before placing a cell that would cross the right margin. Figure cells are 250 wide
    // with a gap of 14, so eleven fit in a row and the 33 mixed figures fill three.
    if (x_ + w > kSheetWidth - kPad) NewLine();
    Pt at{x_, y_};
    if (checker) Checker(cr_, at.x, at.y, w, h);
    if (!label.empty()) {
      TextStyle style;
      style.size = 15;
      style.fill = Hex(0x555066);
      style.max_width = w;
      DrawText(cr_, label, at.x + w / 2, at.y + h + 14, style);
    }
    x_ += w + 14;
    // The row is as tall as its tallest cell, with room for the label line where there is one.
    row_h_ = std::max(row_h_, h + (label.empty() ? 6 : 30));
    return at;
  }

  void Picture(const Image& img, double max_w, double max_h, const std::string& label) {
    // Fits the picture into the given box with its proportions kept, and the 1.0 stops small
    // pictures from being enlarged. A 600x300 picture in a 200x356 box gets k = 1/3 and becomes
    // 200x100.
    double k = std::min({max_w / img.width(), max_h / img.height(), 1.0});
    double w = img.width() * k, h = img.height() * k;
    Pt at = Cell(w, h, label);
    Saved s(cr_);
    cairo_translate(cr_, at.x, at.y);
    cairo_scale(cr_, k, k);
    cairo_set_source_surface(cr_, img.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
  }

  void NewLine() {
    // An empty row adds no height, so calling this twice, or just before Title, leaves no extra
    // gap.
    if (row_h_ > 0) y_ += row_h_ + 8;
    x_ = kPad;
    row_h_ = 0;
  }

 private:
  cairo_t* cr_;
  double x_, y_;
  double row_h_ = 0;
};

std::vector<fs::path> PngsIn(const fs::path& dir) {
  std::vector<fs::path> files;
  // A folder that does not exist gives an empty list, so its section shows only the title.
  if (!fs::exists(dir)) return files;
  for (auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() == ".png") files.push_back(e.path());
  }
  // Numbers in their numeric order, names alphabetically.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    auto key = [](const fs::path& p) {
      std::string s = p.stem().string();
      size_t digits = s.find_first_of("0123456789");
      std::string prefix = digits == std::string::npos ? s : s.substr(0, digits);
      long num = digits == std::string::npos ? -1 : std::atol(s.c_str() + digits);
      // Names compare by the text before the first digit and then by number, so "2" comes before
      // "10". A name without digits gets -1 and precedes numbered names with the same prefix.
      return std::make_pair(prefix, num);
    };
    return key(a) < key(b);
  });
  return files;
}

// Draws every section; returns the height used.
double DrawSheet(cairo_t* cr, const fs::path& dir) {
  std::vector<LoadedCharacter> chars;
  // All characters are loaded before drawing because a mixed figure can take parts from any of
  // them.
  for (int i = 0; i < kCharacterCount; ++i) chars.push_back(LoadCharacter(dir, i));

  Flow flow(cr, kPad);
  flow.Title("Characters, assembled from their layers.json");
  const double fig_scale = 27;
  for (int i = 0; i < kCharacterCount; ++i) {
    Pt at = flow.Cell(250, 320, std::to_string(i) + " " + GetCreature(i).name, false);
    // The root sits 255 pixels down the 320-pixel cell. At 27 pixels per unit, feet at y -2.2 end
    // about 59 pixels lower, at 314, just inside the cell.
    DrawFigure(cr, chars, {i, i, i, i, i}, at.x + 125, at.y + 255, fig_scale);
  }

  flow.Title("Mixed characters (head, eyes, mouth, ears, body from different characters), some in dance poses");
  // The fixed seed gives the same mixtures on every run, so two sheets can be compared figure by
  // figure.
  Rng rng(2024);
  // Positive angles turn counter-clockwise: the left arm goes up with negative ones.
  const Pose poses[] = {{}, {8, -40, 40, 10, -10, 0}, {-10, -150, 20, -5, 25, 6}, {5, 30, 150, 20, 0, -5}, {0, -100, 100, 0, 0, 0}};
  for (int k = 0; k < 33; ++k) {
    std::array<int, 5> parts;
    for (int& v : parts) v = rng.Int(0, kCharacterCount);
    std::string label = "h" + std::to_string(parts[0]) + " e" + std::to_string(parts[1]) + " m" + std::to_string(parts[2]) +
                        " r" + std::to_string(parts[3]) + " b" + std::to_string(parts[4]);
    Pt at = flow.Cell(250, 320, label, false);
    // The poses repeat every five figures, starting with the neutral one.
    DrawFigure(cr, chars, parts, at.x + 125, at.y + 255, fig_scale, poses[k % 5]);
  }

  flow.Title("Every part (rows: characters 0-14; columns: the ten layers)");
  for (int i = 0; i < kCharacterCount; ++i) {
    for (const LayerRig& rig : AllLayers()) {
      const LoadedLayer& l = chars[i].layers.at(rig.name);
      // Only the first row carries the layer names, as column headings.
      flow.Picture(l.image, 150, 150, i == 0 ? rig.name : "");
    }
    flow.NewLine();
  }

  flow.Title("Part buttons (rows: steps head, eyes, mouth, ears, body)");
  for (int step = 0; step < 5; ++step) {
    for (int i = 0; i < kCharacterCount; ++i) {
      Image img = Image::Load(dir / "Thumbs" / std::to_string(step) / (std::to_string(i) + ".png"));
      // Unlike the layers, a button picture that cannot be read is skipped, and the rest of its
      // row moves left.
      if (img.valid()) flow.Picture(img, 128, 128, "");
    }
    flow.NewLine();
  }

  flow.Title("Dance backgrounds 1-26 and the garden");
  // The loaded picture is a temporary. Cairo holds its own reference to a surface used as a
  // source, so the recording can still be replayed after the Image is gone.
  for (const fs::path& f : PngsIn(dir / "Dance_Backgrounds")) flow.Picture(Image::Load(f), 200, 356, f.stem().string());
  for (const fs::path& f : PngsIn(dir / "Garden")) flow.Picture(Image::Load(f), 200, 356, "garden");

  flow.Title("UI kit");
  for (const fs::path& f : PngsIn(dir / "UI")) {
    Image img = Image::Load(f);
    flow.Picture(img, 300, 260, f.stem().string() + " " + std::to_string(img.width()) + "x" + std::to_string(img.height()));
  }

  flow.Title("Other apps: icons, exit-prompt ads");
  for (const fs::path& f : PngsIn(dir / "Ortak" / "digerUygulamalar")) flow.Picture(Image::Load(f), 200, 200, f.stem().string());
  flow.NewLine();
  for (const fs::path& f : PngsIn(dir / "Ortak" / "uygulamaCikisReklamlar")) flow.Picture(Image::Load(f), 560, 280, f.stem().string());

  flow.Title("Ad network creatives");
  for (const char* kind : {"banner", "interstitial", "rewarded"}) {
    for (const fs::path& f : PngsIn(dir / "Ads")) {
      // A match at position 0 means the name starts with the kind, so the files are grouped by
      // kind instead of in plain name order.
      if (f.stem().string().rfind(kind, 0) == 0) flow.Picture(Image::Load(f), 640, 400, f.stem().string());
    }
    if (std::string(kind) == "banner") flow.NewLine();
  }
  flow.NewLine();
  return flow.bottom() + kPad;
}

}  // namespace

void WriteContactSheet(const std::string& out_png, const std::string& resources) {
  const fs::path dir(resources);
  // Measure the height on a recording surface first, then draw for real.
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* rcr = cairo_create(rec);
  // The sections are drawn just once, into the recording, which has no fixed bounds. The height is
  // known only afterwards, and the recording is then replayed onto a picture of that size.
  double height = DrawSheet(rcr, dir);
  cairo_destroy(rcr);

  // Rounding up keeps a fractional last row of pixels.
  Image sheet(kSheetWidth, int(std::ceil(height)));
  Context cr(sheet);
  // The recording leaves the space between cells transparent, so a white ground goes down first.
  SetSource(cr, Hex(0xFFFFFF));
  cairo_paint(cr);
  cairo_set_source_surface(cr, rec, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(rec);
  sheet.Save(out_png);
}

}  // namespace assets::art
