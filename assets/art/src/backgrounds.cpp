// The 26 dance stages and the garden. Each is drawn in a 1080 x 1920 design
// space and written smaller: the game stretches it over the screen, and soft
// flat shapes survive the stretch well while keeping the files small. Detail
// lives at the top and bottom; the middle band, where the character dances,
// stays quiet.
#include <cmath>
#include <functional>
#include <string>

#include "canvas.h"
#include "jobs.h"
#include "scenery.h"

namespace assets::art {

namespace {

using namespace scenery;

// Two thirds of the design size in both directions, so shapes keep their proportions when
// WriteStage scales them down.
constexpr int kOutWidth = 720, kOutHeight = 1280;
const Box kAll{0, 0, kWidth, kHeight};
// An empty box, passed to the scattering helpers by scenes that have no area to name there.
const Box kNothing{0, 0, 0, 0};

// A floor for the stage: a band from y to the bottom with a soft top edge.
void Floor(const Painter& p, double y, Color top, Color bottom) {
  Gradient(p.cr(), {0, y, kWidth, kHeight}, {{0, top}, {1, bottom}});
  // The lip runs from 6 above y to 10 below it, and 20 past both sides, so its rounded ends fall
  // outside the picture. For y = 1560 it covers 1554 to 1570.
  p.Fill(p.RoundRect({-20, y - 6, kWidth + 20, y + 10}, 6), Lighter(top, 0.25));
}

// Painted from back to front: sky, sun and clouds, sea, sand, then the things on the sand. The
// sea's band ends at 1500, a little below the 1480 given for the sand, so the sand has to come
// after it to cover that edge.
void Beach(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x4FC3F7)}, {0.6, Hex(0xB3E9FF)}, {1, Hex(0xB3E9FF)}});
  Sun(p, {860, 230}, 95, Hex(0xFFE066), 12);
  Cloud(p, {250, 260}, 300, Hex(0xFFFFFF));
  Cloud(p, {640, 430}, 200, Hex(0xFFFFFF));
  Gradient(p.cr(), {0, 1250, kWidth, 1500}, {{0, Hex(0x29B6F6)}, {1, Hex(0x0288D1)}});
  // Nine wave dashes 130 apart, from x 60 to 1100, stepping through three rows at 1300, 1340 and
  // 1380.
  for (int i = 0; i < 9; ++i) p.Fill(p.Ellipse({60.0 + 130 * i, 1300.0 + 40 * (i % 3)}, 40, 6), WithAlpha(kWhite, 0.6));
  Hill(p, 1480, 18, 700, 0.5, Hex(0xFFE0A3), Hex(0xF5C16C));
  PalmTree(p, {70, 1600}, 720, 0.18, Hex(0xB07B4F), Hex(0x4CAF50));
  PalmTree(p, {1020, 1640}, 620, -0.2, Hex(0xB07B4F), Hex(0x66BB6A));
  // A beach ball and a few shells on the sand.
  Pt ball{860, 1750};
  p.Fill(p.Circle(ball, 70), Hex(0xFFFFFF));
  // Three coloured patches sit 45 out from the centre, a third of a turn apart. Each reaches 45 +
  // 55 = 100 from the centre, past the ball's radius of 70, so without the clip they would stick
  // out over the sand.
  for (int i = 0; i < 3; ++i) {
    ClipScope clip(p, p.Circle(ball, 70));
    double a = i * 2 * M_PI / 3;
    p.Fill(p.Ellipse(ball + Pt{std::cos(a), std::sin(a)} * 45, 55, 26, a), i == 0 ? Hex(0xFF5A5F) : i == 1 ? Hex(0x4FC3F7) : Hex(0xFFD23F));
  }
  p.Fill(p.Star({220, 1800}, 42, 18, 5, 0.3), Hex(0xFF8A65));
  // The second box surrounds the beach ball, which covers x 790 to 930 and y 1680 to 1820.
  Dots(p, rng, 14, {0, 1560, kWidth, 1900}, {700, 1650, 950, 1850}, {Hex(0xF2B45C), Hex(0xFFF1D0)}, 5, 10);
}

void NightCity(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x141B4D)}, {0.55, Hex(0x4A2C7A)}, {1, Hex(0x7B3F8C)}});
  Twinkles(p, rng, 70, {0, 0, kWidth, 900}, kNothing, Hex(0xFFF6C8), 6, 16);
  Moon(p, {230, 260}, 90, Hex(0xFFF2C4));
  // Heights above the floor line, used in turn. Entries 3 to 5 are lowered further by the 0.8
  // below, so 470 becomes 376; those buildings stand from x 435 to 900 and keep the middle of the
  // skyline low.
  const double heights[] = {720, 560, 820, 470, 380, 430, 600, 780, 520};
  double x = -30;
  // Widths cycle through 130, 155 and 180, so the buildings start at -30, 100, 255, 435 and so on
  // until one would start beyond the right edge.
  for (int i = 0; x < kWidth; ++i) {
    double w = 130 + 25 * (i % 3);
    double h = heights[i % 9] * (i % 9 >= 3 && i % 9 <= 5 ? 0.8 : 1.0);
    // The floor line is kHeight - 360 = 1560, so a height of 720 puts the roof at 840. The body
    // runs on to the bottom of the picture and the floor painted later covers its foot. The 8
    // taken off the width leaves a gap between neighbours.
    Box b{x, kHeight - 360 - h, x + w - 8, kHeight};
    Color c = i % 2 ? Hex(0x2B2257) : Hex(0x352A68);
    p.Fill(p.RoundRect(b, 8), c);
    // The last row starts above 1520 and is 28 high, so it ends by 1548, clear of the floor's lip
    // at 1554.
    for (double wy = b.y0 + 30; wy < kHeight - 400; wy += 56) {
      for (double wx = b.x0 + 20; wx < b.x1 - 30; wx += 40) {
        // Each window takes one draw, row by row, so a change to the building sizes or the window
        // spacing also changes which windows are lit.
        bool lit = rng.Int(0, 3) != 0;
        p.Fill(p.RoundRect({wx, wy, wx + 20, wy + 28}, 4), lit ? Hex(0xFFD966) : Hex(0x463C80));
      }
    }
    x += w;
  }
  Floor(p, 1560, Hex(0x3A3350), Hex(0x232033));
  // Six road dashes, 100 long with gaps of 80, from x 40 to 1040, which leaves the same margin of
  // 40 at both sides.
  for (int i = 0; i < 6; ++i) p.Fill(p.RoundRect({40.0 + 180 * i, 1720, 140.0 + 180 * i, 1736}, 8), Hex(0xFFD966));
  // The post goes down to 1570, just over the floor's edge. The glow comes before the lamp so that
  // the lamp stays crisp on top of it.
  for (double lx : {80.0, 1000.0}) {
    p.Fill(p.RoundRect({lx - 8, 1160, lx + 8, 1570}, 6), Hex(0x1E1A30));
    Glow(p.cr(), {lx, 1160}, 110, WithAlpha(Hex(0xFFE08A), 0.7));
    p.Fill(p.Circle({lx, 1160}, 26), Hex(0xFFF2C4));
  }
}

void Space(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x0B0830)}, {0.5, Hex(0x25155E)}, {1, Hex(0x3C1D6E)}});
  Glow(p.cr(), {200, 500}, 420, WithAlpha(Hex(0x8E44AD), 0.35));
  Glow(p.cr(), {900, 1200}, 380, WithAlpha(Hex(0x2E86DE), 0.3));
  Twinkles(p, rng, 110, kAll, kNothing, Hex(0xFFFFFF), 5, 16);
  // A ringed planet and a little moon.
  Pt planet{800, 320};
  const double tilt = -0.3;
  // The ring is painted in two goes: whole here, then the planet over it, then its front half
  // again. That order is what makes the ring seem to pass behind the planet and in front of it.
  p.Stroke(p.Ellipse(planet, 230, 50, tilt), Hex(0xFFE3B8), 14);
  p.Fill(p.Circle(planet, 130), Hex(0xFF8A65));
  {
    // The clip keeps the cloud bands and the shade on the planet. The shade is a circle of radius
    // 140 moved 50 right and 50 down, so it leaves a bright crescent at the upper left.
    ClipScope clip(p, p.Circle(planet, 130));
    for (int i = -2; i <= 2; ++i) p.Fill(p.Ellipse(planet + Pt{0, 45.0 * i}, 160, 14, tilt), WithAlpha(Hex(0xE5674F), 0.6));
    p.Fill(p.Circle(planet + Pt{50, 50}, 140), WithAlpha(Hex(0x5B2A6E), 0.25));
  }
  {
    // The front half of the ring passes over the planet.
    ClipScope clip(p, p.Polygon({planet + Rotate({-400, 0}, tilt), planet + Rotate({400, 0}, tilt), planet + Rotate({400, 400}, tilt),
                                 planet + Rotate({-400, 400}, tilt)}));
    // Same ellipse, colour and line width as the first ring, or the two halves would not join. The
    // clip is the area below the ring's long axis, turned by the same tilt, and at 400 to either
    // side it is wider than the ring's 230.
    p.Stroke(p.Ellipse(planet, 230, 50, tilt), Hex(0xFFE3B8), 14);
  }
  p.Fill(p.Circle({170, 220}, 55), Hex(0x9FA8DA));
  p.Fill(p.Circle({185, 205}, 14), WithAlpha(Hex(0x7986CB), 0.8));
  // The planet surface we stand on.
  Hill(p, 1520, 25, 900, 1.0, Hex(0x7E57C2), Hex(0x4527A0));
  // Each crater is a light ellipse with a darker one 6 lower inside it. The rim that stays visible
  // is 14 thick at the top and 2 at the bottom, which makes the hole look deep.
  for (Pt c : {Pt{170, 1680}, Pt{540, 1800}, Pt{900, 1650}, Pt{330, 1860}}) {
    p.Fill(p.Ellipse(c, 80, 24), Hex(0x5E35B1));
    p.Fill(p.Ellipse(c + Pt{0, 6}, 64, 16), Hex(0x4A2A96));
  }
}

