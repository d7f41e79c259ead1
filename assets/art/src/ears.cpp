// Ears ("kulak", both in one sprite, drawn behind the head). Their roots reach
// well inside the smallest head so no head shows a gap under them; what sticks
// out above and beside the head is what makes the character.
#include <cmath>

#include "creature.h"

namespace assets::art {

namespace {

// Draws the left ear, then the same ear mirrored to the right.
template <class F>
void BothSides(const Painter& p, F&& left_ear) {
  // The callback runs twice, so it must draw the same thing on both calls. The flip comes after
  // the first call and lasts for the scope of Saved, which leaves later centre pieces unflipped.
  left_ear();
  Saved s(p.cr());
  cairo_scale(p.cr(), -1, 1);
  left_ear();
}

// Builds the inner patch by pulling the ear's corners towards the midpoint of its root. For the
// cat, the midpoint is (-0.985, 6.4) and inset 0.28 moves the tip from (-1.95, 8.15) to about
// (-1.71, 7.71).
void PointedEar(const Painter& p, Pt root_out, Pt tip, Pt root_in, Color fur, Color inner, double inset) {
  Path ear = p.RoundedPolygon({root_out, tip, root_in}, 0.22);
  p.Body(ear, fur, {}, [&] {
    Pt mid = Lerp(root_out, root_in, 0.5);
    Pt a = Lerp(root_out, mid, inset), b = Lerp(root_in, mid, inset), t = Lerp(tip, mid, inset * 0.9);
    // The second Lerp narrows the base again: with inset 0.28 it keeps 0.72 * 0.8, about 58% of
    // the root width. The base stays on the root line, which the head is meant to cover.
    p.Fill(p.RoundedPolygon({Lerp(a, mid, 0.2), t, Lerp(b, mid, 0.2)}, 0.15), inner);
  });
}

void BlobEars(const Painter& p, const Palette& c) {
  BothSides(p, [&] {
    Path horn = p.Smooth({{-1.6, 6.3}, {-1.72, 7.15}, {-1.42, 7.95}, {-1.2, 7.95}, {-1.05, 7.2}, {-0.8, 6.4}});
    // The white dot is ordinary paint, so it mirrors with the horn and ends up at x = 1.35 on the
    // right.
    p.Body(horn, c.main, {}, [&] { p.Fill(p.Circle({-1.35, 7.45}, 0.09), WithAlpha(kWhite, 0.5)); });
  });
}

void CatEars(const Painter& p, const Palette& c) {
  BothSides(p, [&] { PointedEar(p, {-1.62, 6.0}, {-1.95, 8.15}, {-0.35, 6.8}, c.main, c.accent, 0.28); });
}

void RobotEars(const Painter& p, const Palette& c) {
  // Stem, disc and bolt are stacked from back to front; the disc hides the outer end of the stem,
  // and the bolt must come last to stay visible.
  BothSides(p, [&] {
    Path stem = p.RoundRect({-2.55, 4.95, -1.9, 5.65}, 0.1);
    p.Body(stem, Darker(c.main, 0.15), {0.4, 0});
    Path disc = p.Circle({-2.45, 5.3}, 0.5);
    p.Body(disc, c.main, {}, [&] { p.Fill(p.Circle({-2.45, 5.3}, 0.28), Darker(c.main, 0.2)); });
    Path bolt = p.Circle({-2.45, 5.3}, 0.15);
    p.Body(bolt, c.extra, {0.4, 1.0});
  });
  // The antenna sits on the centre line, so it is drawn once, outside BothSides. The stick goes
  // first so that the base and the ball cover parts of it.
  Path stick = p.Capsule({0, 6.6}, {0, 8.0}, 0.08, 0.08);
  p.Body(stick, Darker(c.main, 0.1), {0.3, 0});
  Path base = p.RoundRect({-0.35, 6.85, 0.35, 7.35}, 0.12);
  p.Body(base, c.main, {0.5, 0.5});
  // The translucent halo has radius 0.38 and the ball 0.24, so a glow 0.14 wide remains around the
  // ball once that is drawn on top.
  p.Fill(p.Circle({0, 8.18}, 0.38), WithAlpha(Hex(0xFF5A5F), 0.25));
  Path ball = p.Circle({0, 8.18}, 0.24);
  p.Body(ball, Hex(0xFF5A5F), {0.5, 1.2});
}

void AlienEars(const Painter& p, const Palette& c) {
  BothSides(p, [&] {
    Path stalk = p.Tube({{-0.55, 6.4}, {-0.85, 7.4}, {-1.35, 8.2}}, 0.1, 0.07);
    p.Body(stalk, c.main, {0.4, 0});
    p.Fill(p.Circle({-1.42, 8.35}, 0.45), WithAlpha(c.extra, 0.25));
    // The centre lies about 0.17 from the end of the stalk, less than the radius of 0.3, so the
    // ball hides the stalk's tip.
    Path ball = p.Circle({-1.42, 8.35}, 0.3);
    p.Body(ball, c.extra, {0.6, 1.2});
  });
}

void BunnyEars(const Painter& p, const Palette& c) {
  BothSides(p, [&] {
    // The ear peaks at 9.05, below the 9.8 top of the Kulak canvas in creature.cpp; a taller ear
    // has to stay under that limit. The root at 6.2 is a full unit below the default crown at 7.2.
    Path ear = p.Smooth({{-1.38, 6.3}, {-1.65, 7.5}, {-1.55, 8.6}, {-1.15, 9.05}, {-0.78, 8.65}, {-0.62, 7.55}, {-0.55, 6.5}, {-0.95, 6.2}});
    p.Body(ear, c.main, {}, [&] {
      p.Fill(p.Smooth({{-1.25, 6.8}, {-1.38, 7.6}, {-1.3, 8.45}, {-1.1, 8.72}, {-0.92, 8.45}, {-0.85, 7.6}, {-0.85, 6.8}}), c.accent);
    });
  });
}

void DragonEars(const Painter& p, const Palette& c) {
  BothSides(p, [&] {
    Path fin = p.RoundedPolygon({{-1.95, 6.05}, {-2.95, 6.55}, {-2.65, 5.8}, {-3.0, 5.2}, {-1.95, 5.3}}, 0.1);
    p.Body(fin, c.main, {}, [&] {
      p.Stroke(p.Polygon({{-2.0, 5.7}, {-2.75, 6.2}}), c.accent, 0.06);
      p.Stroke(p.Polygon({{-2.0, 5.55}, {-2.75, 5.35}}), c.accent, 0.06);
    });
    // Drawn after the fin and tapering from 0.32 at the root to 0.05 at the tip.
    Path horn = p.Tube({{-0.85, 6.4}, {-1.1, 7.35}, {-1.55, 7.95}, {-2.05, 8.15}}, 0.32, 0.05);
    p.Body(horn, c.extra, {}, [&] {
      for (int i = 0; i < 3; ++i) {
        // Rings climb by 0.32 and shift left at each step to follow the horn's outward bend. For i
        // = 2 the stroke runs from (-1.5, 7.69) through (-1.4, 7.71) to (-1.1, 7.84).
        double y = 6.95 + 0.32 * i;
        p.Stroke(p.SmoothOpen({{-1.5, y + 0.05 * i}, {-1.1 - 0.15 * i, y + 0.12}, {-0.7 - 0.2 * i, y + 0.25}}), Darker(c.extra, 0.25), 0.05);
      }
    });
  });
}

void BearEars(const Painter& p, const Palette& c) {
  BothSides(p, [&] {
    Path ear = p.Circle({-1.58, 6.7}, 0.66);
    // The inner circle is shifted 0.04 left and up, which leaves a slightly thicker rim on the
    // side facing the head.
    p.Body(ear, c.main, {}, [&] { p.Fill(p.Circle({-1.62, 6.74}, 0.38), c.light); });
  });
}

void FoxEars(const Painter& p, const Palette& c) {
  BothSides(p, [&] {
    Path ear = p.RoundedPolygon({{-1.7, 5.9}, {-2.1, 8.35}, {-0.3, 6.75}}, 0.22);
    p.Body(ear, c.main, {}, [&] {
      // This block is far wider than the ear and relies on Body keeping the callback's paint
      // inside the outline. Its slanted lower edge, from 7.55 up to 7.9, becomes the border of the
      // coloured tip.
      p.Fill(p.Polygon({{-3.0, 7.55}, {-1.0, 7.9}, {-1.0, 9.0}, {-3.0, 9.0}}), c.accent);
      p.Fill(p.RoundedPolygon({{-1.45, 6.3}, {-1.85, 7.85}, {-0.75, 6.75}}, 0.15), c.light);
    });
  });
}

void OctopusEars(const Painter& p, const Palette& c) {
  // Round fins like a deep-sea octopus, flapping at the sides of the head.
  BothSides(p, [&] {
    // The fin reaches x = -3.35, further out than the other ears, and the Kulak canvas ends at
    // -3.6; widening it leaves little room for the outline.
    Path fin = p.Smooth({{-1.7, 6.7}, {-2.5, 7.55}, {-3.3, 7.35}, {-3.35, 6.4}, {-2.9, 5.6}, {-2.1, 5.45}, {-1.7, 5.8}});
    p.Body(fin, c.main, {}, [&] {
      p.Fill(p.Smooth({{-2.1, 6.55}, {-2.6, 7.15}, {-3.05, 6.95}, {-3.05, 6.3}, {-2.7, 5.85}, {-2.2, 5.85}}), WithAlpha(c.light, 0.85));
    });
  });
}

void PenguinEars(const Painter& p, const Palette& c) {
  BothSides(p, [&] {
    // The points alternate between peaks and valleys to form three spikes, at (-1.5, 8.2), (-2.6,
    // 7.95) and (-2.95, 6.85); reordering them would make the outline cross itself.
    Path crest = p.RoundedPolygon({{-0.6, 6.5}, {-1.2, 7.1}, {-1.5, 8.2}, {-1.75, 7.35}, {-2.6, 7.95}, {-2.15, 7.0}, {-2.95, 6.85},
                                   {-1.8, 6.2}},
                                  0.1);
    p.Body(crest, c.extra);
  });
}

void GhostEars(const Painter& p, const Palette& c) {
  // Two flickering wisps, like the ghost's sheet caught by the wind.
  BothSides(p, [&] {
    Path wisp = p.Smooth({{-0.7, 6.5}, {-1.2, 7.35}, {-1.85, 7.9}, {-2.55, 8.35}, {-2.2, 7.7}, {-2.05, 6.95}, {-1.85, 6.2}});
    p.Body(wisp, c.main, {1.3, 1.0}, [&] {
      p.Fill(p.Smooth({{-1.5, 6.6}, {-1.75, 7.35}, {-2.2, 7.95}, {-1.9, 7.25}, {-1.75, 6.55}}), WithAlpha(c.accent, 0.55));
    });
    // The stars float clear of the wisp and so are filled outside its Body callback.
    p.Fill(p.Star({-2.6, 8.75}, 0.22, 0.08, 4), c.accent);
    p.Fill(p.Star({-1.2, 8.1}, 0.13, 0.05, 4), WithAlpha(c.accent, 0.8));
  });
}

void FrogEars(const Painter& p, const Palette& c) {
  // The frog prince's crown, perched on top of any head.
  Path crown = p.RoundedPolygon({{-1.15, 6.7}, {-1.25, 7.95}, {-0.6, 7.45}, {0, 8.25}, {0.6, 7.45}, {1.25, 7.95}, {1.15, 6.7}}, 0.06);
  p.Body(crown, c.extra, {}, [&] {
    // The band's corners lie outside the crown on purpose; only the part within the outline should
    // show, up to y = 7.18.
    p.Fill(p.Polygon({{-1.5, 6.5}, {1.5, 6.5}, {1.5, 7.18}, {-1.5, 7.18}}), Darker(c.extra, 0.12));
  });
  // The beads sit 0.03 to 0.05 above the crown's corner points and are drawn after the crown so
  // they cap its tips.
  for (Pt tip : {Pt{-1.25, 7.98}, Pt{0, 8.3}, Pt{1.25, 7.98}}) p.Body(p.Circle(tip, 0.13), c.extra, {0.3, 1.0});
  p.Body(p.Ellipse({0, 7.3}, 0.2, 0.25), Hex(0xFF4D6D), {0.4, 1.2});
  for (double s : {-1.0, 1.0}) p.Body(p.Circle({s * 0.72, 7.25}, 0.13), Hex(0x4DC8FF), {0.4, 1.2});
}

void OwlEars(const Painter& p, const Palette& c) {
  BothSides(p, [&] {
    Path tuft = p.RoundedPolygon({{-0.6, 6.55}, {-1.3, 7.45}, {-2.25, 8.55}, {-1.98, 7.65}, {-2.65, 8.0}, {-2.2, 7.0}, {-1.75, 6.2}}, 0.1);
    p.Body(tuft, Darker(c.main, 0.1), {}, [&] {
      p.Stroke(p.SmoothOpen({{-1.4, 6.75}, {-1.7, 7.3}, {-1.95, 7.85}}), c.extra, 0.08);
    });
  });
}

void DinoEars(const Painter& p, const Palette& c) {
  // Back plates along the top of the head, tallest in the middle.
  const double angles[] = {-0.95, -0.48, 0.0, 0.48, 0.95};
  // Paired by index with angles, and the loop bound of 5 has to match the length of both.
  const double heights[] = {0.75, 0.95, 1.1, 0.95, 0.75};
  for (int i = 0; i < 5; ++i) {
    double a = angles[i];
    // The angle is measured from straight up, in radians, so 0 gives (0, 1) and negative values
    // lean left. side is dir turned a quarter turn clockwise.
    Pt dir{std::sin(a), std::cos(a)};
    Pt side{dir.y, -dir.x};
    Pt base = Pt{0, 4.9} + dir * 1.75;
    // Measured from the default head centre (0, 4.9). The middle plate ends at 4.9 + 2.2 + 1.1 =
    // 8.2, while the bases at 1.75 stay inside the default head. Plates are drawn left to right,
    // so a later one overlaps its neighbour.
    Pt tip = Pt{0, 4.9} + dir * (2.2 + heights[i]);
    Path plate = p.RoundedPolygon({base - side * 0.42, tip, base + side * 0.42}, 0.14);
    p.Body(plate, c.accent, {0.6, 0.6});
  }
}

void UnicornEars(const Painter& p, const Palette& c) {
  BothSides(p, [&] { PointedEar(p, {-1.75, 6.3}, {-1.8, 7.85}, {-0.85, 6.95}, c.main, c.accent, 0.32); });
  Path horn = p.RoundedPolygon({{-0.42, 6.7}, {0, 8.85}, {0.42, 6.7}}, 0.08);
  p.Body(horn, c.extra, {}, [&] {
    for (int i = 0; i < 4; ++i) {
      double y = 6.95 + 0.42 * i;
      // Half the horn's width at height y, shrinking from 0.42 at 6.7 to 0 at 8.85. The first
      // stripe, at 6.95, gets about 0.37 and the last, at 8.21, about 0.13. The ends sit at
      // different heights to suggest a spiral.
      double w = 0.42 * (8.85 - y) / 2.15;
      p.Stroke(p.SmoothOpen({{-w, y - 0.08}, {0, y + 0.02}, {w, y + 0.14}}), Darker(c.extra, 0.3), 0.06);
    }
  });
}

}  // namespace

void DrawEars(const Painter& p, int character) {
  // The lookup comes before the switch, so a bad character number throws here instead of silently
  // drawing no ears.
  const Palette& c = GetCreature(character).pal;
  switch (character) {
    case 0: BlobEars(p, c); break;
    case 1: CatEars(p, c); break;
    case 2: RobotEars(p, c); break;
    case 3: AlienEars(p, c); break;
    case 4: BunnyEars(p, c); break;
    case 5: DragonEars(p, c); break;
    case 6: BearEars(p, c); break;
    case 7: FoxEars(p, c); break;
    case 8: OctopusEars(p, c); break;
    case 9: PenguinEars(p, c); break;
    case 10: GhostEars(p, c); break;
    case 11: FrogEars(p, c); break;
    case 12: OwlEars(p, c); break;
    case 13: DinoEars(p, c); break;
    case 14: UnicornEars(p, c); break;
  }
}

}  // namespace assets::art
