// Scenery pieces for the backgrounds and the app pictures: skies, glows, clouds,
// hills, trees, sparkles. They use the same light and palette as the characters
// but no ink outlines, so the dancing character always stands out in front.
#pragma once

#include <utility>
#include <vector>

#include "paint.h"

namespace assets::art::scenery {

using Stops = std::vector<std::pair<double, Color>>;

// Fills a box with a top-to-bottom gradient.
void Gradient(cairo_t* cr, Box area, const Stops& stops);
// Fills a path with a top-to-bottom gradient over its own height.
void FillGradient(const Painter& p, const Path& path, Color top, Color bottom);
void Glow(cairo_t* cr, Pt c, double r, Color color);
void Cloud(const Painter& p, Pt c, double w, Color fill);
// The ground under a wavy skyline y = base + amp * sin(2 pi x / period + phase).
void Hill(const Painter& p, double base, double amp, double period, double phase, Color top, Color bottom);
void Sun(const Painter& p, Pt c, double r, Color core, int rays);
void Moon(const Painter& p, Pt c, double r, Color color);
// Scatters `count` twinkles in `area`, none inside `keep_clear`.
void Twinkles(const Painter& p, Rng& rng, int count, Box area, Box keep_clear, Color color, double rmin, double rmax);
void Dots(const Painter& p, Rng& rng, int count, Box area, Box keep_clear, const std::vector<Color>& colors, double rmin, double rmax);
void PalmTree(const Painter& p, Pt base, double height, double lean, Color trunk, Color leaves);
void PineTree(const Painter& p, Pt base, double height, Color color, bool snowy);
void RoundTree(const Painter& p, Pt base, double height, Color trunk, Color crown);
void Flower(const Painter& p, Pt c, double r, Color petals, Color middle);
void Grass(const Painter& p, Rng& rng, double y, double height, Color color, int blades);
void Mountain(const Painter& p, Pt peak, double half_width, double base_y, Color color, bool snowcap);

// Outlines of the design space every background is drawn in.
constexpr double kWidth = 1080, kHeight = 1920;
// The band where the character dances, kept quiet.
constexpr Box kDanceBand{170, 560, 910, 1450};

}  // namespace assets::art::scenery