// `top` is the centre of the sweet and `stick` is measured from there, so the disc hides the first
// `r` of it: with r = 110 and stick = 520, 410 shows below the disc.
void Lollipop(const Painter& p, Pt top, double r, double stick, Color a, Color b) {
  p.Fill(p.RoundRect({top.x - 8, top.y, top.x + 8, top.y + stick}, 6), Hex(0xFFFFFF));
  p.Fill(p.Circle(top, r), a);
  // Four spiral arms start at the centre a quarter turn apart. Each turns 2.5 * pi, one and a
  // quarter turns, while its distance grows evenly to 0.95 r; halfway along, at k = 20, it is
  // 0.475 r out.
  for (int i = 0; i < 4; ++i) {
    std::vector<Pt> spiral;
    for (int k = 0; k <= 40; ++k) {
      double t = k / 40.0;
      double ang = t * 2.5 * M_PI + i * M_PI / 2;
      spiral.push_back(top + Pt{std::cos(ang), std::sin(ang)} * (r * t * 0.95));
    }
    p.Stroke(p.SmoothOpen(spiral), b, r * 0.16);
  }
  p.Fill(p.Ellipse(top + Pt{-r * 0.35, -r * 0.4}, r * 0.22, r * 0.1, -0.6), WithAlpha(kWhite, 0.5));
}

// The lollipops are painted before the hills, so the hills can cover the ends of their sticks,
// which reach y 1570 and 1590. The sprinkles come before the two gumdrops, so none lies on top of
// a gumdrop.
void CandyLand(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0xFFB3D9)}, {0.6, Hex(0xFFE0F0)}, {1, Hex(0xFFF0E0)}});
  Cloud(p, {260, 240}, 320, Hex(0xFFF0FA));
  Cloud(p, {800, 380}, 260, Hex(0xE8D8FF));
  Lollipop(p, {120, 1050}, 110, 520, Hex(0xFF6FAE), Hex(0xFFFFFF));
  Lollipop(p, {960, 1130}, 95, 460, Hex(0x7CC8FF), Hex(0xFFFFFF));
  Hill(p, 1470, 40, 560, 0.3, Hex(0xFF9ECF), Hex(0xF06292));
  Hill(p, 1640, 30, 420, 2.0, Hex(0xC39BFF), Hex(0x9575CD));
  Dots(p, rng, 60, {0, 1500, kWidth, kHeight}, kNothing, {Hex(0xFFFFFF), Hex(0xFFE066), Hex(0x7CE3B0), Hex(0x7CC8FF)}, 5, 9);
  for (Pt c : {Pt{300, 1760}, Pt{780, 1800}}) {
    p.Fill(p.Smooth({c + Pt{-60, 30}, c + Pt{-45, -40}, c + Pt{0, -60}, c + Pt{45, -40}, c + Pt{60, 30}}), Hex(0x7CE3B0));
    p.Fill(p.Ellipse(c + Pt{-18, -30}, 14, 8, -0.5), WithAlpha(kWhite, 0.6));
  }
}

void Disco(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x1A0B3D)}, {0.6, Hex(0x3A0F5C)}, {1, Hex(0x230A3A)}});
  const Color beams[] = {Hex(0xFF4FD8), Hex(0x4FC3FF), Hex(0xFFE14F), Hex(0x7CFF8A)};
  // Each beam widens from 40 at the ceiling to 340 at y 1560. The tops are 280 apart but the feet
  // 520, so the beams fan out: the first goes from x 120 to -240, the last from 960 to 1320. The
  // floor, painted later from 1500 down, covers their ends.
  for (int i = 0; i < 4; ++i) {
    double x = 120 + 280 * i;
    double tx = 540 + (i - 1.5) * 520;
    p.Fill(p.Polygon({{x - 20, 0}, {x + 20, 0}, {tx + 170, 1560}, {tx - 170, 1560}}), WithAlpha(beams[i], 0.13));
  }
  // The mirror ball.
  Pt ball{540, 230};
  // The rod ends at 130, inside the ball, whose top is at 120, so no gap shows between them.
  p.Fill(p.RoundRect({534, 0, 546, 130}, 4), Hex(0x9E9E9E));
  Glow(p.cr(), ball, 260, WithAlpha(Hex(0xFFFFFF), 0.3));
  p.Fill(p.Circle(ball, 110), Hex(0xB0BEC5));
  {
    ClipScope clip(p, p.Circle(ball, 110));
    // The tiles are 20 wide on a pitch of 22, which lets the ball's base colour show as thin
    // seams. The grid reaches 5 * 22 + 10 = 120 from the centre, past the radius of 110, so the
    // clip gives it its round edge.
    for (int j = -5; j <= 5; ++j) {
      for (int i = -5; i <= 5; ++i) {
        Color c = (i + j) % 2 ? Hex(0xECEFF1) : Hex(0x90A4AE);
        p.Fill(p.RoundRect({ball.x + i * 22.0 - 10, ball.y + j * 22.0 - 10, ball.x + i * 22.0 + 10, ball.y + j * 22.0 + 10}, 3), c);
      }
    }
    p.Fill(p.Circle(ball + Pt{50, 50}, 120), WithAlpha(Hex(0x37474F), 0.3));
  }
  // The second box surrounds the mirror ball, which covers x 430 to 650 and y 120 to 340.
  Twinkles(p, rng, 40, {0, 0, kWidth, 700}, {380, 80, 700, 380}, Hex(0xFFFFFF), 8, 18);
  // The lit floor in perspective.
  Gradient(p.cr(), {0, 1500, kWidth, kHeight}, {{0, Hex(0x2A0F45)}, {1, Hex(0x120620)}});
  const Color tiles[] = {Hex(0xFF4FD8), Hex(0x4FC3FF), Hex(0xFFE14F), Hex(0x7CFF8A), Hex(0xB388FF)};
  for (int row = 0; row < 4; ++row) {
    // Rows grow towards the viewer: the first is 88 high (1520 to 1608), the next 144 (to 1752)
    // and the next 200, which runs past the bottom of the picture.
    double y0 = 1520 + row * row * 28 + row * 60, y1 = 1520 + (row + 1) * (row + 1) * 28 + (row + 1) * 60;
    for (int col = -6; col <= 6; ++col) {
      // Turns a column number into x at a given depth. A column is 90 wide at y 1520 and 180 at y
      // 1780, and all the column lines aim at one point, x 540 and y 1260.
      auto xat = [&](double y, double c) { return 540 + c * 90 * (1 + (y - 1520) / 260); };
      Pt a{xat(y0, col - 0.5) + 4, y0 + 4}, b{xat(y0, col + 0.5) - 4, y0 + 4}, c{xat(y1, col + 0.5) - 4, y1 - 4}, d{xat(y1, col - 0.5) + 4, y1 - 4};
      // The 7 keeps the sum positive for the leftmost column, -6. Without it the remainder could
      // be negative, and the cast would turn that into a huge index.
      Color t = tiles[size_t((col + 7 + row * 2) % 5)];
      p.Fill(p.Polygon({a, b, c, d}), WithAlpha(t, (col + row) % 2 ? 0.85 : 0.35));
    }
  }
}

// Grows from `base` along `angle`. Since y runs down, pi / 2 points straight down and 0 to the
// right. The sides bulge by 0.28 of the length a little before the middle, and the vein is bent
// slightly so it looks less stiff.
void Leaf(const Painter& p, Pt base, double len, double angle, Color c) {
  Pt dir{std::cos(angle), std::sin(angle)};
  Pt n{-dir.y, dir.x};
  Pt tip = base + dir * len;
  Path leaf = p.Smooth({base, Lerp(base, tip, 0.45) + n * (len * 0.28), tip, Lerp(base, tip, 0.45) - n * (len * 0.28)});
  p.Fill(leaf, c);
  p.Stroke(p.SmoothOpen({base, Lerp(base, tip, 0.5) + n * (len * 0.02), tip}), Darker(c, 0.25), len * 0.025);
}

