/*
 * Builds shapes as cairo paths and paints them in one common style. The shape builders trace on
 * the painter's context, hand back an owned copy and leave the context's path empty, so one shape
 * can be filled, stroked and clipped in turn. Body combines these steps into a finished part, with
 * gradient, shade and gloss all taking their direction from LightDir. Text drawing and a small
 * repeatable random generator complete the toolkit.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace assets::art {

namespace {

// Darker mixes towards this violet rather than black, which keeps shadows colourful.
const Color kShadowHue = Hex(0x3B2470);

// Adds steps + 1 points, both ends included, joined to the current point by a straight line. With
// from above to, the arc runs backwards, which Tube relies on.
void ArcPoints(cairo_t* cr, Pt c, double r, double from, double to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    double t = from + (to - from) * i / steps;
    cairo_line_to(cr, c.x + r * std::cos(t), c.y + r * std::sin(t));
  }
}

// Catmull-Rom segment from p1 to p2 as one Bezier curve.
void CurveSegment(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3) {
  // The curve's tangent at p1 is (p2 - p0) / 2, and a Bezier handle is a third of the tangent,
  // hence the sixth. The current point must already be p1.
  Pt c1 = p1 + (p2 - p0) * (1.0 / 6.0);
  Pt c2 = p2 - (p3 - p1) * (1.0 / 6.0);
  cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
}

Pt CatmullRom(Pt p0, Pt p1, Pt p2, Pt p3, double t) {
  double t2 = t * t, t3 = t2 * t;
  auto f = [&](double a, double b, double c, double d) {
    return 0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

// Each segment adds its start but not its end, so joints are not doubled; three points at 16 per
// segment give 33 samples. The missing neighbours at both ends are made by mirroring the second
// point through the end point.
std::vector<Pt> SampleSpine(const std::vector<Pt>& pts, int per_segment) {
  std::vector<Pt> out;
  if (pts.size() < 2) return pts;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Pt p0 = i == 0 ? pts[0] + (pts[0] - pts[1]) : pts[i - 1];
    Pt p3 = i + 2 < pts.size() ? pts[i + 2] : pts[i + 1] + (pts[i + 1] - pts[i]);
    for (int s = 0; s < per_segment; ++s) out.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, double(s) / per_segment));
  }
  out.push_back(pts.back());
  return out;
}

}  // namespace

Color Hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Color Mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, double alpha) {
  c.a = alpha;
  return c;
}

Color Darker(Color c, double amount) {
  Color d = Mix(c, kShadowHue, amount);
  // Mix blends alpha as well, so the original one is put back.
  d.a = c.a;
  return d;
}

Color Lighter(Color c, double amount) {
  Color d = Mix(c, kWhite, amount);
  d.a = c.a;
  return d;
}

Pt Lerp(Pt a, Pt b, double t) { return a + (b - a) * t; }

Pt Rotate(Pt p, double radians) {
  double c = std::cos(radians), s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Path& Path::operator=(Path&& other) noexcept {
  // Without this check, assigning a path to itself would free it and then lose it.
  if (this != &other) {
    if (path_) cairo_path_destroy(path_);
    path_ = other.path_;
    other.path_ = nullptr;
  }
  return *this;
}

Path::~Path() {
  if (path_) cairo_path_destroy(path_);
}

void SetSource(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

namespace {
// Clearing first keeps leftover points out of the shape, which also means that a path the caller
// was tracing on this context is lost. The copy holds user-space coordinates, so it follows
// whatever transform is active when it is appended later.
template <class F>
Path Build(cairo_t* cr, F&& build) {
  cairo_new_path(cr);
  build(cr);
  Path p(cairo_copy_path(cr));
  cairo_new_path(cr);
  return p;
}
}  // namespace

Path Painter::Circle(Pt c, double r) const { return Ellipse(c, r, r); }

Path Painter::Ellipse(Pt c, double rx, double ry, double angle) const {
  return Build(cr_, [&](cairo_t* cr) {
    const int n = 72;
    for (int i = 0; i < n; ++i) {
      double t = 2 * M_PI * i / n;
      Pt p = Rotate({rx * std::cos(t), ry * std::sin(t)}, angle) + c;
      if (i == 0) cairo_move_to(cr, p.x, p.y);
      else cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
  });
}

Path Painter::RoundRect(Box b, double radius) const {
  // Limits the radius to half the shorter side so that opposite arcs cannot cross.
  radius = std::min({radius, std::abs(b.Width()) / 2, std::abs(b.Height()) / 2});
  double x0 = std::min(b.x0, b.x1), x1 = std::max(b.x0, b.x1);
  double y0 = std::min(b.y0, b.y1), y1 = std::max(b.y0, b.y1);
  return Build(cr_, [&](cairo_t* cr) {
    cairo_move_to(cr, x0 + radius, y0);
    ArcPoints(cr, {x1 - radius, y0 + radius}, radius, -M_PI / 2, 0, 12);
    ArcPoints(cr, {x1 - radius, y1 - radius}, radius, 0, M_PI / 2, 12);
    ArcPoints(cr, {x0 + radius, y1 - radius}, radius, M_PI / 2, M_PI, 12);
    ArcPoints(cr, {x0 + radius, y0 + radius}, radius, M_PI, 1.5 * M_PI, 12);
    cairo_close_path(cr);
  });
}

Path Painter::Polygon(const std::vector<Pt>& pts) const {
  return Build(cr_, [&](cairo_t* cr) {
    for (size_t i = 0; i < pts.size(); ++i) {
      if (i == 0) cairo_move_to(cr, pts[i].x, pts[i].y);
      else cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
  });
}

Path Painter::RoundedPolygon(const std::vector<Pt>& pts, double radius) const {
  return Build(cr_, [&](cairo_t* cr) {
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
      Pt v = pts[i], a = pts[(i + n - 1) % n], b = pts[(i + 1) % n];
      auto toward = [&](Pt to) {
        double len = std::hypot(to.x - v.x, to.y - v.y);
        // Cutting at most half of each edge keeps the cuts of two neighbouring corners from
        // passing each other: on an edge 0.3 long, a radius of 0.2 cuts only 0.15 from either end.
        return Lerp(v, to, std::min(radius / len, 0.5));
      };
      Pt p1 = toward(a), p2 = toward(b);
      if (i == 0) cairo_move_to(cr, p1.x, p1.y);
      else cairo_line_to(cr, p1.x, p1.y);
      Pt c1 = Lerp(p1, v, 0.55), c2 = Lerp(p2, v, 0.55);
      cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
  });
}

Path Painter::Smooth(const std::vector<Pt>& pts) const {
  return Build(cr_, [&](cairo_t* cr) {
    const size_t n = pts.size();
    // Needs at least one point. The curve passes through each of them, and wrapping the indices
    // makes the join at the start as smooth as the others.
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 0; i < n; ++i) {
      CurveSegment(cr, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
    }
    cairo_close_path(cr);
  });
}

Path Painter::SmoothOpen(const std::vector<Pt>& pts) const {
  return Build(cr_, [&](cairo_t* cr) {
    const size_t n = pts.size();
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 0; i + 1 < n; ++i) {
      // An open curve has no neighbour beyond its ends, so one is mirrored, as in SampleSpine.
      Pt p0 = i == 0 ? pts[0] + (pts[0] - pts[1]) : pts[i - 1];
      Pt p3 = i + 2 < n ? pts[i + 2] : pts[i + 1] + (pts[i + 1] - pts[i]);
      CurveSegment(cr, p0, pts[i], pts[i + 1], p3);
    }
  });
}

Path Painter::Capsule(Pt a, Pt b, double ra, double rb) const { return Tube({a, b}, ra, rb); }

// Samples the spine, offsets the samples to both sides by a radius that goes from r0 to r1, and
// closes the two sides with round caps. The spine needs at least two points, since the radius
// divides by n - 1. The radius follows the sample number, not the distance, so uneven spine points
// give an uneven taper.
Path Painter::Tube(const std::vector<Pt>& spine, double r0, double r1) const {
  std::vector<Pt> s = spine.size() == 2 ? std::vector<Pt>{spine[0], Lerp(spine[0], spine[1], 0.5), spine[1]} : spine;
  std::vector<Pt> pts = SampleSpine(s, 16);
  const size_t n = pts.size();
  std::vector<Pt> normals(n);
  std::vector<double> radius(n);
  for (size_t i = 0; i < n; ++i) {
    Pt d = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
    double len = std::hypot(d.x, d.y);
    // Coinciding samples have no direction; this avoids dividing by zero.
    if (len < 1e-9) len = 1;
    normals[i] = {-d.y / len, d.x / len};
    radius[i] = r0 + (r1 - r0) * double(i) / double(n - 1);
  }
  return Build(cr_, [&](cairo_t* cr) {
    for (size_t i = 0; i < n; ++i) {
      Pt p = pts[i] + normals[i] * radius[i];
      if (i == 0) cairo_move_to(cr, p.x, p.y);
      else cairo_line_to(cr, p.x, p.y);
    }
    // The cap starts at the left normal and turns clockwise through the spine's direction to the
    // right side. For a spine running along +x that is 90 to -90 degrees, which leads into the way
    // back.
    double a_end = std::atan2(normals[n - 1].y, normals[n - 1].x);
    ArcPoints(cr, pts[n - 1], r1, a_end, a_end - M_PI, 18);
    for (size_t i = n; i-- > 0;) {
      Pt p = pts[i] - normals[i] * radius[i];
      cairo_line_to(cr, p.x, p.y);
    }
    double a_start = std::atan2(-normals[0].y, -normals[0].x);
    ArcPoints(cr, pts[0], r0, a_start, a_start - M_PI, 18);
    cairo_close_path(cr);
  });
}

Path Painter::Star(Pt c, double outer, double inner, int points, double angle) const {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    double r = i % 2 == 0 ? outer : inner;
    // The extra quarter turn puts the first outer tip on the +y axis when angle is 0.
    double t = angle + M_PI / 2 + M_PI * i / points;
    pts.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
  }
  return Polygon(pts);
}

Path Painter::Symmetric(const std::vector<Pt>& right_half) const {
  std::vector<Pt> loop = right_half;
  // The first and last points lie on the axis and are not mirrored, or they would appear twice: 7
  // points give a loop of 12. The list must not be empty, as size() - 1 is unsigned.
  for (size_t i = right_half.size() - 1; i-- > 1;) loop.push_back(Mirror(right_half[i]));
  return Smooth(loop);
}

void Painter::Append(const Path& p) const { cairo_append_path(cr_, p.get()); }

void Painter::Fill(const Path& p, Color c) const {
  cairo_new_path(cr_);
  Append(p);
  SetSource(cr_, c);
  cairo_fill(cr_);
}

void Painter::Stroke(const Path& p, Color c, double width) const {
  cairo_new_path(cr_);
  Append(p);
  SetSource(cr_, c);
  cairo_set_line_width(cr_, width);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr_);
}

Box Painter::Extents(const Path& p) const {
  cairo_new_path(cr_);
  Append(p);
  Box b;
  cairo_path_extents(cr_, &b.x0, &b.y0, &b.x1, &b.y1);
  cairo_new_path(cr_);
  return b;
}

Pt Painter::LightDir() const {
  // The vector points up and left in device space, towards the light. Converting it to user space
  // keeps highlights on the same side of the picture when a part is drawn rotated or flipped.
  double dx = -0.55, dy = -0.835;
  cairo_device_to_user_distance(cr_, &dx, &dy);
  double len = std::hypot(dx, dy);
  return {dx / len, dy / len};
}

// Measures the shape first, because Extents clears the current path, and then paints fill, shade,
// gloss and outline in that order so the line ends up on top. A negative gradient skips the fill,
// zero gives a flat one.
void Painter::Body(const Path& p, Color base, const Finish& finish) const {
  Box e = Extents(p);
  Pt light = LightDir();
  cairo_new_path(cr_);
  Append(p);
  if (finish.gradient < 0) {
    cairo_new_path(cr_);
  } else if (finish.gradient > 0) {
    Pt c = e.Center();
    double half = std::max(e.Width(), e.Height()) / 2;
    Pt a = c + light * half, b = c - light * half;
    cairo_pattern_t* g = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
    Color hi = Lighter(base, 0.22 * finish.gradient), lo = Darker(base, 0.10 * finish.gradient);
    cairo_pattern_add_color_stop_rgba(g, 0.0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(g, 0.5, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1.0, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
  } else {
    SetSource(cr_, base);
    cairo_fill(cr_);
  }
  if (finish.shade > 0) {
    // Depth is a fifth of the shorter side, and base.a thins the shadow of a translucent part.
    double depth = 0.2 * std::min(e.Width(), e.Height());
    ShadeCrescent(p, WithAlpha(Darker(base, 0.55), 0.42 * finish.shade * base.a), depth);
  }
  if (finish.gloss > 0) Gloss(p, finish.gloss);
  if (finish.outline) Outline(p);
}

// Each pass fills a large rectangle minus a copy of the shape moved towards the light. Inside the
// clip, only the sliver on the far side remains, the part that the moved copy no longer covers.
void Painter::ShadeCrescent(const Path& p, Color shade, double depth) const {
  ClipScope clip(*this, p);
  Pt light = LightDir();
  // Many thin crescents stacked make a soft edge without a blur filter.
  const int steps = 12;
  for (int i = 0; i < steps; ++i) {
    // The shift grows from 0.2 to 1.0 of depth, so the far edge is covered by all twelve passes
    // and the inner part by fewer, which fades the shade inwards.
    double k = depth * (0.2 + 0.8 * double(i) / (steps - 1));
    cairo_new_path(cr_);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
    cairo_rectangle(cr_, x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2);
    {
      // The shift applies only while the path is appended; restoring the transform leaves the
      // placed points where they are.
      Saved s(cr_);
      cairo_translate(cr_, light.x * k, light.y * k);
      Append(p);
    }
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    SetSource(cr_, WithAlpha(shade, shade.a / steps));
    cairo_fill(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  }
}

void Painter::Gloss(const Path& p, double strength) const {
  Box e = Extents(p);
  Pt light = LightDir();
  ClipScope clip(*this, p);
  Pt c = e.Center();
  Pt g{c.x + light.x * 0.27 * e.Width(), c.y + light.y * 0.27 * e.Height()};
  double angle = std::atan2(light.y, light.x) + M_PI / 2;
  double size = std::min(e.Width(), e.Height());
  Fill(Ellipse(g, 0.17 * size, 0.065 * size, angle), WithAlpha(kWhite, 0.42 * strength));
  // The dot sits 0.24 of size along the oval's long axis, past its half length of 0.17, so a small
  // gap stays between them.
  Pt dot = g + Rotate(light, -M_PI / 2) * (0.24 * size) - light * (0.01 * size);
  Fill(Circle(dot, 0.04 * size), WithAlpha(kWhite, 0.42 * strength));
}

void Painter::FillInside(const Path& clip, const Path& p, Color c) const {
  ClipScope scope(*this, clip);
  Fill(p, c);
}

// Clips can only shrink, so the state is saved here and the destructor's restore brings the old
// clip back. Transforms changed in between are undone as well.
ClipScope::ClipScope(const Painter& p, const Path& path) : cr_(p.cr()) {
  cairo_save(cr_);
  cairo_new_path(cr_);
  p.Append(path);
  cairo_clip(cr_);
}

ClipScope::~ClipScope() { cairo_restore(cr_); }

namespace {
void SelectFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}
}  // namespace

double TextWidth(cairo_t* cr, const std::string& text, double size) {
  Saved s(cr);
  SelectFont(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  return ext.x_advance;
}

double DrawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
  Saved s(cr);
  double size = style.size;
  if (style.max_width > 0) {
    // The outline adds its width on both sides, so it counts twice; a total of 200 against a limit
    // of 150 scales the font by 0.75.
    double w = TextWidth(cr, text, size) + 2 * style.outline_width;
    if (w > style.max_width) size *= style.max_width / w;
  }
  SelectFont(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Centre on the cap height so mixed-case words sit level.
  cairo_text_extents_t caps;
  cairo_text_extents(cr, "H", &caps);
  double x = cx - ext.x_advance / 2;
  // y_bearing is negative above the baseline: a cap height of 14 puts the baseline 7 below cy.
  double y = cy - caps.y_bearing / 2;
  auto path = [&](double dx, double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + dx, y + dy);
    cairo_text_path(cr, text.c_str());
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (style.shadow) {
    path(0, size * 0.07);
    SetSource(cr, WithAlpha(kInk, 0.35));
    if (style.outline_width > 0) {
      cairo_set_line_width(cr, style.outline_width * 2);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  if (style.outline_width > 0) {
    path(0, 0);
    SetSource(cr, style.outline);
    // The line is centred on the glyph edge, so it is stroked at double width; the fill drawn last
    // covers its inner half.
    cairo_set_line_width(cr, style.outline_width * 2);
    cairo_stroke(cr);
  }
  path(0, 0);
  SetSource(cr, style.fill);
  cairo_fill(cr);
  return ext.x_advance;
}

// The same starting state repeats the same sequence. The state must not be zero, as shifts and
// xors would keep it there.
uint32_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

double Rng::Real(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

// hi_exclusive must be above lo, or the modulo divides by zero. For Int(3, 7), a raw value of 10
// gives 3 + 10 % 4 = 5.
int Rng::Int(int lo, int hi_exclusive) { return lo + int(Next() % uint32_t(hi_exclusive - lo)); }

}  // namespace assets::art
