/*
 * Paints backdrop pieces with cairo, each built from a few plain shapes laid back to front: glow
 * or shade first, then the body, then the highlights. Nothing is kept between calls; a piece
 * depends on its arguments, the context it draws on and, for the scattered ones, the caller's Rng,
 * which they advance. Most offsets and radii are fractions of one size argument, so a piece scales
 * as a whole. y grows downwards, so a minus sign means up.
 */
#include "scenery.h"

#include <cmath>

namespace assets::art::scenery {

namespace {

// The tests are strict: a point on the edge is outside, and a box of zero size holds no point,
// which is how a caller asks for no clear area.
bool Inside(Pt q, Box b) { return q.x > b.x0 && q.x < b.x1 && q.y > b.y0 && q.y < b.y1; }

// Draws points until one falls outside keep_clear. After 50 misses it settles for the area's
// top-left corner, so it ends even when keep_clear covers the whole area.
Pt RandomPoint(Rng& rng, Box area, Box keep_clear) {
  for (int tries = 0; tries < 50; ++tries) {
    Pt q{rng.Real(area.x0, area.x1), rng.Real(area.y0, area.y1)};
    if (!Inside(q, keep_clear)) return q;
  }
  return {area.x0, area.y0};
}

}  // namespace

void Gradient(cairo_t* cr, Box area, const Stops& stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, area.y0, 0, area.y1);
  for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, c.a);
  // cairo_fill takes the whole current path, so a path left over from earlier drawing has to go
  // first.
  cairo_new_path(cr);
  cairo_rectangle(cr, area.x0, area.y0, area.Width(), area.Height());
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context took its own reference in cairo_set_source, so this gives up only ours; without it
  // the pattern would leak.
  cairo_pattern_destroy(g);
}

// Paints the path's bounding box and lets the clip cut it to shape, so the two colours land on the
// path's own top and bottom.
void FillGradient(const Painter& p, const Path& path, Color top, Color bottom) {
  Box e = p.Extents(path);
  ClipScope clip(p, path);
  Gradient(p.cr(), e, {{0, top}, {1, bottom}});
}