// Painted from the far trees forward: the hill goes over the trunks' feet, and the vines, the
// framing leaves, the grass and the flowers come after it.
void Jungle(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x9BE7C4)}, {0.6, Hex(0xD4F5C9)}, {1, Hex(0xC5E8A0)}});
  Glow(p.cr(), {540, 300}, 500, WithAlpha(Hex(0xFFFDE0), 0.6));
  for (int i = 0; i < 5; ++i) RoundTree(p, {100.0 + 220 * i, 1500}, 420 + 60 * (i % 2), Hex(0x6D4C41), i % 2 ? Hex(0x66BB6A) : Hex(0x43A047));
  Hill(p, 1480, 20, 500, 0.0, Hex(0x7CB342), Hex(0x33691E));
  // Hanging vines and leaves frame the top.
  for (int i = 0; i < 7; ++i) {
    double x = 40 + 165 * i;
    // The remainder cycles through 0, 1 and 2, so the vines hang 180, 300 and 420 long in turn.
    // They start at -10, above the top edge, so their cut ends don't show.
    double len = 180 + 120 * ((i * 37) % 3);
    p.Stroke(p.SmoothOpen({{x, -10}, {x + 20, len * 0.5}, {x - 10, len}}), Hex(0x558B2F), 10);
    Leaf(p, {x - 10, len}, 70, M_PI / 2 + 0.4, Hex(0x7CB342));
  }
  // The leaves start above the picture and lean to the right and to the left in turn, so
  // neighbours cross and close the canopy.
  for (int i = 0; i < 9; ++i) Leaf(p, {double(-40 + 140 * i), -30}, 260, M_PI / 2 + (i % 2 ? 0.5 : -0.5), i % 2 ? Hex(0x2E7D32) : Hex(0x388E3C));
  // The right side mirrors the left in its angles but sits 50 lower, so the two don't look copied.
  // The topmost leaves tilt up by 0.3, and each further one turns 0.15 downwards. Their bases lie
  // 30 outside the picture.
  for (int i = 0; i < 6; ++i) {
    Leaf(p, {-30, 900.0 + 150 * i}, 260, -0.3 + 0.15 * i, Hex(0x2E7D32));
    Leaf(p, {kWidth + 30, 950.0 + 150 * i}, 260, M_PI + 0.3 - 0.15 * i, Hex(0x388E3C));
  }
  Grass(p, rng, 1930, 140, Hex(0x558B2F), 60);
  for (Pt c : {Pt{200, 1750}, Pt{880, 1800}, Pt{560, 1860}}) Flower(p, c, 34, Hex(0xFF7043), Hex(0xFFEB3B));
}

void Snow(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x8EC9FF)}, {0.65, Hex(0xE3F2FF)}, {1, Hex(0xFFFFFF)}});
  Mountain(p, {300, 820}, 520, 1500, Hex(0xA7C4E8), true);
  Mountain(p, {820, 900}, 460, 1500, Hex(0x90B4E0), true);
  Hill(p, 1430, 45, 800, 0.8, Hex(0xFFFFFF), Hex(0xDCEBFA));
  // The pines come after the hill, so they stand on the snow, while the mountains painted before
  // it are cut off by its edge.
  for (Pt b : {Pt{80, 1560}, Pt{190, 1500}, Pt{960, 1540}}) PineTree(p, b, 420, Hex(0x2E7D5B), true);
  // A snowman keeping watch.
  Pt s{880, 1760};
  // The body's top is at 1665 and the head's bottom at 1685, so the two circles overlap. The scarf
  // covers 1665 to 1690 and is painted last, to hide the joint.
  p.Fill(p.Circle(s, 95), Hex(0xFFFFFF));
  p.Fill(p.Circle(s + Pt{0, -140}, 65), Hex(0xFFFFFF));
  // The shade is as large as the body but moved 20 right and 25 down, and it is not clipped, so it
  // also falls on the snow at the lower right.
  p.Fill(p.Circle(s + Pt{20, 25}, 95), WithAlpha(Hex(0xBBD4EE), 0.4));
  for (double dx : {-20.0, 20.0}) p.Fill(p.Circle(s + Pt{dx, -155}, 8), Hex(0x263238));
  p.Fill(p.RoundedPolygon({s + Pt{0, -140}, s + Pt{70, -128}, s + Pt{0, -122}}, 4), Hex(0xFF8A3D));
  p.Fill(p.RoundRect({s.x - 70, s.y - 95, s.x + 70, s.y - 70}, 12), Hex(0xE53935));
  // The flakes come last, in front of the whole scene, and kDanceBand is passed as the second box.
  Dots(p, rng, 90, kAll, kDanceBand, {WithAlpha(kWhite, 0.9), WithAlpha(kWhite, 0.6)}, 4, 10);
}

void Underwater(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x4DD0E1)}, {0.5, Hex(0x0097A7)}, {1, Hex(0x005F73)}});
  // Shafts of light that widen from 70 at the surface to 140 at y 1400 and slant to the right.
  // They are faint enough for the water's gradient to show through.
  for (int i = 0; i < 5; ++i) {
    double x = 100 + 220 * i;
    p.Fill(p.Polygon({{x - 30, 0}, {x + 40, 0}, {x + 200, 1400}, {x + 60, 1400}}), WithAlpha(kWhite, 0.07));
  }
  Hill(p, 1580, 25, 650, 1.2, Hex(0xFFE0A3), Hex(0xE0B36A));
  // The spine has seven points from y 1640 up by `h`, swaying by up to 25. The sway is zero at the
  // root, so `x` is exactly where the plant stands. The tube narrows from 22 to 6 towards the tip.
  auto weed = [&](double x, double h, Color c) {
    std::vector<Pt> spine;
    for (int k = 0; k <= 6; ++k) spine.push_back({x + 25 * std::sin(k * 1.1), 1640 - h * k / 6});
    p.Fill(p.Tube(spine, 22, 6), c);
  };
  weed(60, 620, Hex(0x2E7D32));
  weed(130, 440, Hex(0x43A047));
  weed(1000, 560, Hex(0x388E3C));
  weed(930, 360, Hex(0x66BB6A));
  for (Pt c : {Pt{300, 1700}, Pt{760, 1740}}) {
    // Five coral branches fan out around straight up, which is -pi / 2 here, at steps of 0.45
    // radians. The outer ones lean 0.9 to either side.
    for (int k = 0; k < 5; ++k) {
      double a = -M_PI / 2 + (k - 2) * 0.45;
      p.Fill(p.Capsule(c, c + Pt{std::cos(a), std::sin(a)} * 130, 22, 14), k % 2 ? Hex(0xFF7A8A) : Hex(0xFF9E80));
    }
  }
  // `d` is the way the fish faces: the eye lies 30 ahead of the centre, and the tail reaches from
  // 50 to 100 behind it, all multiplied by `s`.
  auto fish = [&](Pt c, double s, Color col, bool left) {
    double d = left ? -1 : 1;
    p.Fill(p.Ellipse(c, 60 * s, 36 * s), col);
    p.Fill(p.Polygon({c + Pt{-d * 50 * s, 0}, c + Pt{-d * 100 * s, -34 * s}, c + Pt{-d * 100 * s, 34 * s}}), col);
    p.Fill(p.Circle(c + Pt{d * 30 * s, -8 * s}, 8 * s), Hex(0x1E1530));
  };
  fish({220, 330}, 1.0, Hex(0xFFB300), false);
  fish({860, 480}, 0.8, Hex(0xFF7043), true);
  fish({780, 1500}, 0.7, Hex(0xFFEE58), true);
  for (int i = 0; i < 40; ++i) {
    // The braces matter: their values are worked out from left to right, so x takes the first draw
    // and y the second on any compiler. Plain function arguments have no such order.
    Pt q{rng.Real(0, kWidth), rng.Real(0, 1600)};
    // A bubble that lands where the character dances is dropped, not placed again, so fewer than
    // 40 may appear. It is dropped before its size is drawn, so a change to the band also shifts
    // the bubbles after it.
    if (q.x > kDanceBand.x0 && q.x < kDanceBand.x1 && q.y > kDanceBand.y0 && q.y < kDanceBand.y1) continue;
    double r = rng.Real(8, 24);
    p.Stroke(p.Circle(q, r), WithAlpha(kWhite, 0.7), 4);
    p.Fill(p.Circle(q + Pt{-r * 0.35, -r * 0.35}, r * 0.25), WithAlpha(kWhite, 0.7));
  }
}

void Volcano(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x4A1C40)}, {0.45, Hex(0xC0392B)}, {0.75, Hex(0xFF8C42)}, {1, Hex(0xFFB26B)}});
  Glow(p.cr(), {540, 520}, 420, WithAlpha(Hex(0xFFD166), 0.5));
  Path cone = p.RoundedPolygon({{80, 1450}, {420, 560}, {660, 560}, {1000, 1450}}, 40);
  p.Fill(cone, Hex(0x5D3A4A));
  {
    // Lava and shade are given as rough shapes. The clip trims them to the cone, including the
    // corners that the radius of 40 rounds off.
    ClipScope clip(p, cone);
    p.Fill(p.Smooth({{420, 560}, {660, 560}, {640, 700}, {600, 900}, {560, 800}, {520, 980}, {470, 760}, {440, 700}}), Hex(0xFF6B35));
    // The shade goes from the middle of the crater to the right foot, so the light seems to come
    // from the left.
    p.Fill(p.Polygon({{540, 560}, {1000, 1450}, {600, 1450}}), WithAlpha(Hex(0x2E1A28), 0.3));
  }
  // Each puff of smoke is 70 further right, 90 higher and 40 larger than the one before, from
  // (440, 430) at size 160 to (650, 160) at size 280. The column drifts and spreads as it rises.
  for (int i = 0; i < 4; ++i) Cloud(p, {440.0 + 70 * i, 430.0 - 90 * i}, 160.0 + 40 * i, WithAlpha(Hex(0x8E7A8A), 0.85));
  Hill(p, 1460, 30, 600, 0.4, Hex(0x4A3340), Hex(0x2A1C26));
  for (int i = 0; i < 5; ++i) {
    double x = 80 + 230 * i;
    p.Stroke(p.SmoothOpen({{x, 1560}, {x + 40, 1650}, {x - 20, 1760}, {x + 30, 1900}}), Hex(0xFF7A2F), 10);
  }
  Dots(p, rng, 35, {0, 0, kWidth, 560}, kNothing, {Hex(0xFFD166), Hex(0xFF8C42)}, 4, 9);
}

