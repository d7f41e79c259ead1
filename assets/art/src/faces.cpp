// Eyes ("goz", both in one sprite, within about 3.2 x 1.6 around y 5.0) and
// mouths ("agiz", within about 2.2 x 1.2 around y 3.7). They are centred on their
// joint and look right mirrored, since the player can flip them.
#include <cmath>

#include "creature.h"

namespace assets::art {

namespace {

const Color kPupil = Hex(0x1E1530);
const Color kMouthDark = Hex(0x6E1F3F);
const Color kTongue = Hex(0xFF7FA0);
const Color kTooth = Hex(0xFFFFFF);

// Puts a large highlight up-left and a small one down-right, both scaled by r. The offsets ignore
// which eye is drawn, so both eyes of a pair catch the light from the same side.
void Glints(const Painter& p, Pt c, double r) {
  p.Fill(p.Circle(c + Pt{-0.38 * r, 0.38 * r}, 0.36 * r), kWhite);
  p.Fill(p.Circle(c + Pt{0.38 * r, -0.36 * r}, 0.16 * r), WithAlpha(kWhite, 0.9));
}

// A white eyeball with an iris and pupil looking at the viewer.
void RoundEye(const Painter& p, Pt c, double rx, double ry, Color iris, double iris_r, double pupil_r) {
  Path ball = p.Ellipse(c, rx, ry);
  p.Body(ball, kWhite, {0.8, 0, 0.5}, [&] {
    Pt ic = c + Pt{0, -0.04};
    if (iris_r > 0) p.Body(p.Circle(ic, iris_r), iris, {0.5, 0, 0.8, false});
    p.Fill(p.Circle(ic, pupil_r), kPupil);
    // Sizes the highlights by the larger radius, so they still scale with the pupil when there is
    // no iris.
    Glints(p, ic, std::max(iris_r, pupil_r));
  });
}

// Almond eye whose outer corner is lifted by tilt.
Path Almond(const Painter& p, Pt c, double w, double h, double tilt, double side) {
  return p.Smooth({{c.x - side * w * 0.5, c.y - tilt * 0.5}, {c.x - side * w * 0.05, c.y + h * 0.5},
                   {c.x + side * w * 0.5, c.y + tilt * 0.5 + h * 0.12}, {c.x + side * w * 0.05, c.y - h * 0.5}});
}

void SlitEye(const Painter& p, Pt c, double side, Color iris, double tilt) {
  Path eye = Almond(p, c, 1.3, 0.95, tilt, side);
  p.Body(eye, iris, {0.8, 0, 1.0}, [&] {
    p.Fill(p.Circle(c, 0.36), WithAlpha(Lighter(iris, 0.4), 0.6));
    p.Fill(p.Ellipse(c, 0.11, 0.4), kPupil);
    p.Fill(p.Circle(c + Pt{-0.2, 0.2}, 0.12), kWhite);
  });
}

// The midpoint is raised by 0.06 so the stroke bows upwards instead of being straight.
void Lash(const Painter& p, Pt from, Pt to) { p.Stroke(p.SmoothOpen({from, Lerp(from, to, 0.5) + Pt{0, 0.06}, to}), kInk, p.line() * 0.8); }

void BlobEyes(const Painter& p) {
  // The centres are 0.74 from the axis with a half-width of 0.62, which leaves a gap of 0.24
  // between the eyeballs.
  for (double s : {-1.0, 1.0}) RoundEye(p, {s * 0.74, 5.0}, 0.62, 0.7, kPupil, 0, 0.36);
}

void CatEyes(const Painter& p) {
  for (double s : {-1.0, 1.0}) {
    SlitEye(p, {s * 0.82, 5.0}, s, Hex(0xC9F03C), 0.3);
    // Starts close to the outer corner of the almond, so a change to the eye's width or tilt means
    // moving the lash too.
    Lash(p, {s * 1.42, 5.28}, {s * 1.62, 5.5});
  }
}

void RobotEyes(const Painter& p, const Palette& c) {
  Path visor = p.RoundRect({-1.58, 4.35, 1.58, 5.65}, 0.5);
  p.Body(visor, Hex(0x1E2A44), {0.3, 0, 0.4}, [&] {
    for (double s : {-1.0, 1.0}) {
      // Only the centre is multiplied by s, while the half-width is added afterwards, so the left
      // edge stays smaller than the right for both eyes. This wider, translucent box glows around
      // the LED drawn over it.
      p.Fill(p.RoundRect({s * 0.75 - 0.5, 4.6, s * 0.75 + 0.5, 5.42}, 0.3), WithAlpha(c.accent, 0.25));
      Path led = p.RoundRect({s * 0.75 - 0.38, 4.72, s * 0.75 + 0.38, 5.3}, 0.2);
      p.Body(led, c.accent, {0, 0.8, 0.6, false});
      for (double y : {4.86, 5.02}) p.Fill(p.RoundRect({s * 0.75 - 0.3, y, s * 0.75 + 0.3, y + 0.04}, 0.02), WithAlpha(Darker(c.accent, 0.3), 0.6));
    }
    // The glare comes last, over both LEDs. Its ends at 5.7 and 4.3 overshoot the visor, so it
    // depends on the visor's outline to cut it off.
    p.Fill(p.Polygon({{-1.0, 5.7}, {-0.55, 5.7}, {-1.25, 4.3}, {-1.7, 4.3}}), WithAlpha(kWhite, 0.18));
  });
}

void AlienEyes(const Painter& p, const Palette& c) {
  for (double s : {-1.0, 1.0}) RoundEye(p, {s * 1.05, 4.92}, 0.44, 0.47, c.accent, 0.28, 0.14);
  // The larger middle eye is drawn last to lie in front. Its edge at x = 0.56 stops just short of
  // the side eyes, which begin at 0.61.
  RoundEye(p, {0, 5.18}, 0.56, 0.6, c.accent, 0.36, 0.17);
}

void BunnyEyes(const Painter& p) {
  for (double s : {-1.0, 1.0}) {
    Pt c{s * 0.8, 5.0};
    Path eye = p.Ellipse(c, 0.42, 0.56);
    p.Body(eye, Hex(0x3A2230), {0, 0, 0.6}, [&] {
      // A reflection low in the eye: it reaches 0.48 below the centre, inside the eye's
      // half-height of 0.56.
      p.Fill(p.Ellipse(c + Pt{0, -0.28}, 0.3, 0.2), WithAlpha(Hex(0xC2708F), 0.8));
      p.Fill(p.Circle(c + Pt{-0.13, 0.2}, 0.17), kWhite);
      p.Fill(p.Circle(c + Pt{0.14, -0.05}, 0.07), kWhite);
    });
  }
}

void DragonEyes(const Painter& p, const Palette& c) {
  for (double s : {-1.0, 1.0}) {
    SlitEye(p, {s * 0.85, 4.95}, s, Hex(0xFFB627), -0.15);
    // Drawn after the eye so it overlaps the upper edge. The inner end is lower than the outer,
    // 5.45 against 5.62, and the thickness grows from 0.1 to 0.16, which gives the scowl.
    Path brow = p.Tube({{s * 0.2, 5.45}, {s * 0.9, 5.72}, {s * 1.5, 5.62}}, 0.1, 0.16);
    p.Body(brow, c.accent, {0.4, 0.5});
  }
}

void BearEyes(const Painter& p, const Palette& c) {
  for (double s : {-1.0, 1.0}) {
    Pt e{s * 0.85, 4.98};
    Path bead = p.Ellipse(e, 0.27, 0.31);
    // The glint radius of 0.3 lies between the bead's half-axes, 0.27 and 0.31, so both highlights
    // stay within the bead.
    p.Body(bead, kPupil, {0, 0, 0}, [&] { Glints(p, e, 0.3); });
    p.Stroke(p.SmoothOpen({{s * 0.55, 5.55}, {s * 0.85, 5.68}, {s * 1.15, 5.55}}), c.extra, 0.1);
  }
}

void FoxEyes(const Painter& p, const Palette& c) {
  for (double s : {-1.0, 1.0}) {
    Pt e{s * 0.86, 4.98};
    Path eye = Almond(p, e, 1.3, 0.85, 0.25, s);
    p.Body(eye, c.extra, {0.6, 0, 0.8}, [&] {
      p.Fill(p.Circle(e + Pt{0, -0.05}, 0.22), kPupil);
      p.Fill(p.Circle(e + Pt{-0.08, 0.05}, 0.08), kWhite);
      // The heavy upper lid gives the sly look.
      p.Fill(p.Polygon({{e.x - 1, e.y + 0.18 - s * 0.0}, {e.x + 1, e.y + 0.18}, {e.x + 1, e.y + 1}, {e.x - 1, e.y + 1}}), c.main);
    });
    // Stroked after Body, outside its callback, so the line covers the lid's edge and can run out
    // to the corners of the eye.
    p.Stroke(p.SmoothOpen({{e.x - s * 0.62, e.y + 0.16}, {e.x, e.y + 0.2}, {e.x + s * 0.66, e.y + 0.26}}), kInk, p.line());
    Lash(p, {s * 1.5, 5.25}, {s * 1.66, 5.44});
  }
}

void OctopusEyes(const Painter& p, const Palette& c) {
  for (double s : {-1.0, 1.0}) {
    Pt e{s * 0.8, 5.0};
    // The raised rim in body colour goes down first. At radius 0.74 and 0.8 from the axis the two
    // rims stay 0.12 apart, so there is little room to enlarge them.
    Path rim = p.Circle(e, 0.74);
    p.Body(rim, c.main, {0.5, 0.5});
    Path ball = p.Circle(e, 0.56);
    p.Body(ball, kWhite, {0.6, 0, 0.4}, [&] {
      p.Fill(p.RoundRect({e.x - 0.3, e.y - 0.14, e.x + 0.3, e.y + 0.12}, 0.12), kPupil);
      p.Fill(p.Circle(e + Pt{-0.18, 0.25}, 0.1), WithAlpha(kWhite, 0.9));
    });
  }
}

void PenguinEyes(const Painter& p) {
  for (double s : {-1.0, 1.0}) {
    Pt e{s * 0.8, 5.0};
    Path patch = p.Ellipse(e, 0.55, 0.64);
    p.Body(patch, kWhite, {0.5, 0, 0.3}, [&] {
      // Multiplying by -s moves each pupil 0.05 towards the middle, to x = 0.75 and -0.75, so the
      // eyes converge slightly.
      Pt pupil = e + Pt{s * -0.05, -0.05};
      p.Body(p.Circle(pupil, 0.27), Hex(0x2B3A66), {0, 0, 0.6, false});
      p.Fill(p.Circle(pupil, 0.15), kPupil);
      Glints(p, pupil, 0.27);
    });
  }
}

void GhostEyes(const Painter& p) {
  for (double s : {-1.0, 1.0}) {
    Pt e{s * 0.72, 5.0};
    Path eye = p.Ellipse(e, 0.32, 0.52);
    p.Body(eye, kPupil, {0, 0, 0}, [&] {
      // A faint glow near the bottom of the otherwise dark eye; the white highlight sits in the
      // upper left of both eyes.
      p.Fill(p.Ellipse(e + Pt{0, -0.3}, 0.2, 0.12), WithAlpha(Hex(0x7C8CFF), 0.7));
      p.Fill(p.Circle(e + Pt{-0.1, 0.22}, 0.12), kWhite);
    });
  }
}

void FrogEyes(const Painter& p, const Palette& c) {
  for (double s : {-1.0, 1.0}) {
    Pt e{s * 0.88, 5.05};
    // The bulge in skin colour must be painted before the eyeball, which covers all but its rim.
    p.Body(p.Circle(e, 0.68), c.main, {0.6, 0.6});
    Path ball = p.Circle(e + Pt{0, -0.03}, 0.5);
    p.Body(ball, kWhite, {0.5, 0, 0.3}, [&] {
      p.Fill(p.Circle(e + Pt{0, -0.06}, 0.36), Hex(0xF2C230));
      // The ellipse is wider than it is tall, which makes a horizontal pupil, and it shares the
      // iris centre 0.06 below e.
      p.Fill(p.Ellipse(e + Pt{0, -0.06}, 0.27, 0.12), kPupil);
      p.Fill(p.Circle(e + Pt{-0.14, 0.12}, 0.09), kWhite);
    });
  }
}

void OwlEyes(const Painter& p) {
  for (double s : {-1.0, 1.0}) {
    Pt e{s * 0.82, 5.0};
    p.Body(p.Circle(e, 0.72), Hex(0xFF9F1C), {0.5, 0});
    Path iris = p.Circle(e, 0.56);
    p.Body(iris, Hex(0xFFE14D), {0.4, 0, 0.6, false}, [&] {
      p.Fill(p.Circle(e, 0.33), kPupil);
      Glints(p, e, 0.4);
    });
    // Inks the iris edge after its fill and contents are down, so none of them can cover the line.
    p.DetailLine(iris);
  }
}

void DinoEyes(const Painter& p, const Palette& c) {
  for (double s : {-1.0, 1.0}) {
    RoundEye(p, {s * 0.8, 4.95}, 0.46, 0.54, Hex(0x2A6FC0), 0.31, 0.16);
    // Arches over the eye and thins from 0.12 at the inner end to 0.08 at the outer.
    Path ridge = p.Tube({{s * 0.3, 5.55}, {s * 0.85, 5.72}, {s * 1.35, 5.52}}, 0.12, 0.08);
    p.Body(ridge, c.extra, {0.4, 0.4});
  }
}

void UnicornEyes(const Painter& p) {
  for (double s : {-1.0, 1.0}) {
    Pt e{s * 0.76, 4.95};
    for (int i = 0; i < 3; ++i) {
      double a = 0.25 + 0.35 * i;
      // The lash roots lie on an ellipse of 0.42 by 0.52, just inside the 0.44 by 0.55 eyeball, so
      // the eyeball drawn afterwards hides them. With angles of 0.25, 0.6 and 0.95 radians they
      // fan out from the outer side upwards, and s mirrors them for the left eye.
      Pt from = e + Pt{s * 0.42 * std::cos(a), 0.52 * std::sin(a)};
      Lash(p, from, from + Pt{s * 0.28 * std::cos(a - 0.2), 0.22 * std::sin(a + 0.5) + 0.05});
    }
    Path ball = p.Ellipse(e, 0.44, 0.55);
    p.Body(ball, kWhite, {0.6, 0, 0.4}, [&] {
      Pt ic = e + Pt{0, -0.05};
      p.Body(p.Ellipse(ic, 0.35, 0.43), Hex(0x9B5DE5), {0.5, 0, 1.0, false});
      p.Fill(p.Ellipse(ic, 0.17, 0.22), kPupil);
      p.Fill(p.Star(ic + Pt{-0.13, 0.16}, 0.14, 0.06, 4), kWhite);
      p.Fill(p.Circle(ic + Pt{0.14, -0.17}, 0.06), kWhite);
    });
  }
}

// --- mouths ---------------------------------------------------------------

// An open smile: straight-ish top lip, round bottom; tongue and teeth inside.
void OpenSmile(const Painter& p, double half_w, double top, double bottom, bool teeth, bool tongue) {
  Path mouth = p.Smooth({{-half_w, top + 0.05}, {0, top - 0.06}, {half_w, top + 0.05}, {half_w * 0.6, (top + bottom) / 2 - 0.05},
                         {0, bottom}, {-half_w * 0.6, (top + bottom) / 2 - 0.05}});
  p.Body(mouth, kMouthDark, {0.3, 0, 0.4}, [&] {
    // Centred almost on the lower lip, so the mouth's outline cuts away the lower part. For the
    // blob, with top 4.0 and bottom 3.2, the tongue is 0.336 high above a centre of 3.22 and rises
    // to about 3.56.
    if (tongue) p.Fill(p.Ellipse({0, bottom + 0.02}, half_w * 0.55, (top - bottom) * 0.42), kTongue);
    if (teeth) p.Fill(p.Ellipse({0, top + 0.12}, half_w * 1.1, 0.2), kTooth);
  });
}

void BlobMouth(const Painter& p) { OpenSmile(p, 0.92, 4.0, 3.2, true, true); }

void CatMouth(const Painter& p, const Palette& c) {
  for (double s : {-1.0, 1.0}) {
    for (int i = 0; i < 3; ++i) {
      double y = 3.9 - 0.15 * i;
      // The terms in i turn the whiskers into a fan: the first rises from 3.9 to 3.96, and the
      // third falls from 3.56 to 3.46.
      p.Stroke(p.SmoothOpen({{s * 0.62, y - 0.02 * i}, {s * 0.85, y + 0.02 - 0.04 * i}, {s * 1.05, y + 0.06 - 0.1 * i}}), kInk, 0.05);
    }
  }
  p.Stroke(p.SmoothOpen({{-0.45, 3.72}, {-0.22, 3.52}, {0, 3.7}, {0.22, 3.52}, {0.45, 3.72}}), kInk, p.line() * 0.8);
  p.Stroke(p.Polygon({{0, 3.95}, {0, 3.7}}), kInk, p.line() * 0.8);
  // Drawn last because the vertical stroke starts at 3.95, above the nose's lower tip at 3.9; the
  // nose hides that end.
  Path nose = p.RoundedPolygon({{-0.24, 4.18}, {0.24, 4.18}, {0, 3.9}}, 0.08);
  p.Body(nose, c.accent, {0.3, 0.8});
}

void RobotMouth(const Painter& p, const Palette& c) {
  Path grille = p.RoundRect({-0.8, 3.35, 0.8, 4.05}, 0.22);
  p.Body(grille, Hex(0x1E2A44), {0.3, 0, 0.4}, [&] {
    for (int i = 0; i < 7; ++i) {
      // Dividing by 3.0 keeps the fractions; integer division would put the five middle dots on
      // one spot. t runs from -1 to 1, and its square lifts the end dots to 3.78 against 3.6 in
      // the middle, which forms the smile.
      double t = (i - 3) / 3.0;
      Pt d{0.55 * t, 3.6 + 0.18 * t * t};
      p.Fill(p.Circle(d, 0.085), c.accent);
      p.Fill(p.Circle(d, 0.14), WithAlpha(c.accent, 0.25));
    }
  });
}

void AlienMouth(const Painter& p, const Palette& c) {
  Path mouth = p.Smooth({{-0.75, 3.95}, {0, 3.78}, {0.75, 3.95}, {0.45, 3.5}, {0, 3.38}, {-0.45, 3.5}});
  p.Body(mouth, Hex(0x4B1C5A), {0.3, 0, 0.3});
  // A separate Body drawn after the mouth, since the tongue hangs down to 3.08, past the lower lip
  // at 3.38, and would be cut off inside the mouth's callback.
  Path tongue = p.Smooth({{0.05, 3.55}, {0.5, 3.55}, {0.48, 3.2}, {0.28, 3.08}, {0.08, 3.2}});
  p.Body(tongue, c.extra, {0.5, 0.6});
  p.DetailLine(p.SmoothOpen({{0.28, 3.5}, {0.28, 3.25}}));
}

void BunnyMouth(const Painter& p, const Palette& c) {
  Path teeth = p.RoundRect({-0.22, 3.72, 0.22, 3.36}, 0.09);
  p.Body(teeth, kTooth, {0.3, 0});
  p.DetailLine(p.Polygon({{0, 3.7}, {0, 3.42}}));
  Path lip = p.SmoothOpen({{-0.46, 3.84}, {-0.23, 3.68}, {0, 3.8}, {0.23, 3.68}, {0.46, 3.84}});
  p.Stroke(lip, kInk, p.line() * 0.8);
  p.Stroke(p.Polygon({{0, 3.92}, {0, 3.8}}), kInk, p.line() * 0.8);
  // Covers the top of the short stroke above, which begins at 3.92, just over the nose's lowest
  // point at 3.9.
  Path nose = p.Smooth({{-0.24, 4.06}, {0, 4.12}, {0.24, 4.06}, {0, 3.9}});
  p.Body(nose, c.accent, {0.3, 0.9});
}

void DragonMouth(const Painter& p, const Palette& c) {
  // The last argument is multiplied by s so the two nostrils slant in opposite directions and stay
  // symmetrical.
  for (double s : {-1.0, 1.0}) p.Fill(p.Ellipse({s * 0.28, 4.18}, 0.09, 0.06, s * 0.5), kInk);
  Path mouth = p.Smooth({{-0.88, 3.92}, {0, 3.78}, {0.88, 3.92}, {0.5, 3.42}, {0, 3.3}, {-0.5, 3.42}});
  p.Body(mouth, kMouthDark, {0.3, 0, 0.3}, [&] { p.Fill(p.Ellipse({0, 3.3}, 0.45, 0.18), kTongue); });
  for (double s : {-1.0, 1.0}) {
    // The fangs are drawn after the mouth, outside its callback, so they lie over the lip line,
    // with tips pointing down to about 3.58.
    Path fang = p.RoundedPolygon({{s * 0.32, 3.86}, {s * 0.56, 3.9}, {s * 0.45, 3.58}}, 0.03);
    p.Body(fang, c.extra, {0.2, 0});
  }
}

void BearMouth(const Painter& p, const Palette& c) {
  // The muzzle forms the backdrop and must come first. The nose comes last, hiding the upper end
  // of the vertical stroke, which starts at 3.85 while the nose reaches down to 3.78.
  Path muzzle = p.Ellipse({0, 3.7}, 0.88, 0.6);
  p.Body(muzzle, c.light, {0.6, 0.5});
  p.Stroke(p.SmoothOpen({{-0.34, 3.5}, {-0.17, 3.4}, {0, 3.5}, {0.17, 3.4}, {0.34, 3.5}}), kInk, p.line() * 0.75);
  p.Stroke(p.Polygon({{0, 3.85}, {0, 3.5}}), kInk, p.line() * 0.75);
  Path nose = p.Smooth({{-0.3, 4.03}, {0, 4.1}, {0.3, 4.03}, {0, 3.78}});
  p.Body(nose, c.extra, {0, 1.2, 0.8});
}

void FoxMouth(const Painter& p, const Palette& c) {
  Path muzzle = p.Smooth({{-0.8, 3.85}, {0, 4.15}, {0.8, 3.85}, {0.45, 3.35}, {0, 3.25}, {-0.45, 3.35}});
  p.Body(muzzle, c.light, {0.5, 0.4});
  Path mouth = p.Smooth({{-0.35, 3.62}, {0, 3.55}, {0.35, 3.62}, {0, 3.36}});
  p.Body(mouth, kMouthDark, {0, 0, 0}, [&] { p.Fill(p.Ellipse({0, 3.36}, 0.16, 0.09), kTongue); });
  Path nose = p.Ellipse({0, 3.95}, 0.24, 0.16);
  p.Body(nose, c.accent, {0, 1.2, 0.8});
  // Here the stroke follows the nose, so it starts only 0.01 inside the nose's lower edge at 3.79
  // and runs to just above the mouth.
  p.Stroke(p.Polygon({{0, 3.8}, {0, 3.58}}), kInk, p.detail());
}

void OctopusMouth(const Painter& p, const Palette& c) {
  Path lips = p.Smooth({{0, 4.08}, {0.3, 3.98}, {0.42, 3.7}, {0.3, 3.42}, {0, 3.32}, {-0.3, 3.42}, {-0.42, 3.7}, {-0.3, 3.98}});
  p.Body(lips, c.accent, {0.5, 1.0});
  // A small dark opening at the centre of the lips; drawn earlier it would be painted over.
  p.Body(p.Ellipse({0, 3.7}, 0.15, 0.12), kMouthDark, {0, 0});
}

void PenguinMouth(const Painter& p, const Palette& c) {
  // The lower half goes first so the upper beak overlaps its straight top edge. The upper ends at
  // 3.42, leaving the darker lower tip visible beneath it.
  Path lower = p.RoundedPolygon({{-0.4, 3.65}, {0.4, 3.65}, {0, 3.22}}, 0.12);
  p.Body(lower, Darker(c.accent, 0.15), {0.5, 0});
  Path upper = p.Smooth({{-0.62, 3.92}, {0, 4.15}, {0.62, 3.92}, {0.28, 3.6}, {0, 3.42}, {-0.28, 3.6}});
  p.Body(upper, c.accent, {0.6, 0.9});
}

void GhostMouth(const Painter& p) {
  Path mouth = p.Ellipse({0, 3.66}, 0.32, 0.42);
  // The tongue's centre is close to the mouth's lowest point at 3.24, so its lower part falls
  // outside and relies on the outline for trimming.
  p.Body(mouth, Hex(0x3A2147), {0.2, 0, 0.3}, [&] { p.Fill(p.Ellipse({0, 3.3}, 0.22, 0.16), kTongue); });
}

void FrogMouth(const Painter& p) {
  for (double s : {-1.0, 1.0}) p.Fill(p.Ellipse({s * 0.22, 4.18}, 0.07, 0.05), kInk);
  Path mouth = p.Smooth({{-1.0, 3.98}, {0, 3.62}, {1.0, 3.98}, {0, 3.4}});
  p.Body(mouth, kMouthDark, {0.2, 0, 0}, [&] { p.Fill(p.Ellipse({0, 3.38}, 0.35, 0.14), kTongue); });
  // Small creases that curve around the mouth's corners at x = 1 and -1; they need to move if the
  // mouth's width changes.
  for (double s : {-1.0, 1.0}) p.Stroke(p.SmoothOpen({{s * 0.95, 4.12}, {s * 1.04, 3.98}, {s * 0.98, 3.84}}), kInk, p.detail());
}

void OwlMouth(const Painter& p, const Palette& c) {
  Path beak = p.Smooth({{-0.3, 4.12}, {0.3, 4.12}, {0.18, 3.6}, {0, 3.32}, {-0.18, 3.6}});
  p.Body(beak, c.accent, {0.6, 0.9});
}

void DinoMouth(const Painter& p) {
  Path mouth = p.Smooth({{-0.98, 3.98}, {0, 3.85}, {0.98, 3.98}, {0.55, 3.42}, {0, 3.22}, {-0.55, 3.42}});
  p.Body(mouth, kMouthDark, {0.3, 0, 0.3}, [&] {
    p.Fill(p.Ellipse({0.0, 3.25}, 0.48, 0.2), kTongue);
    for (int i = -2; i <= 2; ++i) {
      // The teeth begin above the lip, at 4.02 in the middle against a lip at 3.85, so the outline
      // trims their tops to the lip's curve. The middle tip points down to 3.75, and the outer
      // teeth sit up to 0.04 lower.
      double x = 0.32 * i, y = 3.92 - 0.02 * std::abs(i);
      p.Fill(p.RoundedPolygon({{x - 0.12, y + 0.1}, {x + 0.12, y + 0.1}, {x, y - 0.17}}, 0.03), kTooth);
    }
  });
}

void UnicornMouth(const Painter& p, const Palette& c) {
  for (double s : {-1.0, 1.0}) {
    Pt h{s * 0.82, 3.92};
    // Starts at the notch between the lobes and goes clockwise by way of the lower tip at h.y -
    // 0.2. The inner edge at x = 0.6 keeps the cheek hearts clear of the smile, which ends at
    // 0.42.
    Path heart = p.Smooth({{h.x, h.y + 0.05}, {h.x + 0.13, h.y + 0.17}, {h.x + 0.22, h.y + 0.03}, {h.x, h.y - 0.2},
                           {h.x - 0.22, h.y + 0.03}, {h.x - 0.13, h.y + 0.17}});
    p.Fill(heart, WithAlpha(c.accent, 0.85));
  }
  Path smile = p.Smooth({{-0.42, 3.82}, {0, 3.72}, {0.42, 3.82}, {0, 3.42}});
  p.Body(smile, kMouthDark, {0, 0, 0}, [&] { p.Fill(p.Ellipse({0, 3.42}, 0.2, 0.1), kTongue); });
}

}  // namespace

void DrawEyes(const Painter& p, int character) {
  // Fetched even for characters whose eyes use fixed colours, so an invalid number throws before
  // anything is drawn.
  const Palette& c = GetCreature(character).pal;
  switch (character) {
    case 0: BlobEyes(p); break;
    case 1: CatEyes(p); break;
    case 2: RobotEyes(p, c); break;
    case 3: AlienEyes(p, c); break;
    case 4: BunnyEyes(p); break;
    case 5: DragonEyes(p, c); break;
    case 6: BearEyes(p, c); break;
    case 7: FoxEyes(p, c); break;
    case 8: OctopusEyes(p, c); break;
    case 9: PenguinEyes(p); break;
    case 10: GhostEyes(p); break;
    case 11: FrogEyes(p, c); break;
    case 12: OwlEyes(p); break;
    case 13: DinoEyes(p, c); break;
    case 14: UnicornEyes(p); break;
  }
}

void DrawMouth(const Painter& p, int character) {
  // The same numbering and the same early throw as DrawEyes; a new character needs a case in both
  // switches, or that part of the face stays empty.
  const Palette& c = GetCreature(character).pal;
  switch (character) {
    case 0: BlobMouth(p); break;
    case 1: CatMouth(p, c); break;
    case 2: RobotMouth(p, c); break;
    case 3: AlienMouth(p, c); break;
    case 4: BunnyMouth(p, c); break;
    case 5: DragonMouth(p, c); break;
    case 6: BearMouth(p, c); break;
    case 7: FoxMouth(p, c); break;
    case 8: OctopusMouth(p, c); break;
    case 9: PenguinMouth(p, c); break;
    case 10: GhostMouth(p); break;
    case 11: FrogMouth(p); break;
    case 12: OwlMouth(p, c); break;
    case 13: DinoMouth(p); break;
    case 14: UnicornMouth(p, c); break;
  }
}

}  // namespace assets::art
