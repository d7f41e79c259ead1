// The shared drawing toolkit: colours, paths, and the one way every shape of the
// game is painted (flat fill, soft shade away from the light, a highlight toward
// it, a thick dark outline). Everything else in the generator draws through it,
// so all pictures keep the same light, ink and line weight.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assets::art {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

Color Hex(uint32_t rgb, double alpha = 1.0);
Color Mix(Color a, Color b, double t);
Color WithAlpha(Color c, double alpha);
// Shadows lean toward a cool violet rather than black, which keeps the palette bright.
Color Darker(Color c, double amount);
Color Lighter(Color c, double amount);

// The ink of every outline in the game.
inline const Color kInk = Hex(0x2A2140);
inline const Color kWhite = Hex(0xFFFFFF);

struct Pt {
  double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
inline Pt Mirror(Pt p) { return {-p.x, p.y}; }
Pt Lerp(Pt a, Pt b, double t);
Pt Rotate(Pt p, double radians);

// A shape kept as a Cairo path in the user space it was built in.
class Path {
 public:
  Path() = default;
  explicit Path(cairo_path_t* path) : path_(path) {}
  Path(const Path&) = delete;
  Path& operator=(const Path&) = delete;
  Path(Path&& other) noexcept : path_(other.path_) { other.path_ = nullptr; }
  Path& operator=(Path&& other) noexcept;
  ~Path();
  cairo_path_t* get() const { return path_; }

 private:
  cairo_path_t* path_ = nullptr;
};

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double Width() const { return x1 - x0; }
  double Height() const { return y1 - y0; }
  Pt Center() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// How a body is finished after its flat fill.
struct Finish {
  double shade = 1.0;     // strength of the shade crescent, 0 for none
  double gloss = 1.0;     // strength of the highlight, 0 for none
  double gradient = 1.0;  // strength of the light-to-dark fill gradient; < 0: no fill at all
  bool outline = true;
};

class Painter;

// Saves the state and clips to a shape until it goes out of scope.
class ClipScope {
 public:
  ClipScope(const Painter& p, const Path& path);
  ~ClipScope();
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  cairo_t* cr_;
};

class Painter {
 public:
  // line: the outline width in the current user units.
  Painter(cairo_t* cr, double line) : cr_(cr), line_(line) {}
  cairo_t* cr() const { return cr_; }
  double line() const { return line_; }
  double detail() const { return line_ * 0.6; }

  // Shapes.
  Path Circle(Pt c, double r) const;
  Path Ellipse(Pt c, double rx, double ry, double angle = 0) const;
  Path RoundRect(Box b, double radius) const;
  Path Polygon(const std::vector<Pt>& pts) const;
  // A polygon whose corners are rounded off by about radius.
  Path RoundedPolygon(const std::vector<Pt>& pts, double radius) const;
  // A closed curve through every point (Catmull-Rom, turned into Bezier segments).
  Path Smooth(const std::vector<Pt>& pts) const;
  // An open curve through every point.
  Path SmoothOpen(const std::vector<Pt>& pts) const;
  // A tapered tube with round ends, for limbs.
  Path Capsule(Pt a, Pt b, double ra, double rb) const;
  // A tube along a smooth curve whose radius goes from r0 to r1.
  Path Tube(const std::vector<Pt>& spine, double r0, double r1) const;
  Path Star(Pt c, double outer, double inner, int points, double angle = 0) const;
  // The right half of a left-right symmetric outline (from top centre, down the
  // right side, to bottom centre), closed through its mirror image.
  Path Symmetric(const std::vector<Pt>& right_half) const;

  // Painting.
  void Fill(const Path& p, Color c) const;
  void Stroke(const Path& p, Color c, double width) const;
  void Outline(const Path& p) const { Stroke(p, kInk, line_); }
  void DetailLine(const Path& p) const { Stroke(p, kInk, detail()); }
  // The full treatment: fill, gradient, shade, highlight, outline.
  void Body(const Path& p, Color base, const Finish& finish = {}) const;
  // The same, with markings painted inside the shape before its shade and outline,
  // so spots and patches get the same light as the shape they sit on.
  template <class Inside>
  void Body(const Path& p, Color base, const Finish& finish, Inside&& inside) const {
    Finish flat = finish;
    flat.shade = flat.gloss = 0;
    flat.outline = false;
    Body(p, base, flat);
    {
      ClipScope clip(*this, p);
      inside();
    }
    Finish rest = finish;
    rest.gradient = -1;
    Body(p, base, rest);
  }
  // A darker crescent on the side away from the light, clipped to the shape.
  void ShadeCrescent(const Path& p, Color shade, double depth) const;
  void Gloss(const Path& p, double strength = 1.0) const;
  // Fill clipped to another shape (patches, spots, bellies).
  void FillInside(const Path& clip, const Path& p, Color c) const;
  Box Extents(const Path& p) const;
  // Unit vector toward the light (up-left on screen) in user units.
  Pt LightDir() const;

  void Append(const Path& p) const;

 private:
  cairo_t* cr_;
  double line_;
};

// Saves the transform and restores it when going out of scope.
class Saved {
 public:
  explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~Saved() { cairo_restore(cr_); }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

 private:
  cairo_t* cr_;
};

void SetSource(cairo_t* cr, Color c);

// Text in the game's font. The user space must have y going down.
struct TextStyle {
  double size = 48;
  Color fill = kWhite;
  Color outline = kInk;
  double outline_width = 0;  // 0: no outline
  double max_width = 0;      // shrink to fit when > 0
  bool shadow = false;
};
// Draws text centred on (cx, cy); returns the width drawn.
double DrawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
double TextWidth(cairo_t* cr, const std::string& text, double size);

// Small deterministic generator so that every run draws the same pictures.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t Next();
  double Real(double lo, double hi);
  int Int(int lo, int hi_exclusive);

 private:
  uint32_t state_;
};

}  // namespace assets::art