void Desert(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x7FD3F5)}, {0.6, Hex(0xFFE9B8)}, {1, Hex(0xFFE1A0)}});
  Sun(p, {780, 280}, 110, Hex(0xFFD54F), 14);
  // The three numbers are the centre's x, the height of the tip and half the width of the base.
  // Both pyramids stand on y 1420, below the 1400 of the dune that is painted over their feet.
  for (auto pyr : {std::array<double, 3>{280, 1050, 260}, std::array<double, 3>{560, 1150, 170}}) {
    Path pyramid = p.Polygon({{pyr[0] - pyr[2], 1420}, {pyr[0], pyr[1]}, {pyr[0] + pyr[2], 1420}});
    p.Fill(pyramid, Hex(0xF2C46D));
    // The shaded face shares the tip and the right corner. Its inner edge meets the ground at a
    // fifth of the half width: for the first pyramid, 280 + 0.2 * 260 = 332.
    p.Fill(p.Polygon({{pyr[0], pyr[1]}, {pyr[0] + pyr[2], 1420}, {pyr[0] + pyr[2] * 0.2, 1420}}), Hex(0xD9A24E));
  }
  Hill(p, 1400, 35, 900, 0.2, Hex(0xFFD180), Hex(0xF2A950));
  Hill(p, 1600, 30, 700, 2.4, Hex(0xF7B865), Hex(0xE09040));
  // Heights follow `h` but the arms' reach to the sides is fixed, so the shorter cactus looks
  // stouter. The left arm leaves the trunk at 0.45 h and the right one at 0.6 h, which keeps it
  // from looking symmetrical.
  auto cactus = [&](Pt base, double h) {
    Color g = Hex(0x4CAF50);
    p.Fill(p.Capsule(base, base + Pt{0, -h}, 45, 45), g);
    p.Fill(p.Tube({base + Pt{0, -h * 0.45}, base + Pt{-90, -h * 0.5}, base + Pt{-95, -h * 0.8}}, 28, 28), g);
    p.Fill(p.Tube({base + Pt{0, -h * 0.6}, base + Pt{80, -h * 0.62}, base + Pt{85, -h * 0.9}}, 25, 25), g);
    p.Stroke(p.Polygon({base + Pt{-15, -h}, base + Pt{-15, 0}}), Darker(g, 0.2), 6);
    p.Stroke(p.Polygon({base + Pt{15, -h}, base + Pt{15, 0}}), Darker(g, 0.2), 6);
    Flower(p, base + Pt{0, -h - 40}, 24, Hex(0xFF6FAE), Hex(0xFFE066));
  };
  cactus({120, 1720}, 380);
  cactus({950, 1780}, 300);
  Dots(p, rng, 20, {0, 1640, kWidth, kHeight}, kNothing, {Hex(0xD9903F), Hex(0xFFE1A0)}, 5, 10);
}

void RainbowMeadow(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x64B5F6)}, {0.6, Hex(0xC8E9FF)}, {1, Hex(0xE8F8FF)}});
  const Color bands[] = {Hex(0xFF6B6B), Hex(0xFFA94D), Hex(0xFFE066), Hex(0x69DB7C), Hex(0x4DABF7), Hex(0x9775FA)};
  // The radii step by 42 while the lines are 44 wide, so neighbouring bands overlap by 2 and no
  // sky shows between them. These are whole circles, and the hills painted later cover their lower
  // parts.
  for (int i = 0; i < 6; ++i) {
    Path arc = p.Circle({540, 1150}, 720 - 42 * i);
    p.Stroke(arc, bands[i], 44);
  }
  Cloud(p, {150, 900}, 300, Hex(0xFFFFFF));
  Cloud(p, {930, 900}, 300, Hex(0xFFFFFF));
  Hill(p, 1380, 50, 900, 0.0, Hex(0x8BD35A), Hex(0x5CB338));
  Hill(p, 1560, 40, 650, 1.7, Hex(0x6CC24A), Hex(0x3E9B2A));
  // Each flower takes three draws: x, y and size. Its colour comes from the index, so changing the
  // palette leaves the positions as they are.
  for (int i = 0; i < 22; ++i) {
    Pt c{rng.Real(20, kWidth - 20), rng.Real(1620, 1890)};
    const Color petals[] = {Hex(0xFF8FB8), Hex(0xFFFFFF), Hex(0xFFE066), Hex(0xB79CFF)};
    Flower(p, c, rng.Real(16, 26), petals[i % 4], Hex(0xFFB300));
  }
}

void Savanna(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x5E2B7E)}, {0.35, Hex(0xE0576B)}, {0.65, Hex(0xFF9A4D)}, {1, Hex(0xFFC46B)}});
  Twinkles(p, rng, 20, {0, 0, kWidth, 380}, kNothing, Hex(0xFFF1D6), 5, 12);
  // Centred at 1380 with a radius of 200 and painted before the hill at 1430, so the sun looks
  // half set.
  Sun(p, {540, 1380}, 200, Hex(0xFFD166), 0);
  Hill(p, 1430, 20, 900, 0.3, Hex(0xB5542E), Hex(0x7A3320));
  // The crown's main ellipse spans 0.78 h to 1.02 h above the ground and the trunk ends at 0.85 h,
  // so they overlap without a gap. The smaller ellipse, up and to the left, makes the flat top
  // uneven.
  auto acacia = [&](Pt base, double h) {
    Color c = Hex(0x3B1E2C);
    p.Fill(p.Tube({base, base + Pt{-10, -h * 0.5}, base + Pt{20, -h * 0.85}}, 20, 12), c);
    p.Fill(p.Ellipse(base + Pt{20, -h * 0.9}, h * 0.55, h * 0.12), c);
    p.Fill(p.Ellipse(base + Pt{-h * 0.15, -h * 0.98}, h * 0.35, h * 0.09), c);
  };
  acacia({140, 1500}, 560);
  acacia({950, 1470}, 420);
  Hill(p, 1640, 25, 500, 1.1, Hex(0x8A3E24), Hex(0x4A2016));
  Grass(p, rng, 1930, 110, Hex(0x4A2016), 50);
}

void AutumnForest(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0xFFD9A8)}, {0.6, Hex(0xFFF0D9)}, {1, Hex(0xFBE3C0)}});
  const Color crowns[] = {Hex(0xF57C00), Hex(0xE64A19), Hex(0xFFB300), Hex(0xD84315)};
  // Sizes repeat every three trees and colours every four, so none of the six trees is an exact
  // copy of another.
  for (int i = 0; i < 6; ++i) RoundTree(p, {40.0 + 200 * i, 1480}, 460 + 80 * (i % 3), Hex(0x6D4C41), crowns[i % 4]);
  Hill(p, 1460, 25, 700, 0.6, Hex(0xD7A86E), Hex(0xA97142));
  // The path widens from 240 at the hill to 720 at y 1930, just past the bottom edge, and so seems
  // to lead away from the viewer.
  Path path = p.Polygon({{420, 1460}, {660, 1460}, {900, 1930}, {180, 1930}});
  p.Fill(path, Hex(0xE9C58F));
  for (int i = 0; i < 30; ++i) {
    Pt q{rng.Real(0, kWidth), rng.Real(0, kHeight)};
    // A leaf skipped here has taken two draws, while one that stays takes three more. A change to
    // the band therefore changes the leaves that follow.
    if (q.x > kDanceBand.x0 && q.x < kDanceBand.x1 && q.y > kDanceBand.y0 && q.y < kDanceBand.y1) continue;
    // Drawn one by one, in this order: draws inside one call's arguments would come in whatever
    // order the compiler evaluates them, which differs between processors.
    const Color crown = crowns[size_t(rng.Int(0, 4))];
    const double turn = rng.Real(0, 2 * M_PI);
    const double size = rng.Real(30, 50);
    Leaf(p, q, size, turn, crown);
  }
}

void Circus(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0xFFF3E0)}, {1, Hex(0xFFE0B2)}});
  // Tent stripes fanning from the top centre.
  for (int i = 0; i < 16; ++i) {
    // The half turn below the top point is split into 16 equal wedges, and neighbours share an
    // edge. The sides are 2600 long because the bottom corners of the picture are about 2190 away
    // from that point.
    double a0 = M_PI * i / 16, a1 = M_PI * (i + 1) / 16;
    Pt top{540, -200};
    p.Fill(p.Polygon({top, top + Pt{std::cos(a0), std::sin(a0)} * 2600, top + Pt{std::cos(a1), std::sin(a1)} * 2600}),
           i % 2 ? Hex(0xE53935) : Hex(0xFFF8F0));
  }
  Glow(p.cr(), {540, 1000}, 600, WithAlpha(Hex(0xFFF8E1), 0.6));
  // Bunting across the top.
  for (int row = 0; row < 2; ++row) {
    double y = 160 + row * 160;
    p.Stroke(p.SmoothOpen({{-10, y}, {540, y + 80}, {1090, y}}), Hex(0x6D4C41), 6);
    for (int i = 0; i < 10; ++i) {
      double x = 30 + 110 * i;
      // A parabola that follows the string: no sag at x -10 and 1090, where the string ends, and
      // the full 80 at 540. The first flag, at x 30, hangs about 11 below `y`.
      double yy = y + 80 * (1 - std::pow((x - 540) / 550, 2));
      const Color flags[] = {Hex(0xFFD23F), Hex(0x4FC3F7), Hex(0x7CE3B0), Hex(0xB388FF)};
      // Adding the row shifts the colours by one, so flags of the same colour don't hang right
      // under each other.
      p.Fill(p.Polygon({{x - 40, yy}, {x + 40, yy}, {x, yy + 90}}), flags[(i + row) % 4]);
    }
  }
  // The ring.
  p.Fill(p.Ellipse({540, 1690}, 620, 260), Hex(0xC62828));
  p.Fill(p.Ellipse({540, 1700}, 560, 220), Hex(0xF4D03F));
  p.Fill(p.Ellipse({540, 1700}, 520, 195), Hex(0xE8B930));
  Twinkles(p, rng, 20, {0, 1400, kWidth, kHeight}, kNothing, Hex(0xFFFFFF), 8, 16);
}