void Glow(cairo_t* cr, Pt c, double r, Color color) {
  cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, color.a);
  // The light drops fast and then trails off: alpha 0.5 at the centre is 0.175 at 45% of the
  // radius and 0 at the rim, so the disc shows no edge.
  cairo_pattern_add_color_stop_rgba(g, 0.45, color.r, color.g, color.b, color.a * 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Cloud(const Painter& p, Pt c, double w, Color fill) {
  // Each row is x offset, y offset and radius as fractions of w. The puffs reach from -0.52 w to
  // 0.49 w, so w is about the cloud's width.
  const double puffs[][3] = {{-0.32, 0.02, 0.2}, {-0.1, -0.12, 0.26}, {0.16, -0.06, 0.22}, {0.34, 0.04, 0.15}};
  // The shade sits under the cloud, the puffs on top share one fill.
  for (auto& q : puffs) p.Fill(p.Circle({c.x + q[0] * w, c.y + q[1] * w + 0.05 * w}, q[2] * w), Darker(fill, 0.12));
  p.Fill(p.RoundRect({c.x - 0.45 * w, c.y - 0.02 * w, c.x + 0.48 * w, c.y + 0.19 * w}, 0.1 * w), Darker(fill, 0.12));
  for (auto& q : puffs) p.Fill(p.Circle({c.x + q[0] * w, c.y + q[1] * w}, q[2] * w), fill);
  p.Fill(p.RoundRect({c.x - 0.45 * w, c.y - 0.05 * w, c.x + 0.48 * w, c.y + 0.14 * w}, 0.09 * w), fill);
  p.Fill(p.Ellipse({c.x - 0.12 * w, c.y - 0.22 * w}, 0.1 * w, 0.04 * w, -0.3), WithAlpha(kWhite, 0.55));
}

void Hill(const Painter& p, double base, double amp, double period, double phase, Color top, Color bottom) {
  std::vector<Pt> pts;
  // 109 points from x = -20 to 1100, about 10 units apart. The overshoot keeps the ends of the rim
  // stroke off the canvas.
  for (int i = 0; i <= 108; ++i) {
    double x = -20 + (kWidth + 40) * i / 108.0;
    pts.push_back({x, base + amp * std::sin(2 * M_PI * x / period + phase)});
  }
  // These two corners close the ground below the canvas. They must stay the last two points,
  // because the crest is made by dropping them.
  pts.push_back({kWidth + 20, kHeight + 20});
  pts.push_back({-20, kHeight + 20});
  Path hill = p.Polygon(pts);
  // The gradient starts at the highest point the wave can reach, base - amp, not at each crest
  // point.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, base - amp, 0, kHeight);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_new_path(p.cr());
  p.Append(hill);
  cairo_set_source(p.cr(), g);
  cairo_fill(p.cr());
  cairo_pattern_destroy(g);
  // A lighter rim along the crest catches the light.
  std::vector<Pt> crest(pts.begin(), pts.end() - 2);
  p.Stroke(p.SmoothOpen(crest), WithAlpha(Lighter(top, 0.35), 0.8), 6);
}

void Sun(const Painter& p, Pt c, double r, Color core, int rays) {
  Glow(p.cr(), c, r * 3.2, WithAlpha(Lighter(core, 0.3), 0.55));
  for (int i = 0; i < rays; ++i) {
    double a = 2 * M_PI * i / rays;
    // A ray is a triangle with its base at 1.12 r and its tip at 1.55 r. For r = 100 that leaves a
    // gap of about 11 between disc and ray.
    Pt tip = c + Pt{std::cos(a), std::sin(a)} * (r * 1.55);
    Pt l = c + Pt{std::cos(a - 0.12), std::sin(a - 0.12)} * (r * 1.12);
    Pt rr = c + Pt{std::cos(a + 0.12), std::sin(a + 0.12)} * (r * 1.12);
    p.Fill(p.RoundedPolygon({l, tip, rr}, r * 0.06), WithAlpha(core, 0.85));
  }
  p.Fill(p.Circle(c, r), core);
  // The highlight reaches 0.28 r + 0.62 r = 0.9 r from the centre, so it stays on the disc without
  // a clip.
  p.Fill(p.Circle(c + Pt{-0.2 * r, -0.2 * r}, r * 0.62), WithAlpha(Lighter(core, 0.45), 0.7));
}

void Moon(const Painter& p, Pt c, double r, Color color) {
  Glow(p.cr(), c, r * 2.6, WithAlpha(color, 0.35));
  p.Fill(p.Circle(c, r), color);
  p.Fill(p.Circle(c + Pt{0.3 * r, 0.2 * r}, r * 0.2), WithAlpha(Darker(color, 0.2), 0.5));
  p.Fill(p.Circle(c + Pt{-0.35 * r, 0.35 * r}, r * 0.13), WithAlpha(Darker(color, 0.2), 0.5));
  p.Fill(p.Circle(c + Pt{-0.1 * r, -0.4 * r}, r * 0.1), WithAlpha(Darker(color, 0.2), 0.5));
}

void Twinkles(const Painter& p, Rng& rng, int count, Box area, Box keep_clear, Color color, double rmin, double rmax) {
  for (int i = 0; i < count; ++i) {
    Pt q = RandomPoint(rng, area, keep_clear);
    double r = rng.Real(rmin, rmax);
    // Only the dot branch draws an opacity, so a change to this test shifts every random value
    // after it.
    if (rng.Int(0, 3) == 0) p.Fill(p.Star(q, r, r * 0.3, 4), color);
    else p.Fill(p.Circle(q, r * 0.35), WithAlpha(color, rng.Real(0.5, 1.0)));
  }
}

// colors must hold at least one entry, since one is picked by index for each dot.
void Dots(const Painter& p, Rng& rng, int count, Box area, Box keep_clear, const std::vector<Color>& colors, double rmin, double rmax) {
  for (int i = 0; i < count; ++i) {
    Pt q = RandomPoint(rng, area, keep_clear);
    // One draw at a time, so every processor draws them in the same order.
    const Color color = colors[size_t(rng.Int(0, int(colors.size())))];
    const double r = rng.Real(rmin, rmax);
    p.Fill(p.Circle(q, r), color);
  }
}

void PalmTree(const Painter& p, Pt base, double height, double lean, Color trunk, Color leaves) {
  Pt top = base + Pt{lean * height, -height};
  // The middle point gets an extra quarter of the lean: halfway up, the trunk has already moved
  // 75% of the way sideways, which bows it.
  Path t = p.Tube({base, Lerp(base, top, 0.5) + Pt{lean * height * 0.25, 0}, top}, height * 0.055, height * 0.03);
  p.Fill(t, trunk);
  for (int i = 0; i < 6; ++i) {
    double y = 0.15 + i * 0.14;
    p.Stroke(p.SmoothOpen({Lerp(base, top, y) + Pt{-height * 0.05, 0}, Lerp(base, top, y) + Pt{height * 0.05, -height * 0.01}}),
             Darker(trunk, 0.2), height * 0.012);
  }
  for (int i = 0; i < 6; ++i) {
    // The leaves fan out almost 89 degrees to each side of straight up. The 0.55 added below sinks
    // their tips, so the outer pair hangs about 0.24 height under the top and the middle pair
    // rises 0.18 above it.
    double a = -M_PI / 2 + (i - 2.5) * 0.62;
    Pt tip = top + Pt{std::cos(a), std::sin(a) + 0.55} * (height * 0.45);
    Pt mid = Lerp(top, tip, 0.5) + Pt{0, -height * 0.08};
    Path leaf = p.Tube({top, mid, tip}, height * 0.05, height * 0.012);
    p.Fill(leaf, i % 2 ? leaves : Darker(leaves, 0.12));
  }
  for (double dx : {-0.03, 0.03}) p.Fill(p.Circle(top + Pt{dx * height, height * 0.04}, height * 0.04), Darker(trunk, 0.3));
}

void PineTree(const Painter& p, Pt base, double height, Color color, bool snowy) {
  p.Fill(p.RoundRect({base.x - height * 0.05, base.y - height * 0.15, base.x + height * 0.05, base.y}, 4), Hex(0x8A5A3C));
  for (int i = 0; i < 3; ++i) {
    // Tiers go from the bottom up, each over the one below. For height 100 they start 12, 39 and
    // 66 above the base and their tips are at 54, 81 and 108, before the corners are rounded.
    double y0 = base.y - height * (0.12 + 0.27 * i);
    double w = height * (0.38 - 0.09 * i);
    Pt tip{base.x, y0 - height * 0.42};
    Path tier = p.RoundedPolygon({{base.x - w, y0}, tip, {base.x + w, y0}}, height * 0.03);
    p.Fill(tier, i % 2 ? color : Darker(color, 0.1));
    if (snowy) {
      // The snow is drawn wider than the tier and 5 units above its tip; the clip trims it to the
      // slopes.
      ClipScope clip(p, tier);
      p.Fill(p.Polygon({{tip.x - w, tip.y + height * 0.16}, {tip.x, tip.y - 5}, {tip.x + w, tip.y + height * 0.16}, {tip.x + w * 0.3, tip.y + height * 0.2},
                        {tip.x, tip.y + height * 0.15}, {tip.x - w * 0.3, tip.y + height * 0.21}}),
             Hex(0xFFFFFF));
    }
  }
}

void RoundTree(const Painter& p, Pt base, double height, Color trunk, Color crown) {
  p.Fill(p.Capsule(base, base + Pt{0, -height * 0.55}, height * 0.06, height * 0.045), trunk);
  Pt c = base + Pt{0, -height * 0.68};
  const double puffs[][3] = {{-0.2, 0.05, 0.22}, {0.2, 0.05, 0.22}, {0, -0.12, 0.26}, {0, 0.1, 0.22}};
  for (auto& q : puffs) p.Fill(p.Circle(c + Pt{q[0] * height, q[1] * height}, q[2] * height), Darker(crown, 0.12));
  // The lit puffs are a little smaller and shifted up and left, so the darker ones show as shade
  // at the lower right.
  for (auto& q : puffs) p.Fill(p.Circle(c + Pt{q[0] * height - 0.03 * height, q[1] * height - 0.04 * height}, q[2] * height * 0.92), crown);
  p.Fill(p.Ellipse(c + Pt{-0.1 * height, -0.22 * height}, 0.08 * height, 0.04 * height, -0.4), WithAlpha(kWhite, 0.3));
}

void Flower(const Painter& p, Pt c, double r, Color petals, Color middle) {
  for (int i = 0; i < 5; ++i) {
    double a = 2 * M_PI * i / 5 - M_PI / 2;
    p.Fill(p.Circle(c + Pt{std::cos(a), std::sin(a)} * (r * 0.62), r * 0.45), petals);
  }
  p.Fill(p.Circle(c, r * 0.38), middle);
  p.Fill(p.Circle(c + Pt{-r * 0.1, -r * 0.1}, r * 0.14), WithAlpha(kWhite, 0.5));
}

void Grass(const Painter& p, Rng& rng, double y, double height, Color color, int blades) {
  for (int i = 0; i < blades; ++i) {
    double x = rng.Real(-10, kWidth + 10);
    double h = height * rng.Real(0.6, 1.2);
    double lean = rng.Real(-0.3, 0.3) * h;
    p.Fill(p.RoundedPolygon({{x - 7, y}, {x + lean, y - h}, {x + 7, y}}, 2), color);
  }
}

void Mountain(const Painter& p, Pt peak, double half_width, double base_y, Color color, bool snowcap) {
  Path m = p.RoundedPolygon({{peak.x - half_width, base_y}, peak, {peak.x + half_width, base_y}}, 30);
  p.Fill(m, color);
  {
    ClipScope clip(p, m);
    p.Fill(p.Polygon({peak, {peak.x + half_width, base_y}, {peak.x + half_width * 0.1, base_y}}), WithAlpha(Darker(color, 0.3), 0.35));
    if (snowcap) {
      // The cap covers the top 30%, where the slope's half width is w. Its sides go out to 1.2 w
      // so that the clip, not the polygon, forms the edge.
      double h = (base_y - peak.y) * 0.3;
      double w = half_width * 0.3;
      p.Fill(p.Polygon({{peak.x - w * 1.2, peak.y + h}, {peak.x, peak.y - 10}, {peak.x + w * 1.2, peak.y + h}, {peak.x + w * 0.4, peak.y + h * 0.75},
                        {peak.x, peak.y + h * 1.05}, {peak.x - w * 0.5, peak.y + h * 0.8}}),
             Hex(0xFFFFFF));
    }
  }
}

}  // namespace assets::art::scenery
