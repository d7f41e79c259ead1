// The fifteen heads ("kafa"). Every head covers the same face area (eyes around
// y 5.0, mouth around y 3.7, about 4 units wide there) and the same ear roots
// near its top, so that any eyes, mouth and ears sit on it without gaps.
#include <cmath>

#include "creature.h"

namespace assets::art {

namespace {

// The ghost: a round crown, straight sides and a scalloped hem.
std::vector<Pt> GhostOutline() {
  // The crown is the upper half of HeadOutline, and everything below its centre line is replaced
  // by hand-placed points. The loop runs from the right over the crown to the left side, then
  // along the hem, and Polygon closes it back to the start.
  std::vector<Pt> pts;
  for (Pt q : shape::HeadOutline({.rx = 2.2, .top = 2.35, .bottom = 2.35, .n = 2.3, .cheek = 0, .cy = 4.8})) {
    // The cut at 4.8 must match the cy passed above, or the crown would stop short of the widest
    // point or run past it.
    if (q.y >= 4.8) pts.push_back(q);
  }
  // HeadOutline runs counter-clockwise from the right: top half first, then the hem.
  pts.push_back({-2.2, 3.0});
  // The sine is zero every 1.1 units, so the 4.4 wide hem gets four scallops: y is 2.86 at the
  // cusps and 2.60 at the lowest points, for instance at x = -1.65. With 64 steps, 16 per scallop,
  // a sample lands on each cusp.
  const int n = 64;
  for (int i = 0; i <= n; ++i) {
    double x = -2.2 + 4.4 * i / n;
    pts.push_back({x, 2.86 - 0.26 * std::abs(std::sin(M_PI * (x + 2.2) / 1.1))});
  }
  pts.push_back({2.2, 3.0});
  return pts;
}

// Each triple is centre x, centre y and radius; the spots get a flat fill without shade or
// outline.
void Spots(const Painter& p, Color c, std::initializer_list<std::array<double, 3>> spots) {
  for (auto& s : spots) p.Fill(p.Circle({s[0], s[1]}, s[2]), c);
}

// Mirrors one soft oval about x = 0. The alpha of 0.55 replaces whatever alpha the colour had, so
// the skin tone shows through.
void Blush(const Painter& p, Color c, double y = 4.05, double x = 1.55) {
  for (double side : {-1.0, 1.0}) p.Fill(p.Ellipse({side * x, y}, 0.36, 0.22), WithAlpha(c, 0.55));
}

// A few fur strokes drawn in a darker tone, to say "fur" without clutter.
void Stripe(const Painter& p, Pt a, Pt b, double r0, double r1, Color c) { p.Fill(p.Capsule(a, b, r0, r1), c); }

void BlobHead(const Painter& p, const Palette& c) {
  Path head = p.Polygon(shape::HeadOutline({.rx = 2.12, .top = 2.15, .n = 2.2, .cheek = 0.1}));
  p.Body(head, c.main, {}, [&] {
    Spots(p, c.accent, {{{-1.5, 6.25, 0.24}}, {{1.55, 6.05, 0.17}}, {{1.05, 6.62, 0.12}}, {{-1.95, 4.3, 0.15}}, {{1.98, 3.5, 0.12}}});
    Spots(p, WithAlpha(kWhite, 0.45), {{{-0.6, 6.5, 0.11}}, {{0.35, 6.75, 0.07}}, {{1.75, 4.6, 0.08}}});
  });
  // A jelly drip under the chin gives the blob its wobble.
  Path drip = p.Smooth({{-1.55, 2.95}, {-1.15, 2.72}, {-1.2, 2.35}, {-1.38, 2.25}, {-1.55, 2.4}});
  p.Body(drip, c.main, {0.6, 0.8});
}

void CatHead(const Painter& p, const Palette& c) {
  // Cheek tufts behind the head.
  for (double side : {-1.0, 1.0}) {
    // The tips land at x 2.62, y 4.15 and x 2.54, y 3.65, while the roots stay near x 1.9 so that
    // the head, painted afterwards, goes over them.
    for (int i = 0; i < 2; ++i) {
      double y = 4.2 - 0.5 * i;
      Path tuft = p.RoundedPolygon({{side * 1.95, y + 0.35}, {side * (2.62 - 0.08 * i), y - 0.05}, {side * 1.9, y - 0.3}}, 0.1);
      p.Body(tuft, c.main, {0.6, 0});
    }
  }
  Path head = p.Polygon(shape::HeadOutline({.top = 2.18}));
  Color stripe = c.extra;
  p.Body(head, c.main, {}, [&] {
    // Each stroke is thick at its first point, near the rim, and thin at its second, towards the
    // face. Swapping the points would turn the taper round.
    Stripe(p, {0, 7.3}, {0, 6.55}, 0.16, 0.06, stripe);
    Stripe(p, {-0.62, 7.2}, {-0.45, 6.6}, 0.13, 0.05, stripe);
    Stripe(p, {0.62, 7.2}, {0.45, 6.6}, 0.13, 0.05, stripe);
    for (double side : {-1.0, 1.0}) {
      Stripe(p, {side * 2.45, 4.85}, {side * 1.85, 4.75}, 0.11, 0.04, stripe);
      Stripe(p, {side * 2.45, 4.45}, {side * 1.9, 4.45}, 0.1, 0.04, stripe);
    }
  });
}

void RobotHead(const Painter& p, const Palette& c) {
  Path head = p.RoundRect({-2.2, 2.65, 2.2, 7.15}, 0.8);
  // The plate overshoots the head at the sides and below, so its own rounded corners lie outside
  // the head's outline and only its straight top edge at y 3.05 crosses the head.
  p.Body(head, c.main, {}, [&] {
    // The lower rim is a darker plate, the top a band of status lights.
    p.Fill(p.RoundRect({-2.4, 2.4, 2.4, 3.05}, 0.2), Darker(c.main, 0.18));
  });
  Path screen = p.RoundRect({-1.85, 3.2, 1.85, 6.3}, 0.6);
  p.Body(screen, c.light, {0.4, 0, 0.6}, [&] {
    // A slanted strip of faint white over the screen's upper left corner reads as a reflection on
    // glass.
    p.Fill(p.Polygon({{-1.9, 5.2}, {-0.9, 6.4}, {-0.3, 6.4}, {-1.9, 4.4}}), WithAlpha(kWhite, 0.12));
  });
  const Color lights[] = {Hex(0xFF5A5F), Hex(0xFFD23F), Hex(0x5BE37D)};
  // The lights sit at x -0.55, 0 and 0.55. Their y of 6.72 lies between the screen's top at 6.3
  // and the head's top at 7.15, so moving either edge means moving them too.
  for (int i = 0; i < 3; ++i) {
    Path led = p.Circle({-0.55 + 0.55 * i, 6.72}, 0.14);
    p.Body(led, lights[i], {0, 1.2, 0.5});
  }
  for (double x : {-1.85, 1.85}) {
    for (double y : {2.95, 6.8}) {
      Path rivet = p.Circle({x, y}, 0.1);
      // The false turns off Body's own outline, because DetailLine draws the rim of the rivet
      // instead.
      p.Body(rivet, Lighter(c.main, 0.3), {0, 0, 0.8, false});
      p.DetailLine(rivet);
    }
  }
}

void AlienHead(const Painter& p, const Palette& c) {
  Path head = p.Polygon(shape::HeadOutline({.rx = 2.18, .top = 2.45, .bottom = 2.3, .n = 2.15, .cheek = 0, .taper = 0.1}));
  p.Body(head, c.main, {}, [&] {
    Spots(p, WithAlpha(c.accent, 0.75), {{{-1.25, 6.7, 0.3}}, {{0.85, 7.0, 0.2}}, {{1.72, 6.2, 0.18}}, {{-2.0, 5.6, 0.15}},
                                         {{-0.3, 7.15, 0.12}}});
  });
  // A small forehead gem, the alien's mark.
  Path gem = p.Polygon({{0, 6.95}, {0.2, 6.7}, {0, 6.42}, {-0.2, 6.7}});
  // The gem is a Body of its own, painted after the head, so it has its own shading and lies over
  // the spots.
  p.Body(gem, c.extra, {0.5, 1.2, 0.6});
}

void BunnyHead(const Painter& p, const Palette& c) {
  Path head = p.Polygon(shape::HeadOutline({.rx = 2.12, .top = 2.15, .n = 2.2, .cheek = 0.07}));
  p.Body(head, c.main, {}, [&] {
    p.Fill(p.Ellipse({0, 3.2}, 1.5, 0.75), WithAlpha(c.light, 0.9));
    Blush(p, c.accent, 4.0, 1.6);
  });
  // This tuft goes on after the head, not before it: the root between y 6.75 and 6.9 lies on the
  // crown, and the two tips stand up to 7.45 and 7.38.
  Path tuft = p.Smooth({{-0.42, 6.9}, {-0.12, 7.45}, {0.05, 7.1}, {0.38, 7.38}, {0.42, 6.9}, {0, 6.75}});
  p.Body(tuft, c.main, {0.6, 0.6});
}

void DragonHead(const Painter& p, const Palette& c) {
  // Cheek frills behind the head.
  for (double side : {-1.0, 1.0}) {
    // The spikes are placed around y 4.75 and 4.0, with the lower tip drawn in from x 2.75 to
    // 2.65.
    for (int i = 0; i < 2; ++i) {
      double y = 4.75 - 0.75 * i;
      Path spike = p.RoundedPolygon({{side * 1.9, y + 0.38}, {side * (2.75 - 0.1 * i), y + 0.1}, {side * 1.95, y - 0.3}}, 0.08);
      p.Body(spike, c.light, {0.6, 0.5});
    }
  }
  Path head = p.Polygon(shape::HeadOutline({.top = 2.2}));
  p.Body(head, c.main, {}, [&] {
    // Scales across the brow.
    for (int i = -2; i <= 2; ++i) {
      // Five shallow cups from x -1.1 to 1.1 follow the curve of the crown: y is 6.75 in the
      // middle and 6.51 at the outer two. Each is 0.44 wide on a step of 0.55, which leaves a gap
      // between neighbours even with round stroke ends.
      double x = 0.55 * i, y = 6.75 - 0.12 * std::abs(i);
      p.Stroke(p.SmoothOpen({{x - 0.22, y + 0.08}, {x, y - 0.12}, {x + 0.22, y + 0.08}}), c.accent, 0.075);
    }
    p.Fill(p.Ellipse({0, 2.9}, 1.35, 0.5), WithAlpha(c.light, 0.85));
  });
}

void BearHead(const Painter& p, const Palette& c) {
  Path head = p.Polygon(shape::HeadOutline({.rx = 2.22, .top = 2.18, .n = 2.2, .cheek = 0.05}));
  p.Body(head, c.main, {}, [&] {
    p.Fill(p.Ellipse({0, 3.55}, 1.7, 1.05), WithAlpha(c.light, 0.45));
    Stripe(p, {-0.15, 7.25}, {-0.05, 6.8}, 0.09, 0.04, c.accent);
    Stripe(p, {0.2, 7.2}, {0.12, 6.82}, 0.08, 0.04, c.accent);
  });
}

void FoxHead(const Painter& p, const Palette& c) {
  // White cheek fluff pointing outward, behind the head.
  for (double side : {-1.0, 1.0}) {
    // The points make two outward tips, at x 2.85 and 2.55, with a notch at 2.35 between them.
    Path fluff = p.RoundedPolygon({{side * 1.7, 4.55}, {side * 2.85, 3.55}, {side * 2.35, 3.45}, {side * 2.55, 3.05}, {side * 1.5, 3.0}}, 0.12);
    p.Body(fluff, c.light, {0.6, 0});
  }
  Path head = p.Polygon(shape::HeadOutline({.rx = 2.16, .top = 2.12, .n = 2.3, .cheek = 0.04}));
  p.Body(head, c.main, {}, [&] {
    // The angle has the opposite sign to side, so both ovals droop at their outer ends and stay
    // mirror images. The chin oval that follows overlaps each of them near x 1 and joins the three
    // into one light area.
    for (double side : {-1.0, 1.0}) p.Fill(p.Ellipse({side * 1.7, 3.7}, 1.2, 0.72, side * -0.25), c.light);
    p.Fill(p.Ellipse({0, 3.0}, 1.25, 0.62), c.light);
    // A darker blaze on the forehead.
    p.Fill(p.Smooth({{0, 7.2}, {0.35, 6.7}, {0, 6.15}, {-0.35, 6.7}}), WithAlpha(Darker(c.main, 0.2), 0.7));
  });
}

void OctopusHead(const Painter& p, const Palette& c) {
  Path head = p.Polygon(shape::HeadOutline({.rx = 2.2, .top = 2.55, .n = 2.2, .cheek = 0, .taper = 0.05}));
  p.Body(head, c.main, {}, [&] {
    Spots(p, WithAlpha(c.light, 0.85), {{{-1.1, 6.85, 0.3}}, {{0.45, 7.1, 0.2}}, {{1.45, 6.55, 0.25}}, {{-1.95, 5.8, 0.16}},
                                        {{2.0, 5.5, 0.12}}, {{-0.3, 6.45, 0.12}}});
  });
}

void PenguinHead(const Painter& p, const Palette& c) {
  Path head = p.Polygon(shape::HeadOutline());
  // Symmetric takes the right half only, from (0, 5.75) down to (0, 2.75), and those two end
  // points must stay on x = 0. The first lies lower than its neighbour at 6.15, which makes the
  // dip between the cheeks.
  p.Body(head, c.main, {}, [&] {
    // The white face: two round cheeks joined over the beak.
    Path face = p.Symmetric({{0, 5.75}, {0.6, 6.15}, {1.45, 6.05}, {1.95, 5.1}, {1.85, 3.8}, {1.2, 3.0}, {0, 2.75}});
    p.Body(face, c.light, {0.3, 0, 0.3, false});
  });
}

void GhostHead(const Painter& p, const Palette& c) {
  Path head = p.Polygon(GhostOutline());
  p.Body(head, c.main, {1.3, 1.2}, [&] { Blush(p, c.extra, 4.05, 1.5); });
}

void FrogHead(const Painter& p, const Palette& c) {
  Path head = p.Polygon(shape::HeadOutline({.rx = 2.42, .top = 2.0, .n = 2.6, .cheek = 0.02}));
  p.Body(head, c.main, {}, [&] {
    p.Fill(p.Ellipse({0, 2.95}, 1.75, 0.62), c.light);
    Spots(p, Darker(c.main, 0.28), {{{-1.3, 6.5, 0.18}}, {{-0.8, 6.7, 0.1}}, {{1.2, 6.55, 0.14}}, {{2.1, 5.2, 0.12}}, {{-2.1, 4.9, 0.1}}});
    // The head is wide, with rx 2.42, so the blush moves out from its default x of 1.55 to 1.8.
    Blush(p, c.accent, 3.95, 1.8);
  });
}

void OwlHead(const Painter& p, const Palette& c) {
  Path head = p.Polygon(shape::HeadOutline({.rx = 2.24, .top = 2.2, .n = 2.5, .cheek = 0.02, .dip = 0.25}));
  // Each disc has radius 1.0 around x 0.86 or -0.86, so the two overlap by 0.28 in the middle. The
  // left one is finished first, and the right one's fill then goes over the left rim inside the
  // overlap.
  p.Body(head, c.main, {}, [&] {
    // Facial discs around the eyes and a soft V down to the beak.
    for (double side : {-1.0, 1.0}) {
      Path disc = p.Circle({side * 0.86, 5.0}, 1.0);
      p.Fill(disc, c.light);
      p.Stroke(disc, Darker(c.light, 0.25), 0.05);
    }
    for (int i = 0; i < 3; ++i) {
      double y = 6.35 + 0.22 * i;
      p.Stroke(p.SmoothOpen({{-0.3, y + 0.12}, {0, y - 0.05}, {0.3, y + 0.12}}), c.extra, 0.07);
    }
    p.Fill(p.Ellipse({0, 3.05}, 1.3, 0.5), WithAlpha(c.extra, 0.55));
  });
}

void DinoHead(const Painter& p, const Palette& c) {
  Path head = p.Polygon(shape::HeadOutline({.top = 2.22, .n = 2.25}));
  p.Body(head, c.main, {}, [&] {
    p.Fill(p.Ellipse({0, 3.0}, 1.5, 0.62), c.light);
    Spots(p, c.extra, {{{-1.2, 6.5, 0.25}}, {{-0.45, 6.88, 0.14}}, {{1.35, 6.42, 0.2}}, {{1.9, 5.6, 0.12}}, {{-2.0, 5.3, 0.11}}});
  });
}

// A fat curl of mane: a round lock with a tail sweeping toward `tail`.
void Curl(const Painter& p, Pt c, double r, Pt tail, Color color) {
  // The lock is a closed curve through four points: one on either side of c at distance r, one
  // behind it, and the tail. The one behind is 0.66 r from c, as dividing by len cancels the
  // length of d. The tail must differ from c, or len would be zero.
  Pt d = tail - c;
  double len = std::hypot(d.x, d.y);
  // With r 0.42 and a tail at (-0.55, -0.55) from c, n is about (0.30, -0.30) and the point behind
  // about (0.20, 0.20) from c.
  Pt n{-d.y / len * r, d.x / len * r};
  Path lock = p.Smooth({c + n, c + Pt{d.x, d.y} * (-0.3 / len * r) * 2.2, c - n, tail});
  p.Body(lock, color, {0.6, 0.6});
}

void UnicornHead(const Painter& p, const Palette& c) {
  const Color rainbow[] = {Hex(0xFF8FB8), Hex(0xFFB36B), Hex(0xFFE066), Hex(0x8FE3A8), Hex(0x7CC8FF), Hex(0xB79CFF)};
  // Mane locks down the left side, behind the head.
  for (int i = 0; i < 4; ++i) {
    double y = 6.3 - 0.75 * i;
    // The colour index starts at 3 and wraps: 3, 4, 5, 0. A tail drops 0.95 while the next lock
    // sits only 0.75 lower, so the locks overlap, with the lower one on top.
    Curl(p, {-2.2 - 0.05 * i, y}, 0.42 - 0.03 * i, {-2.55 - 0.1 * i, y - 0.95}, rainbow[(i + 3) % 6]);
  }
  Path head = p.Polygon(shape::HeadOutline());
  p.Body(head, c.main, {1.2, 1.0}, [&] {
    p.Fill(p.Ellipse({0, 3.2}, 1.6, 0.8), WithAlpha(c.light, 0.9));
    Blush(p, c.accent, 4.0, 1.6);
  });
  // The forelock tumbles over the crown, above the eyes.
  const Pt locks[] = {{1.0, 7.05}, {0.3, 7.25}, {-0.45, 7.2}, {-1.15, 6.95}, {-1.75, 6.5}};
  // Neighbouring locks are about 0.75 apart, less than the 0.84 width of one, so they merge into a
  // fringe in which the later lock, further left, lies on top.
  for (int i = 0; i < 5; ++i) Curl(p, locks[i], 0.42, locks[i] + Pt{-0.55, -0.55}, rainbow[i]);
}

}  // namespace

// One number picks both the palette, through GetCreature, and the drawing function, through the
// switch, so the numbering on both sides must change together. A number outside 0 to 14 matches no
// case, but GetCreature is still called with it first.
void DrawHead(const Painter& p, int character) {
  const Palette& c = GetCreature(character).pal;
  switch (character) {
    case 0: BlobHead(p, c); break;
    case 1: CatHead(p, c); break;
    case 2: RobotHead(p, c); break;
    case 3: AlienHead(p, c); break;
    case 4: BunnyHead(p, c); break;
    case 5: DragonHead(p, c); break;
    case 6: BearHead(p, c); break;
    case 7: FoxHead(p, c); break;
    case 8: OctopusHead(p, c); break;
    case 9: PenguinHead(p, c); break;
    case 10: GhostHead(p, c); break;
    case 11: FrogHead(p, c); break;
    case 12: OwlHead(p, c); break;
    case 13: DinoHead(p, c); break;
    case 14: UnicornHead(p, c); break;
  }
}

}  // namespace assets::art