void PirateCove(const Painter& p, Rng& rng) {
  // Sky and sea share one gradient. The quick change between 0.5 and 0.62 is the horizon, so full
  // sea colour starts at about y 1190, and the ship's hull, from 1130 to 1210, sits across it.
  Gradient(p.cr(), kAll, {{0, Hex(0xFFB088)}, {0.5, Hex(0xFFD9B0)}, {0.62, Hex(0x4FC3F7)}, {1, Hex(0x0277BD)}});
  Sun(p, {200, 300}, 80, Hex(0xFFE082), 10);
  Cloud(p, {760, 260}, 260, Hex(0xFFF3E6));
  // A ship on the horizon.
  Pt ship{820, 1150};
  p.Fill(p.Smooth({ship + Pt{-170, -20}, ship + Pt{170, -20}, ship + Pt{130, 60}, ship + Pt{-130, 60}}), Hex(0x6D4C41));
  // The mast comes after the hull and before the sail, which hides its middle. The flag below
  // starts at the mast's right edge, 6 from the centre, and at its top, 330 up.
  p.Fill(p.RoundRect({ship.x - 6, ship.y - 330, ship.x + 6, ship.y - 10}, 4), Hex(0x4E342E));
  p.Fill(p.Smooth({ship + Pt{-120, -300}, ship + Pt{110, -300}, ship + Pt{130, -150}, ship + Pt{110, -60}, ship + Pt{-120, -60}, ship + Pt{-100, -180}}), Hex(0xFFF8E7));
  p.Fill(p.Circle(ship + Pt{0, -190}, 36), Hex(0x263238));
  p.Fill(p.Polygon({ship + Pt{6, -330}, ship + Pt{90, -310}, ship + Pt{6, -290}}), Hex(0xE53935));
  for (int i = 0; i < 10; ++i) p.Fill(p.Ellipse({50.0 + 110 * i, 1260.0 + 60 * (i % 3)}, 44, 7), WithAlpha(kWhite, 0.5));
  Hill(p, 1520, 40, 1200, 0.2, Hex(0xFFE0A3), Hex(0xE9B872));
  PalmTree(p, {100, 1620}, 620, 0.15, Hex(0xA1887F), Hex(0x43A047));
  // A treasure chest.
  Box chest{780, 1660, 1000, 1800};
  p.Fill(p.RoundRect(chest, 16), Hex(0x8D5524));
  // The lid's lower corners are at 1680, inside the chest, whose top edge is at 1660, so the two
  // join without a gap. The sparkles then go in a box that reaches from above the lid to just
  // inside the chest.
  p.Fill(p.Smooth({{780, 1680}, {890, 1600}, {1000, 1680}}), Hex(0xA0662D));
  p.Fill(p.RoundRect({880, 1660, 900, 1800}, 4), Hex(0xFFC107));
  Twinkles(p, rng, 8, {760, 1560, 1020, 1680}, kNothing, Hex(0xFFF176), 10, 20);
}

void Castle(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0xB39DDB)}, {0.6, Hex(0xF8BBD0)}, {1, Hex(0xFFE0EC)}});
  Twinkles(p, rng, 25, {0, 0, kWidth, 500}, kNothing, Hex(0xFFFFFF), 6, 14);
  // `top` is the upper edge of the wall, and the roof rises a further 1.3 * w. For the first tower
  // that puts the wall at 700, the roof's tip at 505 and the pennant's at 445. The roof's base is
  // 4 lower than the wall's edge, so no line of sky shows between them.
  auto tower = [&](double x, double top, double w, Color wall, Color roof) {
    p.Fill(p.RoundRect({x - w / 2, top, x + w / 2, 1500}, 6), wall);
    p.Fill(p.RoundedPolygon({{x - w / 2 - 20, top + 4}, {x, top - w * 1.3}, {x + w / 2 + 20, top + 4}}, 8), roof);
    p.Fill(p.RoundRect({x - w * 0.15, top + 60, x + w * 0.15, top + 130}, w * 0.15), Hex(0x7E57C2));
    p.Fill(p.Polygon({{x, top - w * 1.3}, {x, top - w * 1.3 - 60}, {x + 50, top - w * 1.3 - 40}}), Hex(0xFFD54F));
  };
  tower(120, 700, 150, Hex(0xF3E5F5), Hex(0xEC407A));
  tower(960, 760, 140, Hex(0xF3E5F5), Hex(0xEC407A));
  tower(300, 980, 120, Hex(0xEDE7F6), Hex(0xAB47BC));
  tower(780, 1000, 120, Hex(0xEDE7F6), Hex(0xAB47BC));
  Cloud(p, {540, 380}, 280, Hex(0xFFFFFF));
  // Painted after the towers, whose walls run down to 1500, so the hill gives them their ground
  // line.
  Hill(p, 1480, 30, 800, 0.3, Hex(0x9CCC65), Hex(0x689F38));
  for (int i = 0; i < 12; ++i) Flower(p, {rng.Real(20, kWidth - 20), rng.Real(1600, 1880)}, 20, Hex(0xFFFFFF), Hex(0xFFC107));
}

void Farm(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x81D4FA)}, {0.65, Hex(0xE1F5FE)}, {1, Hex(0xF1F8E9)}});
  Sun(p, {880, 220}, 85, Hex(0xFFEB3B), 12);
  Cloud(p, {260, 300}, 280, Hex(0xFFFFFF));
  Hill(p, 1330, 40, 1000, 0.9, Hex(0xAED581), Hex(0x7CB342));
  // The red barn.
  Box barn{30, 1000, 330, 1420};
  // The roof goes first. Its base at 1010 is 10 below the top of the wall, which then covers it
  // and leaves a straight eave.
  p.Fill(p.Polygon({{10, 1010}, {180, 860}, {350, 1010}}), Hex(0x8D2B22));
  p.Fill(p.RoundRect(barn, 6), Hex(0xD84335));
  p.Fill(p.RoundRect({110, 1200, 250, 1420}, 6), Hex(0xFFF3E0));
  // The two strokes run from corner to corner of the door in the barn's red.
  p.Stroke(p.Polygon({{110, 1200}, {250, 1420}}), Hex(0xD84335), 14);
  p.Stroke(p.Polygon({{250, 1200}, {110, 1420}}), Hex(0xD84335), 14);
  p.Fill(p.Circle({180, 1080}, 40), Hex(0xFFF3E0));
  // Fence along the field.
  Hill(p, 1500, 20, 700, 0.1, Hex(0x9CCC65), Hex(0x558B2F));
  // Posts 24 wide stand 100 apart, and the two rails are painted after them, so they run in front.
  // Posts and rails both come after the field at 1500 and stand on it.
  for (int i = 0; i < 11; ++i) p.Fill(p.RoundRect({20.0 + 100 * i, 1410, 44.0 + 100 * i, 1560}, 8), Hex(0xFFF8E1));
  for (double y : {1440.0, 1500.0}) p.Fill(p.RoundRect({0, y, kWidth, y + 20}, 6), Hex(0xFFF8E1));
  for (Pt c : {Pt{170, 1760}, Pt{900, 1720}}) {
    p.Fill(p.RoundRect({c.x - 110, c.y - 70, c.x + 110, c.y + 70}, 40), Hex(0xF9D56E));
    for (int k = -1; k <= 1; ++k) p.Stroke(p.Polygon({{c.x - 100, c.y + k * 30.0}, {c.x + 100, c.y + k * 30.0}}), Hex(0xE0B040), 5);
  }
  Grass(p, rng, 1930, 90, Hex(0x689F38), 40);
}

void CherryBlossom(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0xFFD6E8)}, {0.6, Hex(0xFFF0F6)}, {1, Hex(0xF3E5F5)}});
  Mountain(p, {540, 900}, 560, 1450, Hex(0xC5CAE9), true);
  // `d` turns the sideways steps round, so the second tree leans left, into the picture, as the
  // first leans right. The trunk ends at `top`, at full height, and the side branch at `twig`, at
  // 0.72 of it.
  auto blossom = [&](Pt base, double h, bool mirror) {
    double d = mirror ? -1 : 1;
    Pt top = base + Pt{d * 110, -h};
    Pt twig = base + Pt{d * 330, -h * 0.72};
    p.Fill(p.Tube({base, base + Pt{d * 30, -h * 0.5}, top}, 30, 14), Hex(0x6D4C41));
    p.Fill(p.Tube({base + Pt{d * 40, -h * 0.55}, base + Pt{d * 200, -h * 0.66}, twig}, 16, 8), Hex(0x6D4C41));
    // Offset to the right, offset down and radius of the puffs that make up one tuft.
    const double puffs[][3] = {{-90, 10, 85}, {0, -40, 100}, {90, 0, 85}, {30, 70, 80}, {-60, 70, 70}};
    for (Pt c : {top, twig}) {
      // The tuft at the top of the trunk has full size and the one on the branch 0.7. The exact
      // comparison works because `c` is a copy of one of the two points, and their x values are
      // 220 apart.
      double k = c.x == top.x ? 1.0 : 0.7;
      // The dark puffs are finished before a light one is painted. In a single loop the dark edge
      // of a later puff would cut across the light puffs next to it. They are 12 lower, so they
      // show as shade along the underside.
      for (auto& q : puffs) p.Fill(p.Circle(c + Pt{q[0] * k, q[1] * k + 12}, q[2] * k), Hex(0xE7799F));
      for (auto& q : puffs) p.Fill(p.Circle(c + Pt{q[0] * k, q[1] * k}, q[2] * k * 0.95), Hex(0xF8A5C2));
      p.Fill(p.Circle(c + Pt{-30 * k, -50 * k}, 40 * k), Hex(0xFCC8DA));
    }
  };
  blossom({60, 1500}, 900, false);
  blossom({1020, 1500}, 760, true);
  Hill(p, 1470, 20, 800, 0.5, Hex(0xA5D6A7), Hex(0x66BB6A));
  // A pond with lily pads in the garden.
  p.Fill(p.Ellipse({760, 1740}, 250, 80), Hex(0x4FC3F7));
  p.Fill(p.Ellipse({760, 1752}, 230, 62), Hex(0x29B6F6));
  for (Pt c : {Pt{650, 1740}, Pt{840, 1765}}) {
    p.Fill(p.Ellipse(c, 42, 16), Hex(0x66BB6A));
    Flower(p, c + Pt{8, -8}, 14, Hex(0xFFFFFF), Hex(0xFFC107));
  }
  for (int i = 0; i < 40; ++i) {
    Pt q{rng.Real(0, kWidth), rng.Real(0, kHeight)};
    if (q.x > kDanceBand.x0 && q.x < kDanceBand.x1 && q.y > kDanceBand.y0 && q.y < kDanceBand.y1) continue;
    // A turn of up to pi is enough, since an ellipse looks the same after half a turn.
    p.Fill(p.Ellipse(q, 12, 7, rng.Real(0, M_PI)), Hex(0xF48FB1));
  }
}

void Playground(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x4FC3F7)}, {0.6, Hex(0xB3E5FC)}, {1, Hex(0xE1F5FE)}});
  Cloud(p, {220, 250}, 280, Hex(0xFFFFFF));
  Cloud(p, {820, 420}, 240, Hex(0xFFFFFF));
  Hill(p, 1450, 15, 900, 0.2, Hex(0x9CCC65), Hex(0x689F38));
  // Slide on the left.
  p.Fill(p.RoundRect({60, 1000, 84, 1500}, 10), Hex(0x1E88E5));
  p.Fill(p.RoundRect({200, 1000, 224, 1500}, 10), Hex(0x1E88E5));
  // Six rungs from y 1060 to 1460. They run from 70 to 214 and so end within both posts.
  for (double y = 1060; y < 1480; y += 80) p.Fill(p.RoundRect({70, y, 214, y + 16}, 6), Hex(0x42A5F5));
  // The slide starts at x 212, in the middle of the right post, and curves down and away from the
  // ladder.
  p.Fill(p.Tube({{212, 1000}, {300, 1200}, {380, 1480}}, 26, 26), Hex(0xFFCA28));
  // Swings on the right.
  p.Fill(p.Polygon({{760, 1500}, {820, 1020}, {840, 1020}, {790, 1500}}), Hex(0xE53935));
  p.Fill(p.Polygon({{1060, 1500}, {1000, 1020}, {980, 1020}, {1030, 1500}}), Hex(0xE53935));
  // The beam is painted after the legs and covers their upper ends at 1020.
  p.Fill(p.RoundRect({800, 1010, 1020, 1040}, 10), Hex(0xC62828));
  // Two swings, each with ropes 20 to either side of its centre. The ropes end at 1340, 5 below
  // the top of the seat, which is painted over their ends.
  for (double x : {860.0, 960.0}) {
    p.Stroke(p.Polygon({{x - 20, 1040}, {x - 20, 1340}}), Hex(0x616161), 6);
    p.Stroke(p.Polygon({{x + 20, 1040}, {x + 20, 1340}}), Hex(0x616161), 6);
    p.Fill(p.RoundRect({x - 35, 1335, x + 35, 1355}, 6), Hex(0xFFCA28));
  }
  // Sandbox.
  p.Fill(p.RoundRect({380, 1700, 700, 1850}, 20), Hex(0x8D6E63));
  // The sand lies inside the frame, leaving wood 20 wide at the sides and 15 at the top and
  // bottom.
  p.Fill(p.RoundRect({400, 1715, 680, 1835}, 14), Hex(0xFFE0A3));
  p.Fill(p.RoundRect({470, 1740, 530, 1790}, 8), Hex(0xE53935));
  Grass(p, rng, 1930, 80, Hex(0x7CB342), 40);
  for (int i = 0; i < 8; ++i) Flower(p, {rng.Real(40, kWidth - 40), rng.Real(1560, 1680)}, 18, Hex(0xFFFFFF), Hex(0xFFC107));
}

void Aurora(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x08153A)}, {0.55, Hex(0x123A5E)}, {1, Hex(0x1E5A78)}});
  Twinkles(p, rng, 80, {0, 0, kWidth, 1100}, kNothing, Hex(0xFFFFFF), 5, 13);
  const Color ribbons[] = {Hex(0x4DFFB4), Hex(0x7C4DFF), Hex(0x18FFFF)};
  for (int i = 0; i < 3; ++i) {
    std::vector<Pt> spine;
    // Nine points from x -100 to 1180, so both ends lie outside the picture. Each ribbon is 120
    // lower than the one before, and its wave is shifted, so the three don't run in parallel.
    for (int k = 0; k <= 8; ++k) spine.push_back({-100 + k * 160.0, 250 + i * 120 + 90 * std::sin(k * 0.9 + i)});
    // Five strokes lie on one line, 60 to 200 wide, with little opacity each. They add up to about
    // a third in the middle and fall to 0.08 at the rim, which gives a soft glow without a blur.
    for (int w = 0; w < 5; ++w) p.Stroke(p.SmoothOpen(spine), WithAlpha(ribbons[i], 0.08), 60 + 35 * w);
  }
  Mountain(p, {230, 1050}, 400, 1480, Hex(0x37618A), true);
  Mountain(p, {850, 1120}, 380, 1480, Hex(0x2C5078), true);
  Hill(p, 1460, 25, 900, 0.5, Hex(0xE8F4FF), Hex(0xB7D4EC));
  auto igloo = [&](Pt c) {
    p.Fill(p.Ellipse(c, 170, 130), Hex(0xFFFFFF));
    // A whole ellipse was painted for the dome; this snow-coloured block hides its lower half. It
    // is wider than the dome (200 against 170 to each side) and deeper (140 against 130).
    p.Fill(p.Polygon({{c.x - 200, c.y}, {c.x + 200, c.y}, {c.x + 200, c.y + 140}, {c.x - 200, c.y + 140}}), Hex(0xE8F4FF));
    for (int k = 1; k < 3; ++k) p.Stroke(p.Ellipse(c, 170, 130 - 40 * k), Hex(0xCFE3F5), 5);
    p.Fill(p.RoundRect({c.x - 50, c.y - 70, c.x + 50, c.y + 2}, 50), Hex(0x2C5078));
  };
  igloo({870, 1700});
  Dots(p, rng, 30, {0, 1500, kWidth, kHeight}, kNothing, {WithAlpha(kWhite, 0.8)}, 3, 7);
}

void MushroomForest(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x2C1B5A)}, {0.6, Hex(0x5B3A8C)}, {1, Hex(0x3B2A66)}});
  auto mushroom = [&](Pt base, double h, Color cap) {
    p.Fill(p.Capsule(base, base + Pt{0, -h}, h * 0.12, h * 0.09), Hex(0xFFF3E0));
    // The cap spans 0.85 h to 1.45 h above the base, so it covers the top of the stem, which ends
    // at `h`.
    Path top = p.Smooth({base + Pt{-h * 0.55, -h * 0.92}, base + Pt{0, -h * 1.45}, base + Pt{h * 0.55, -h * 0.92}, base + Pt{0, -h * 0.85}});
    p.Fill(top, cap);
    // The clip lasts until the lambda returns, so whatever is painted after this line stays inside
    // the cap. The spots are given in units of `h`, and those near the rim are cut by it.
    ClipScope clip(p, top);
    for (Pt s : {Pt{-0.25, -1.1}, Pt{0.2, -1.25}, Pt{0.35, -1.0}, Pt{-0.05, -1.3}}) p.Fill(p.Circle(base + s * h, h * 0.07), WithAlpha(kWhite, 0.9));
  };
  // The mushrooms are painted before the hill at 1600, so it can hide the feet of the two whose
  // bases are at 1640 and 1700.
  mushroom({130, 1560}, 560, Hex(0xFF5A8A));
  mushroom({950, 1520}, 440, Hex(0x29B6F6));
  mushroom({330, 1640}, 240, Hex(0xFFB74D));
  mushroom({760, 1700}, 200, Hex(0xAB47BC));
  Hill(p, 1600, 25, 700, 0.9, Hex(0x43306E), Hex(0x221640));
  for (int i = 0; i < 40; ++i) {
    Pt q{rng.Real(0, kWidth), rng.Real(0, kHeight)};
    // A firefly takes two draws whether it stays or not, so changing the band leaves the others
    // where they are.
    if (q.x > kDanceBand.x0 && q.x < kDanceBand.x1 && q.y > kDanceBand.y0 && q.y < kDanceBand.y1) continue;
    Glow(p.cr(), q, 26, WithAlpha(Hex(0xE6FF7A), 0.6));
    p.Fill(p.Circle(q, 5), Hex(0xF4FFB0));
  }
}

void CloudKingdom(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x90CAF9)}, {0.6, Hex(0xE3F2FD)}, {1, Hex(0xFFF8E1)}});
  Sun(p, {540, 200}, 90, Hex(0xFFF176), 16);
  // A floating island with a little golden gate.
  p.Fill(p.Smooth({{60, 780}, {300, 760}, {250, 860}, {180, 960}, {110, 860}}), Hex(0x8D6E63));
  // The grass slab lies over the rock's upper edge, and is 10 wider than the rock at either side.
  p.Fill(p.RoundRect({50, 740, 310, 790}, 24), Hex(0x9CCC65));
  p.Fill(p.Smooth({{780, 660}, {1020, 640}, {980, 740}, {900, 840}, {830, 740}}), Hex(0x8D6E63));
  p.Fill(p.RoundRect({770, 620, 1030, 670}, 24), Hex(0x9CCC65));
  p.Stroke(p.SmoothOpen({{830, 640}, {900, 520}, {970, 640}}), Hex(0xFFC107), 14);
  for (double x : {830.0, 970.0}) p.Fill(p.RoundRect({x - 10, 540, x + 10, 645}, 4), Hex(0xFFC107));
  // The back row of clouds. The next row is about 200 lower, uses larger clouds and is painted
  // over it, so the two read as a floor with depth.
  for (int i = 0; i < 7; ++i) Cloud(p, {-40.0 + 180 * i, 1560.0 + 50 * (i % 2)}, 380, Hex(0xFFFFFF));
  for (int i = 0; i < 6; ++i) Cloud(p, {40.0 + 200 * i, 1800.0 - 40 * (i % 2)}, 420, Hex(0xF5F9FF));
  Twinkles(p, rng, 25, {0, 300, kWidth, 1000}, kDanceBand, Hex(0xFFFFFF), 8, 16);
}

void TheatreStage(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x2A1030)}, {1, Hex(0x4A1A3A)}});
  Glow(p.cr(), {540, 1350}, 560, WithAlpha(Hex(0xFFF1C1), 0.45));
  Floor(p, 1480, Hex(0xC48A57), Hex(0x8A5A34));
  // The gaps between boards are 60 wide at the back and 200 at the front, so the lines spread from
  // the middle. They end at 1930, past the bottom edge.
  for (int i = 0; i < 9; ++i) p.Stroke(p.Polygon({{540 + (i - 4) * 60.0, 1480}, {540 + (i - 4) * 200.0, 1930}}), Hex(0xA8733F), 5);
  // Only the sign of `side` counts: negative for the left curtain, otherwise the right.
  auto curtain = [&](double side) {
    for (int k = 0; k < 5; ++k) {
      // Folds are 50 wide and counted inwards from the picture's edge: x 0 to 200 on the left,
      // 1030 to 830 on the right. Each is 40 shorter than the one outside it, so the hem rises
      // towards the middle.
      double x0 = side < 0 ? k * 50.0 : kWidth - (k + 1) * 50.0;
      Path fold = p.RoundRect({x0, -20, x0 + 50, 1700.0 - 40 * k}, 25);
      p.Fill(fold, k % 2 ? Hex(0xC62828) : Hex(0xB71C1C));
    }
    double tie = side < 0 ? 200 : kWidth - 200;
    p.Fill(p.RoundRect({tie - 40, 1080, tie + 40, 1120}, 12), Hex(0xFFC107));
  };
  curtain(-1);
  curtain(1);
  // The valance along the top.
  for (int i = 0; i < 8; ++i) p.Fill(p.Circle({70 + 135.0 * i, 120}, 90), i % 2 ? Hex(0xC62828) : Hex(0xB71C1C));
  // Covers the upper part of the circles down to y 130. The rest, down to 210, remains as
  // scallops, and the gold beads hang near their lowest points at 205.
  p.Fill(p.RoundRect({-20, -20, kWidth + 20, 130}, 10), Hex(0xB71C1C));
  for (int i = 0; i < 8; ++i) p.Fill(p.Circle({70 + 135.0 * i, 205}, 14), Hex(0xFFC107));
  // The two spotlights start at x 280 and 800 and lean towards each other. Both end on the same
  // stretch of floor, x 380 to 700, where they overlap and look brighter.
  for (double x : {280.0, 800.0}) p.Fill(p.Polygon({{x - 20, 230}, {x + 20, 230}, {x + 260 * (x < 540 ? 1 : -1) + 160, 1500}, {x + 260 * (x < 540 ? 1 : -1) - 160, 1500}}), WithAlpha(Hex(0xFFF8D0), 0.1));
  Twinkles(p, rng, 12, {0, 1500, kWidth, kHeight}, kNothing, WithAlpha(Hex(0xFFF1C1), 0.6), 8, 14);
}

void ToyRoom(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0xE3F2FD)}, {1, Hex(0xD1E9FF)}});
  // Wallpaper stripes, 50 wide with gaps of 50. They end at 1450, exactly where the floor begins.
  for (int i = 0; i < 12; ++i) p.Fill(p.Polygon({{i * 100.0, 0}, {i * 100.0 + 50, 0}, {i * 100.0 + 50, 1450}, {i * 100.0, 1450}}), WithAlpha(Hex(0xBBDEFB), 0.6));
  // A window with a starry night, a shelf of toys.
  p.Fill(p.RoundRect({660, 160, 980, 520}, 30), Hex(0xFFFFFF));
  p.Fill(p.RoundRect({685, 185, 955, 495}, 20), Hex(0x283593));
  Twinkles(p, rng, 12, {700, 200, 940, 480}, kNothing, Hex(0xFFF59D), 8, 14);
  p.Fill(p.Circle({880, 270}, 40), Hex(0xFFF59D));
  p.Fill(p.RoundRect({80, 520, 460, 550}, 8), Hex(0xA1887F));
  const Color blocks[] = {Hex(0xEF5350), Hex(0xFFCA28), Hex(0x66BB6A), Hex(0x42A5F5)};
  // The blocks end at y 520, the top edge of the shelf, so they stand on it.
  for (int i = 0; i < 4; ++i) p.Fill(p.RoundRect({100.0 + 90 * i, 440, 170.0 + 90 * i, 520}, 10), blocks[i]);
  Floor(p, 1450, Hex(0xD7A86E), Hex(0xB9834A));
  p.Fill(p.Ellipse({540, 1720}, 470, 140), Hex(0xF48FB1));
  p.Fill(p.Ellipse({540, 1720}, 400, 110), Hex(0xF8BBD0));
  // Toy blocks and a ball on the floor.
  p.Fill(p.RoundRect({60, 1610, 200, 1750}, 14), Hex(0x42A5F5));
  // The yellow block's lower edge, 1610, is the blue block's upper edge, so it is stacked on it,
  // overhanging by 40 on the right.
  p.Fill(p.RoundRect({120, 1480, 240, 1610}, 14), Hex(0xFFCA28));
  p.Fill(p.Circle({930, 1640}, 80), Hex(0xEF5350));
  p.Fill(p.Ellipse({905, 1610}, 26, 14, -0.6), WithAlpha(kWhite, 0.5));
}

void BalloonFestival(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x80DEEA)}, {0.6, Hex(0xE0F7FA)}, {1, Hex(0xFFF8E1)}});
  auto balloon = [&](Pt c, double r, Color a, Color b) {
    Path env = p.Smooth({c + Pt{0, -r}, c + Pt{r * 0.95, -r * 0.2}, c + Pt{r * 0.5, r * 0.7}, c + Pt{0, r * 0.95}, c + Pt{-r * 0.5, r * 0.7}, c + Pt{-r * 0.95, -r * 0.2}});
    p.Fill(env, a);
    {
      ClipScope clip(p, env);
      // This pass paints the two outer stripes and the next line the middle one. They are 1.1 r
      // tall, more than the envelope, so that they run right to its edge and the clip trims them.
      // The clip ends with this block; otherwise the ropes and the basket, which hang outside the
      // envelope, would be cut away.
      for (int k = -1; k <= 1; k += 2) p.Fill(p.Ellipse(c + Pt{k * r * 0.55, 0}, r * 0.22, r * 1.1), b);
      p.Fill(p.Ellipse(c + Pt{0, 0}, r * 0.2, r * 1.1), b);
    }
    p.Stroke(p.Polygon({c + Pt{-r * 0.3, r * 0.85}, c + Pt{-r * 0.2, r * 1.3}}), Hex(0x6D4C41), 4);
    p.Stroke(p.Polygon({c + Pt{r * 0.3, r * 0.85}, c + Pt{r * 0.2, r * 1.3}}), Hex(0x6D4C41), 4);
    // The basket starts at 1.28 r and the ropes end at 1.3 r, so it covers their ends. With r =
    // 150 and a centre at y 330, it spans 522 to 562.5.
    p.Fill(p.RoundRect({c.x - r * 0.25, c.y + r * 1.28, c.x + r * 0.25, c.y + r * 1.55}, 6), Hex(0x8D6E63));
  };
  balloon({220, 330}, 150, Hex(0xFF7043), Hex(0xFFCA28));
  balloon({800, 230}, 110, Hex(0x7E57C2), Hex(0x4FC3F7));
  balloon({950, 720}, 80, Hex(0x66BB6A), Hex(0xFFFFFF));
  balloon({100, 900}, 60, Hex(0xEC407A), Hex(0xFFFFFF));
  Cloud(p, {560, 480}, 220, Hex(0xFFFFFF));
  Hill(p, 1400, 45, 900, 1.0, Hex(0xAED581), Hex(0x7CB342));
  Hill(p, 1600, 35, 600, 2.5, Hex(0x8BC34A), Hex(0x558B2F));
  for (int i = 0; i < 10; ++i) Flower(p, {rng.Real(30, kWidth - 30), rng.Real(1680, 1890)}, 20, Hex(0xFFEB3B), Hex(0xFF7043));
}

void PumpkinPatch(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x1F1147)}, {0.6, Hex(0x4A2377)}, {1, Hex(0x2A1445)}});
  Moon(p, {780, 300}, 140, Hex(0xFFB74D));
  // The second box surrounds the moon with a margin of 20: the moon covers x 640 to 920 and y 160
  // to 440.
  Twinkles(p, rng, 40, {0, 0, kWidth, 800}, {620, 140, 940, 460}, Hex(0xFFF3E0), 5, 12);
  // Ten points, the same on both sides of `c`. The wings span 120 times `s`, so 144 for the first
  // bat.
  auto bat = [&](Pt c, double s) {
    p.Fill(p.Smooth({c + Pt{-60 * s, -10 * s}, c + Pt{-30 * s, -25 * s}, c + Pt{0, -8 * s}, c + Pt{30 * s, -25 * s}, c + Pt{60 * s, -10 * s},
                     c + Pt{35 * s, 0}, c + Pt{20 * s, 14 * s}, c + Pt{0, 4 * s}, c + Pt{-20 * s, 14 * s}, c + Pt{-35 * s, 0}}),
           Hex(0x140A2E));
  };
  bat({260, 420}, 1.2);
  bat({520, 250}, 0.8);
  bat({930, 560}, 0.9);
  // `d` mirrors the tree: with 1 the long branch points right, with -1 left, so at both edges it
  // reaches into the picture.
  auto spooky_tree = [&](Pt base, double d) {
    Color c = Hex(0x140A2E);
    p.Fill(p.Tube({base, base + Pt{d * 30, -400}, base + Pt{d * 10, -750}}, 40, 10), c);
    p.Fill(p.Tube({base + Pt{d * 25, -420}, base + Pt{d * 150, -520}, base + Pt{d * 230, -640}}, 16, 5), c);
    p.Fill(p.Tube({base + Pt{d * 20, -580}, base + Pt{d * -70, -680}, base + Pt{d * -110, -790}}, 12, 4), c);
  };
  spooky_tree({60, 1500}, 1);
  spooky_tree({1020, 1520}, -1);
  Hill(p, 1480, 30, 800, 0.4, Hex(0x3B2A5E), Hex(0x1E1238));
  // Sizes are multiples of `r`: the three lobes together are 2.1 r wide and 1.6 r high. The face
  // comes after them, with the right eye mirroring the left.
  auto pumpkin = [&](Pt c, double r) {
    for (int k = -1; k <= 1; ++k) p.Fill(p.Ellipse(c + Pt{k * r * 0.45, 0}, r * 0.6, r * 0.8), k == 0 ? Hex(0xFF9800) : Hex(0xF57C00));
    p.Fill(p.RoundRect({c.x - r * 0.08, c.y - r * 1.0, c.x + r * 0.08, c.y - r * 0.7}, 4), Hex(0x558B2F));
    p.Fill(p.Polygon({c + Pt{-r * 0.4, -r * 0.2}, c + Pt{-r * 0.2, -r * 0.35}, c + Pt{-r * 0.15, -r * 0.1}}), Hex(0xFFE082));
    p.Fill(p.Polygon({c + Pt{r * 0.4, -r * 0.2}, c + Pt{r * 0.2, -r * 0.35}, c + Pt{r * 0.15, -r * 0.1}}), Hex(0xFFE082));
    p.Fill(p.Smooth({c + Pt{-r * 0.45, r * 0.1}, c + Pt{0, r * 0.25}, c + Pt{r * 0.45, r * 0.1}, c + Pt{0, r * 0.5}}), Hex(0xFFE082));
  };
  pumpkin({180, 1720}, 110);
  pumpkin({880, 1690}, 130);
  pumpkin({540, 1840}, 70);
}

void Garden(const Painter& p, Rng& rng) {
  Gradient(p.cr(), kAll, {{0, Hex(0x7FD3F7)}, {0.45, Hex(0xCFF1FF)}, {1, Hex(0xE8F9E0)}});
  Sun(p, {170, 210}, 80, Hex(0xFFE066), 12);
  Cloud(p, {740, 260}, 300, Hex(0xFFFFFF));
  RoundTree(p, {130, 1150}, 700, Hex(0x795548), Hex(0x66BB6A));
  RoundTree(p, {980, 1100}, 560, Hex(0x795548), Hex(0x4CAF50));
  // A hedge and picket fence around the lawn.
  Hill(p, 1020, 25, 300, 0.0, Hex(0x43A047), Hex(0x2E7D32));
  // Pickets are 50 wide and 80 apart, from x 10 to 1100. They reach down to 1180, and the lawn,
  // painted later from 1160, covers their feet.
  for (int i = 0; i < 14; ++i) {
    double x = 10 + 80 * i;
    p.Fill(p.RoundedPolygon({{x, 1180}, {x, 1060}, {x + 25, 1030}, {x + 50, 1060}, {x + 50, 1180}}, 6), Hex(0xFFFFFF));
  }
  p.Fill(p.RoundRect({0, 1090, kWidth, 1110}, 6), Hex(0xF5F5F5));
  Gradient(p.cr(), {0, 1160, kWidth, kHeight}, {{0, Hex(0x9CCC65)}, {1, Hex(0x66A83A)}});
  for (int i = 0; i < 8; ++i) {
    // The square term lets the gaps grow towards the viewer: the mown stripes start at 1220, 1316,
    // 1424 and so on. Each is also 4 taller than the last.
    double y = 1220 + i * 90.0 + i * i * 6;
    p.Fill(p.RoundRect({-20, y, kWidth + 20, y + 40 + i * 4}, 20), WithAlpha(Hex(0xB5E08A), 0.35));
  }
  // Flower beds along the sides and a birdhouse.
  const Color petals[] = {Hex(0xFF6FAE), Hex(0xFFFFFF), Hex(0xFFE066), Hex(0xB79CFF), Hex(0xFF8A65)};
  for (int i = 0; i < 30; ++i) {
    // Odd flowers go to the left bed and even ones to the right, which keeps the middle of the
    // lawn free. Either way one draw is taken. With five colours and two sides, both beds get all
    // the colours.
    double x = i % 2 ? rng.Real(10, 200) : rng.Real(880, 1070);
    double y = rng.Real(1200, 1900);
    p.Stroke(p.Polygon({{x, y}, {x, y + 40}}), Hex(0x558B2F), 6);
    Flower(p, {x, y}, rng.Real(18, 26), petals[i % 5], Hex(0xFFB300));
  }
  p.Fill(p.RoundRect({960, 700, 980, 1060}, 6), Hex(0x8D6E63));
  // The box is painted over the top of the pole, which starts at 700, while the box reaches down
  // to 720.
  p.Fill(p.RoundRect({900, 600, 1040, 720}, 10), Hex(0xFFCC80));
  p.Fill(p.RoundedPolygon({{885, 615}, {970, 540}, {1055, 615}}, 8), Hex(0xE53935));
  p.Fill(p.Circle({970, 660}, 22), Hex(0x6D4C41));
}

// `name` goes into the job's label and `draw` paints the whole picture. The drawing functions
// share one signature so that one table can hold them.
struct Stage {
  const char* name;
  void (*draw)(const Painter&, Rng&);
};

// The position fixes both the file name and the random seed: "beach" is 1.png with seed 100,
// "pumpkin patch" is 26.png with seed 125. Moving or inserting an entry renames the pictures after
// it and changes their random details.
const Stage kStages[] = {
    {"beach", Beach},           {"night city", NightCity},       {"space", Space},          {"candy land", CandyLand},
    {"disco", Disco},           {"jungle", Jungle},              {"snow", Snow},            {"underwater", Underwater},
    {"volcano", Volcano},       {"desert", Desert},              {"rainbow", RainbowMeadow}, {"savanna", Savanna},
    {"autumn", AutumnForest},   {"circus", Circus},              {"pirate cove", PirateCove}, {"castle", Castle},
    {"farm", Farm},             {"cherry blossom", CherryBlossom}, {"playground", Playground}, {"aurora", Aurora},
    {"mushrooms", MushroomForest}, {"cloud kingdom", CloudKingdom}, {"theatre", TheatreStage}, {"toy room", ToyRoom},
    {"balloons", BalloonFestival}, {"pumpkin patch", PumpkinPatch},
};
// AddBackgroundJobs loops to a literal 26, so a table of another length must not compile. Change
// both numbers together.
static_assert(sizeof(kStages) / sizeof(kStages[0]) == 26);

void WriteStage(void (*draw)(const Painter&, Rng&), uint32_t seed, const std::string& file) {
  Image image(kOutWidth, kOutHeight);
  Context cr(image);
  // From here on the drawing functions work in design units: the point (540, 960) lands on pixel
  // (360, 640).
  cairo_scale(cr, kOutWidth / kWidth, kOutHeight / kHeight);
  // One generator with a fixed seed serves the whole picture, so it comes out the same on each
  // run. An extra draw early in a scene shifts everything random after it.
  Rng rng(seed);
  draw(Painter(cr, 4), rng);
  SaveResource(image, file);
}

}  // namespace

void AddBackgroundJobs(JobList& jobs) {
  for (int i = 0; i < 26; ++i) {
    // `i` is captured by value, so a job run after the loop has ended still has its own number.
    jobs.push_back({std::string("background ") + kStages[i].name,
                    [i] { WriteStage(kStages[i].draw, 100 + i, "Dance_Backgrounds/" + std::to_string(i + 1) + ".png"); }});
  }
  // The garden is not in the table, since it has its own folder and file name. Its seed, 99, lies
  // just below the stages' range of 100 to 125.
  jobs.push_back({"garden", [] { WriteStage(Garden, 99, "Garden/garden.png"); }});
}

}  // namespace assets::art
