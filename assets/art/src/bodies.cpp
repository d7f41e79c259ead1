// Torso ("govde"), hips ("kalca"), arms and legs. All bodies share the joints:
// shoulders at (+-1.1, 2.3), hands near (+-1.8, 0.6), hips at (+-0.6, -0.2), feet
// down to y -2.2. Limb tops are round around their joint and reach under the
// torso or hips, so a dance can swing them without opening a seam.
#include <cmath>

#include "creature.h"

namespace assets::art {

namespace {

// The three enums pick a drawing routine for each body part: DrawLeftArm switches on Hand,
// DrawLeftLeg on Foot and DrawTail on Tail. A new value needs a case in the matching switch,
// because those switches have no default and would draw nothing for it.
enum class Hand { Paw, Claw, ThreeFinger, Webbed, Flipper, Wing, Tentacle, Hoof, Robot, Jelly, Sheet };
enum class Foot { Paw, Claw, Webbed, Tentacle, Boot, Hoof, Talon, Wisp, Jelly };
enum class Tail { None, Cat, Fox, Dragon, Dino, Unicorn, Cotton };

// What tells one character's limbs and tail from another's, built fresh by StyleOf for each draw
// call. StyleOf fills it by position, so the order of the fields must stay in step with its return
// lines.
struct BodyStyle {
  Hand hand;
  Foot foot;
  Tail tail;
  Color arm;        // upper limb colour
  Color hand_tone;  // hands and paws
  Color leg;
  Color foot_tone;
};

// Maps a character index to its style, taking most colours from the creature's own palette so that
// a palette change carries through to the limbs. Index 14 has no case of its own and is served by
// the default, as is any other index outside 0 to 13.
BodyStyle StyleOf(int character) {
  const Palette& c = GetCreature(character).pal;
  switch (character) {
    case 0: return {Hand::Jelly, Foot::Jelly, Tail::None, c.main, c.main, c.main, c.main};
    case 1: return {Hand::Paw, Foot::Paw, Tail::Cat, c.main, c.light, c.main, c.light};
    case 2: return {Hand::Robot, Foot::Boot, Tail::None, c.main, c.extra, c.main, Darker(c.main, 0.2)};
    case 3: return {Hand::ThreeFinger, Foot::Boot, Tail::None, c.main, c.main, c.light, Hex(0x8A5CE0)};
    case 4: return {Hand::Paw, Foot::Paw, Tail::Cotton, c.main, c.main, c.main, c.light};
    case 5: return {Hand::Claw, Foot::Claw, Tail::Dragon, c.main, c.main, c.main, c.main};
    case 6: return {Hand::Paw, Foot::Paw, Tail::None, c.main, c.main, c.main, c.main};
    case 7: return {Hand::Paw, Foot::Paw, Tail::Fox, c.main, c.accent, c.main, c.accent};
    case 8: return {Hand::Tentacle, Foot::Tentacle, Tail::None, c.main, c.main, c.main, c.main};
    case 9: return {Hand::Flipper, Foot::Webbed, Tail::None, c.main, c.main, c.main, c.accent};
    case 10: return {Hand::Sheet, Foot::Wisp, Tail::None, c.main, c.main, c.main, c.main};
    case 11: return {Hand::Webbed, Foot::Webbed, Tail::None, c.main, c.main, c.main, c.main};
    case 12: return {Hand::Wing, Foot::Talon, Tail::None, c.main, c.main, c.main, c.accent};
    case 13: return {Hand::Claw, Foot::Claw, Tail::Dino, c.main, c.main, c.main, c.main};
    default: return {Hand::Hoof, Foot::Hoof, Tail::Unicorn, c.main, Hex(0xB79CFF), c.main, Hex(0xB79CFF)};
  }
}

// Joints of the left limbs, which lie at negative x with y pointing up. Several arms and feet
// below use literal outlines that were fitted to these points, so moving a constant shifts the
// tube limbs but not the flipper, wing, sheet or foot shapes.
const Pt kShoulder{-1.1, 2.3};
const Pt kWrist{-1.66, 0.95};
const Pt kHand{-1.8, 0.62};
const Pt kHip{-0.6, -0.2};
const Pt kAnkle{-0.68, -1.72};

// --- hands ----------------------------------------------------------------

void Claws(const Painter& p, const std::vector<Pt>& tips, Pt toward, Color c) {
  // Each claw is a triangle with its point at the tip and a base 0.18 wide, set 0.25 back along
  // the line to toward. For a tip 0.44 straight below the target, d is (0, 0.44) and n is (-0.09,
  // 0), so the base corners sit 0.25 above the tip and 0.09 to either side. A tip must not
  // coincide with toward, since len is a divisor.
  for (Pt t : tips) {
    Pt d = toward - t;
    double len = std::hypot(d.x, d.y);
    Pt n{-d.y / len * 0.09, d.x / len * 0.09};
    Path claw = p.RoundedPolygon({t + d * (0.25 / len) + n, t, t + d * (0.25 / len) - n}, 0.03);
    p.Body(claw, c, {0.2, 0});
  }
}

// Paints thumb, palm, finger lines and claws in that order: the palm hides the inner part of the
// thumb, and the claws lie on top with their bases within the palm. The hand is drawn after the
// arm so that it covers the wrist end.
void PawHand(const Painter& p, const BodyStyle& s, bool claws) {
  p.Body(p.Circle(kHand + Pt{0.27, 0.14}, 0.15), s.hand_tone, {0.4, 0});
  Path paw = p.Ellipse(kHand, 0.37, 0.34, 0.3);
  p.Body(paw, s.hand_tone);
  for (double dx : {-0.12, 0.1}) {
    p.DetailLine(p.SmoothOpen({kHand + Pt{dx - 0.02, -0.34}, kHand + Pt{dx, -0.18}}));
  }
  if (claws) Claws(p, {kHand + Pt{-0.25, -0.38}, kHand + Pt{0.0, -0.44}, kHand + Pt{0.22, -0.38}}, kHand, Hex(0xFFF3D6));
}

void FingerHand(const Painter& p, const BodyStyle& s, bool webbed) {
  // Angles in radians, with y up, so all three fingers point downwards. For -1.6 the tip lands at
  // about kHand + (-0.01, -0.46), almost straight below the palm.
  const double angles[] = {-2.1, -1.6, -1.1};
  for (double a : angles) {
    Pt tip = kHand + Pt{std::cos(a), std::sin(a)} * 0.46;
    p.Body(p.Capsule(kHand, tip, 0.1, 0.08), s.hand_tone, {0.3, 0});
    // The webbed variant differs only in its larger finger pads, 0.13 against 0.11.
    p.Body(p.Circle(tip, webbed ? 0.13 : 0.11), Lighter(s.hand_tone, 0.15), {0.3, 0.6});
  }
  // The palm comes last so that it hides the point where the three fingers meet.
  p.Body(p.Circle(kHand + Pt{0, 0.06}, 0.25), s.hand_tone, {0.4, 0.5});
}

void TubeArm(const Painter& p, const BodyStyle& s, double r0 = 0.3, double r1 = 0.24) {
  // The wide round end sits on the shoulder joint, so turning the arm about that point keeps the
  // top in place. The callers paint a hand over the narrow end at the wrist.
  p.Body(p.Capsule(kShoulder, kWrist, r0, r1), s.arm);
}

void HoofArm(const Painter& p, const BodyStyle& s) {
  TubeArm(p, s);
  // The hoof spans y 0.36 to 0.82, while the arm's end of radius 0.24 reaches down to 0.71, so the
  // two overlap and no gap shows at the wrist.
  Path hoof = p.RoundRect({kHand.x - 0.3, kHand.y - 0.26, kHand.x + 0.3, kHand.y + 0.2}, 0.13);
  // The light band starts at y 0.66 and runs past the hoof on both sides and at the top. It relies
  // on Body keeping the callback's painting inside the outline, as many of the callbacks below do.
  p.Body(hoof, s.hand_tone, {}, [&] { p.Fill(p.RoundRect({kHand.x - 0.4, kHand.y + 0.04, kHand.x + 0.4, kHand.y + 0.3}, 0.05), Lighter(s.hand_tone, 0.35)); });
}

void RobotArm(const Painter& p, const BodyStyle& s) {
  // The elbow is shared by both arm segments and the disc over them, so the disc hides the joint
  // wherever the point is moved.
  Pt elbow{-1.5, 1.6};
  p.Body(p.Capsule(kShoulder, elbow, 0.26, 0.22), s.arm);
  p.Body(p.Capsule(elbow, kWrist, 0.2, 0.18), Darker(s.arm, 0.12));
  Path joint = p.Circle(elbow, 0.2);
  p.Body(joint, s.hand_tone, {0.4, 1.0});
  p.Body(p.Circle(kShoulder, 0.2), s.hand_tone, {0.4, 1.0});
  // A two-pronged gripper.
  for (double side : {-1.0, 1.0}) {
    // Each prong bows out from the wrist and closes in again: the centre lines are 0.24 apart at
    // the root, 0.6 in the middle and 0.24 at the tips. Side mirrors the shape about the x of the
    // wrist and the hand.
    Path prong = p.Tube({kWrist + Pt{side * 0.12, -0.05}, kHand + Pt{side * 0.3, -0.12}, kHand + Pt{side * 0.12, -0.42}}, 0.09, 0.06);
    p.Body(prong, Darker(s.arm, 0.2), {0.3, 0});
  }
  // The wrist block spans y 0.75 to 1.03 and is painted last, which covers the prong roots at y
  // 0.9 and the end of the lower arm.
  p.Body(p.RoundRect({kWrist.x - 0.24, kWrist.y - 0.2, kWrist.x + 0.24, kWrist.y + 0.08}, 0.08), s.arm, {0.4, 0.5});
}

void FlipperArm(const Painter& p, const BodyStyle& s) {
  // Arm and hand are one closed outline, so no separate hand follows. The points are literal and
  // have to be adjusted by hand if the shoulder moves.
  Path flipper = p.Smooth({{-0.9, 2.55}, {-1.45, 2.4}, {-1.9, 1.45}, {-2.05, 0.55}, {-1.82, 0.42}, {-1.38, 1.2}, {-0.92, 1.95}});
  p.Body(flipper, s.arm);
}

void WingArm(const Painter& p, const BodyStyle& s, Color feather) {
  // The zigzag along the lower edge forms the feather tips, and the small corner radius keeps them
  // distinct. Like the flipper, this outline replaces both arm and hand.
  Path wing = p.RoundedPolygon({{-0.92, 2.6}, {-1.55, 2.38}, {-2.05, 1.35}, {-2.2, 0.42}, {-1.95, 0.62}, {-1.85, 0.3}, {-1.6, 0.6},
                                {-1.48, 0.35}, {-1.28, 0.82}, {-0.95, 1.9}},
                               0.1);
  p.Body(wing, s.arm, {}, [&] {
    for (int i = 0; i < 3; ++i) {
      // Each feather line shifts 0.22 outwards and gets shorter at both ends. The last one has x =
      // -1.79 and runs from y 1.65 to 0.8, which follows the narrowing wing.
      double x = -1.35 - 0.22 * i;
      p.Stroke(p.SmoothOpen({{x + 0.25, 1.85 - 0.1 * i}, {x + 0.05, 1.2}, {x - 0.05, 0.7 + 0.05 * i}}), feather, 0.07);
    }
  });
}

void TentacleArm(const Painter& p, const BodyStyle& s, Color sucker) {
  // The spine drops from the shoulder and turns back inwards at its last point, giving a curled
  // tip. The tube thins from 0.31 to 0.1 along it, so no hand is needed.
  std::vector<Pt> spine = {kShoulder, {-1.6, 1.65}, {-1.95, 0.95}, {-1.82, 0.45}, {-1.52, 0.52}};
  Path arm = p.Tube(spine, 0.31, 0.1);
  p.Body(arm, s.arm, {}, [&] {
    for (int i = 0; i < 4; ++i) {
      // Dividing by 3.0 rather than 3 keeps the fraction real: the suckers sit at 0, 1/3, 2/3 and
      // 1 of the line, with radii falling from 0.1 to 0.064. Integer division would stack the
      // first three on one spot.
      Pt c = Lerp(Pt{-1.25, 1.85}, Pt{-1.65, 0.72}, i / 3.0) + Pt{0.06, 0};
      p.Fill(p.Circle(c, 0.1 - 0.012 * i), sucker);
    }
  });
}

void JellyArm(const Painter& p, const BodyStyle& s) {
  // The tube widens slightly towards its end at (-1.8, 0.67), and that blunt end serves as the
  // hand.
  Path arm = p.Tube({kShoulder, {-1.55, 1.5}, kHand + Pt{0, 0.05}}, 0.3, 0.32);
  p.Body(arm, s.arm, {}, [&] { p.Fill(p.Circle({-1.55, 1.35}, 0.07), WithAlpha(kWhite, 0.5)); });
}

void SheetArm(const Painter& p, const BodyStyle& s) {
  // The wavy lower edge is part of the outline, and the flap stands in for both arm and hand.
  Path flap = p.Smooth({{-0.95, 2.55}, {-1.5, 2.35}, {-1.95, 1.3}, {-2.1, 0.6}, {-1.8, 0.78}, {-1.62, 0.45}, {-1.42, 0.9}, {-1.0, 1.9}});
  p.Body(flap, s.arm, {1.2, 1.0});
}

// --- feet -----------------------------------------------------------------

Path FootShape(const Painter& p) {
  // Outline of the paw foot, with the toes to the left and the sole near y -2.2. It has to reach
  // above about -2.0, where the leg tube ends, to hide that end.
  return p.Smooth({{-0.35, -1.75}, {-0.95, -1.68}, {-1.32, -1.95}, {-1.2, -2.2}, {-0.6, -2.22}, {-0.3, -2.12}});
}

void TubeLeg(const Painter& p, Color c, double r0 = 0.34, double r1 = 0.28) {
  // The leg begins 0.25 above the hip joint, at y 0.05, and with its radius of 0.34 the round top
  // reaches y 0.39. That part lies under the hips and covers the seam when the leg swings about
  // the joint.
  p.Body(p.Capsule(kHip + Pt{0, 0.25}, kAnkle, r0, r1), c);
}

void PawFoot(const Painter& p, const BodyStyle& s, bool claws) {
  Path foot = FootShape(p);
  p.Body(foot, s.foot_tone);
  // Two short strokes rising from the sole divide the front of the foot into three toes.
  for (double x : {-0.8, -1.05}) p.DetailLine(p.SmoothOpen({{x + 0.04, -2.2}, {x, -2.02}}));
  // All three claws aim at one point inside the foot, so they fan out to the left and downwards.
  // Each tip is more than 0.25 from that point, which keeps the claw bases on the near side of it.
  if (claws) Claws(p, {{-1.32, -2.1}, {-1.1, -2.22}, {-0.85, -2.24}}, {-0.8, -1.9}, Hex(0xFFF3D6));
}

void WebbedFoot(const Painter& p, Color leg, Color foot, bool short_leg) {
  // The short leg stops at y -1.45 but is thicker, so its end still reaches -1.75 and meets the
  // foot, whose upper edge is near -1.7. A smaller end radius would open a gap.
  if (short_leg) p.Body(p.Capsule(kHip + Pt{0, 0.25}, {-0.66, -1.45}, 0.34, 0.3), leg);
  else TubeLeg(p, leg, 0.3, 0.22);
  // The notches between the lower points make the toes. The outline is drawn after the leg so that
  // it covers the ankle.
  Path webbed = p.Smooth({{-0.35, -1.7}, {-0.9, -1.72}, {-1.45, -2.02}, {-1.2, -2.1}, {-1.3, -2.24}, {-0.95, -2.15}, {-0.85, -2.26},
                          {-0.6, -2.14}, {-0.4, -2.22}, {-0.25, -2.0}});
  p.Body(webbed, foot);
}

void BootFoot(const Painter& p, const BodyStyle& s) {
  TubeLeg(p, s.leg, 0.3, 0.26);
  Path boot = p.RoundedPolygon({{-0.28, -1.45}, {-1.0, -1.45}, {-1.0, -1.75}, {-1.35, -1.9}, {-1.35, -2.2}, {-0.28, -2.2}}, 0.14);
  // The sole is a dark strip below y -2.05. The polygon overshoots the boot on the other sides, so
  // the visible strip is 0.15 high and follows the rounded corners.
  p.Body(boot, s.foot_tone, {}, [&] { p.Fill(p.Polygon({{-1.5, -2.05}, {0, -2.05}, {0, -2.3}, {-1.5, -2.3}}), Darker(s.foot_tone, 0.25)); });
}

void HoofFoot(const Painter& p, const BodyStyle& s) {
  TubeLeg(p, s.leg);
  // The top edge at y -1.7 lies above the leg's lower end near -2.0, so the hoof covers the ankle.
  // The light band inside it takes up the upper 0.12.
  Path hoof = p.RoundRect({-1.02, -2.2, -0.32, -1.7}, 0.14);
  p.Body(hoof, s.foot_tone, {}, [&] { p.Fill(p.RoundRect({-1.1, -1.82, -0.25, -1.6}, 0.05), Lighter(s.foot_tone, 0.35)); });
}

void TalonFoot(const Painter& p, const BodyStyle& s, Color feathers) {
  // The thin shank starts at y -1.0, inside the trousers that end around -1.1, so its top does not
  // show.
  p.Body(p.Capsule({-0.64, -1.0}, {-0.68, -1.92}, 0.11, 0.1), s.foot_tone, {0.4, 0});
  for (double a : {-2.6, -2.0, -1.3}) {
    // The toes spread from one point at the bottom of the shank, and the angles lean to the left
    // so that the foot points outwards. For -2.0 the tip is about (-0.83, -2.31).
    Pt tip = Pt{-0.68, -1.98} + Pt{std::cos(a), std::sin(a)} * 0.36;
    p.Body(p.Capsule({-0.68, -1.98}, tip, 0.09, 0.07), s.foot_tone, {0.3, 0});
  }
  // Feathered trousers hold the thin legs under the hips.
  Path trousers = p.Tube({kHip + Pt{0, 0.25}, {-0.62, -0.7}, {-0.64, -1.1}}, 0.38, 0.24);
  p.Body(trousers, s.leg, {}, [&] {
    for (double y : {-0.65, -0.95}) p.Stroke(p.SmoothOpen({{-0.85, y + 0.08}, {-0.63, y - 0.06}, {-0.42, y + 0.08}}), feathers, 0.06);
  });
}

void TentacleLeg(const Painter& p, const BodyStyle& s, Color sucker) {
  // The last spine point rises from y -2.02 to -1.82, which turns the tip up and leaves the lowest
  // bend as the part that stands on the ground.
  Path leg = p.Tube({kHip + Pt{0, 0.25}, {-0.7, -0.9}, {-0.85, -1.75}, {-1.25, -2.02}, {-1.5, -1.82}}, 0.36, 0.11);
  p.Body(leg, s.leg, {}, [&] {
    // The suckers follow a straight line near the inner side of the leg, not the spine itself, so
    // a change to the spine needs a matching change here.
    for (int i = 0; i < 4; ++i) p.Fill(p.Circle(Lerp(Pt{-0.5, -0.8}, Pt{-0.75, -1.85}, i / 3.0), 0.1 - 0.01 * i), sucker);
  });
}

void WispLeg(const Painter& p, const BodyStyle& s) {
  // The tube thins from 0.38 to 0.08 and trails off to the left, so there is no foot shape to add.
  Path wisp = p.Tube({kHip + Pt{0, 0.25}, {-0.72, -0.95}, {-0.7, -1.75}, {-1.05, -2.08}}, 0.38, 0.08);
  p.Body(wisp, s.leg, {1.2, 1.0});
}

void JellyLeg(const Painter& p, const BodyStyle& s) {
  // The end stays almost as thick as the top. Centred at y -1.88 with radius 0.34, it reaches
  // -2.22, level with the soles of the other feet.
  Path leg = p.Tube({kHip + Pt{0, 0.25}, {-0.68, -1.0}, {-0.72, -1.88}}, 0.36, 0.34);
  p.Body(leg, s.leg, {}, [&] { p.Fill(p.Circle({-0.55, -1.0}, 0.07), WithAlpha(kWhite, 0.5)); });
}

// --- tails, behind the hips ---------------------------------------------------

void DrawTail(const Painter& p, Tail tail, const Palette& c) {
  // Tails are drawn on the right only, at positive x, and start near x 0.5 so that the hips
  // painted afterwards cover the root.
  switch (tail) {
    case Tail::None: return;
    case Tail::Cat: {
      Path t = p.Tube({{0.5, -0.1}, {1.35, -0.4}, {1.95, 0.1}, {2.05, 0.85}, {1.75, 1.15}}, 0.2, 0.16);
      p.Body(t, c.main, {}, [&] {
        // The stripes are discs placed close to the tail's centre line and are meant to colour
        // only what lies within the tube. They must be moved together with the spine points.
        for (Pt s : {Pt{1.35, -0.4}, Pt{1.9, 0.0}, Pt{2.05, 0.6}}) p.Fill(p.Circle(s, 0.16), c.extra);
      });
      return;
    }
    case Tail::Fox: {
      // This tail grows from 0.2 to 0.48, giving a bushy end. The light disc is a little larger
      // than that end and is centred near it, so it colours the whole tip.
      Path t = p.Tube({{0.45, -0.1}, {1.3, -0.5}, {2.0, -0.05}, {2.25, 0.75}}, 0.2, 0.48);
      p.Body(t, c.main, {}, [&] { p.Fill(p.Circle({2.3, 0.95}, 0.55), c.light); });
      return;
    }
    case Tail::Dragon: {
      Path t = p.Tube({{0.5, -0.2}, {1.4, -0.6}, {2.1, -0.35}, {2.35, 0.25}}, 0.3, 0.08);
      p.Body(t, c.main);
      // The spade is painted after the tube and overlaps its thin end at (2.35, 0.25), so the two
      // read as one tail.
      Path spade = p.RoundedPolygon({{2.35, 0.15}, {2.7, 0.35}, {2.45, 0.95}, {2.05, 0.5}}, 0.08);
      p.Body(spade, c.light);
      return;
    }
    case Tail::Dino: {
      // The plates go first so that the tail painted over them hides their lower edges and only
      // the points stand out.
      for (Pt b : {Pt{1.25, -0.35}, Pt{1.95, -0.32}}) {
        Path plate = p.RoundedPolygon({b + Pt{-0.25, -0.1}, b + Pt{0.05, 0.45}, b + Pt{0.25, -0.12}}, 0.08);
        p.Body(plate, c.accent, {0.5, 0});
      }
      Path t = p.Tube({{0.5, -0.2}, {1.5, -0.55}, {2.3, -0.45}, {2.75, -0.15}}, 0.4, 0.07);
      p.Body(t, c.main);
      return;
    }
    case Tail::Unicorn: {
      const Color rainbow[] = {Hex(0xFF8FB8), Hex(0xFFE066), Hex(0x7CC8FF), Hex(0xB79CFF)};
      for (int i = 0; i < 4; ++i) {
        // Each strand starts a little lower than the one before and spreads further away: the
        // start drops by 0.06 per strand and the tip by 0.12. Later strands overlap earlier ones,
        // and the loop count must match the length of rainbow.
        Path strand = p.Tube({{0.5, -0.05 - 0.06 * i}, {1.3, -0.25 - 0.15 * i}, {1.85, -0.75 - 0.1 * i}, {2.3, -0.85 - 0.12 * i}}, 0.18, 0.06);
        p.Body(strand, rainbow[i], {0.5, 0.5});
      }
      return;
    }
    case Tail::Cotton: {
      // The puff's left edge is at x 0.72, so the hips hide part of it and it seems to sit behind
      // them.
      Path puff = p.Smooth({{0.75, -0.1}, {1.0, 0.02}, {1.28, -0.08}, {1.38, -0.38}, {1.2, -0.62}, {0.9, -0.6}, {0.72, -0.4}});
      p.Body(puff, c.light, {0.6, 0.6});
      return;
    }
  }
}

// --- torso ------------------------------------------------------------------

template <class Inside>
void StandardTorso(const Painter& p, Color fur, Inside&& inside) {
  // The half outline is mirrored, so both sides match exactly. The callback paints markings as
  // part of the torso, which lets callers use shapes that run past its edge.
  Path torso = p.Symmetric(shape::TorsoHalf());
  p.Body(torso, fur, {}, inside);
}

// Plain fill without an outline of its own, meant to be called from a torso callback. The defaults
// cover y 0.1 to 2.0.
void Belly(const Painter& p, Color c, double rx = 0.76, double ry = 0.95, double y = 1.05) { p.Fill(p.Ellipse({0, y}, rx, ry), c); }

void DragonWings(const Painter& p, const Palette& c) {
  // The factor s mirrors every x coordinate, so one list of points serves both wings. They belong
  // to the torso picture and turn with it; TorsoFor paints them before the torso, which hides
  // their inner edges.
  for (double s : {-1.0, 1.0}) {
    Path wing = p.RoundedPolygon({{s * 0.6, 2.35}, {s * 2.45, 3.25}, {s * 2.55, 2.45}, {s * 2.15, 2.5}, {s * 2.2, 1.9}, {s * 1.75, 2.05},
                                  {s * 1.6, 1.55}, {s * 0.7, 1.6}},
                                 0.08);
    p.Body(wing, c.accent, {}, [&] {
      // A polygon of just two points gives a straight line, stroked here as a wing rib from near
      // the shoulder towards the edge.
      for (Pt b : {Pt{2.35, 2.7}, Pt{2.05, 2.2}, Pt{1.7, 1.8}}) p.Stroke(p.Polygon({{s * 0.8, 2.3}, {s * b.x, b.y}}), c.main, 0.06);
    });
  }
}

void TorsoFor(const Painter& p, int character) {
  const Palette& c = GetCreature(character).pal;
  switch (character) {
    case 0:
      StandardTorso(p, c.main, [&] {
        // The belly is translucent here, and HipsFor uses the same 0.6 for this character so that
        // the patch continues across the two pictures.
        Belly(p, WithAlpha(c.light, 0.6));
        for (auto b : {Pt{-0.45, 1.6}, Pt{0.5, 0.8}, Pt{0.2, 1.9}, Pt{-0.6, 0.55}}) p.Fill(p.Circle(b, 0.1), WithAlpha(kWhite, 0.45));
      });
      break;
    case 1:
      StandardTorso(p, c.main, [&] {
        Belly(p, c.light);
        for (double s : {-1.0, 1.0}) {
          // Each stripe starts at the flank, at x 1.35, and narrows towards the belly, ending at
          // 0.95 slightly lower down.
          for (double y : {1.9, 1.35}) p.Fill(p.Capsule({s * 1.35, y}, {s * 0.95, y - 0.08}, 0.12, 0.05), c.extra);
        }
      });
      break;
    case 2: {
      // This body is a box of its own instead of the standard torso. Its bottom at y -0.2 overlaps
      // the hip plate, which reaches up to 0.45.
      Path box = p.RoundRect({-1.22, -0.2, 1.22, 2.8}, 0.45);
      p.Body(box, c.main, {}, [&] { p.Fill(p.RoundRect({-1.4, -0.4, 1.4, 0.35}, 0.1), Darker(c.main, 0.15)); });
      Path panel = p.RoundRect({-0.72, 0.75, 0.72, 2.05}, 0.25);
      p.Body(panel, c.light, {0.3, 0, 0.5}, [&] {
        Path heart = p.Smooth({{0, 1.5}, {0.2, 1.72}, {0.38, 1.55}, {0, 1.05}, {-0.38, 1.55}, {-0.2, 1.72}});
        p.Fill(p.Circle({0, 1.45}, 0.5), WithAlpha(Hex(0xFF5A5F), 0.2));
        p.Body(heart, Hex(0xFF5A5F), {0, 1.0, 0.5, false});
      });
      const Color buttons[] = {Hex(0xFFD23F), c.accent, Hex(0x5BE37D)};
      // The three buttons are centred at x -0.45, 0 and 0.45. The loop count has to match the
      // array.
      for (int i = 0; i < 3; ++i) p.Body(p.Circle({-0.45 + 0.45 * i, 0.4}, 0.12), buttons[i], {0, 1.0, 0.5});
      for (double x : {-0.95, 0.95}) p.Body(p.Circle({x, 2.4}, 0.09), Lighter(c.main, 0.3), {0, 0, 0.5});
      break;
    }
    case 3:
      StandardTorso(p, c.light, [&] {
        p.Fill(p.Ellipse({0, 2.85}, 1.0, 0.38), c.main);
        // The belt covers y 0 to 0.3 here, and the hips carry the same colour from 0.15 to 0.5.
        // The overlap keeps the belt unbroken where the pictures meet, so change both together.
        p.Fill(p.Polygon({{-2, 0.0}, {2, 0.0}, {2, 0.3}, {-2, 0.3}}), c.accent);
      });
      p.Body(p.Circle({0, 1.45}, 0.42), c.accent, {0.5, 0.5});
      p.Body(p.Star({0, 1.45}, 0.3, 0.13, 5), c.extra, {0, 0.6});
      break;
    case 4:
      StandardTorso(p, c.main, [&] {
        p.Fill(p.Smooth({{0, 2.05}, {0.45, 2.0}, {0.8, 1.6}, {0.85, 0.9}, {0.6, 0.3}, {0, 0.12}, {-0.6, 0.3}, {-0.85, 0.9}, {-0.8, 1.6},
                         {-0.45, 2.0}}),
               c.light);
      });
      break;
    case 5:
      // The wings must come before the torso, or they would lie on top of the chest.
      DragonWings(p, c);
      StandardTorso(p, c.main, [&] {
        Belly(p, c.light, 0.78, 1.05, 1.0);
        for (double y : {0.45, 0.85, 1.25, 1.65}) p.Stroke(p.SmoothOpen({{-0.75, y + 0.05}, {0, y - 0.05}, {0.75, y + 0.05}}), Darker(c.light, 0.25), 0.05);
      });
      break;
    case 6:
      StandardTorso(p, c.main, [&] { Belly(p, c.light); });
      break;
    case 7:
      StandardTorso(p, c.main, [&] {
        p.Fill(p.Smooth({{0, 2.9}, {0.9, 2.55}, {0.7, 1.75}, {0.2, 1.0}, {0, 0.8}, {-0.2, 1.0}, {-0.7, 1.75}, {-0.9, 2.55}}), c.light);
      });
      break;
    case 8:
      StandardTorso(p, c.main, [&] {
        Belly(p, WithAlpha(c.light, 0.55));
        for (auto b : {Pt{-0.8, 1.9}, Pt{0.85, 1.6}, Pt{-0.9, 0.6}, Pt{0.95, 0.4}}) p.Fill(p.Circle(b, 0.14), c.light);
      });
      break;
    case 9:
      StandardTorso(p, c.main, [&] { Belly(p, c.light, 0.95, 1.25, 1.0); });
      break;
    case 10: {
      // The sheet replaces the standard torso, and its wavy hem dips to y -0.22. The hips have a
      // second hem below it, so the two overlap as layers of cloth.
      Path sheet = p.Symmetric({{0, 2.8}, {0.78, 2.7}, {1.17, 2.3}, {1.28, 1.4}, {1.3, 0.3}, {1.15, -0.15}, {0.8, 0.05}, {0.4, -0.22}, {0, -0.05}});
      p.Body(sheet, c.main, {1.2, 1.0});
      break;
    }
    case 11:
      StandardTorso(p, c.main, [&] {
        Belly(p, c.light);
        for (auto b : {Pt{-1.0, 1.9}, Pt{1.05, 1.45}, Pt{-1.05, 0.8}}) p.Fill(p.Circle(b, 0.13), Darker(c.main, 0.28));
      });
      break;
    case 12:
      StandardTorso(p, c.main, [&] {
        Belly(p, c.light, 0.8, 1.05, 1.05);
        for (int row = 0; row < 3; ++row) {
          for (int col = -1; col <= 1; ++col) {
            // Odd rows shift by 0.2 to stagger the feathers. Row 1 gives x -0.2, 0.2 and 0.6, and
            // the last is dropped by the limit of 0.5, so the rows hold three, two and three
            // marks.
            double x = 0.4 * col + (row % 2 ? 0.2 : 0), y = 1.55 - 0.42 * row;
            if (std::abs(x) > 0.5) continue;
            p.Stroke(p.SmoothOpen({{x - 0.14, y + 0.08}, {x, y - 0.04}, {x + 0.14, y + 0.08}}), Darker(c.light, 0.3), 0.05);
          }
        }
      });
      break;
    case 13:
      StandardTorso(p, c.main, [&] {
        Belly(p, c.light, 0.78, 1.05, 1.0);
        for (double y : {0.5, 0.9, 1.3, 1.7}) p.Stroke(p.SmoothOpen({{-0.72, y + 0.04}, {0, y - 0.04}, {0.72, y + 0.04}}), Darker(c.light, 0.2), 0.05);
        for (auto b : {Pt{-1.0, 1.9}, Pt{1.0, 1.2}}) p.Fill(p.Circle(b, 0.14), c.extra);
      });
      break;
    // Character 14 arrives here, in line with the default in StyleOf.
    default:
      StandardTorso(p, c.main, [&] { Belly(p, c.light); });
      p.Body(p.Star({0, 1.25}, 0.34, 0.15, 5), c.extra, {0.4, 0.8});
      break;
  }
}

void HipsFor(const Painter& p, int character) {
  const Palette& c = GetCreature(character).pal;
  // The tail has to be painted before the hips, which cover its root. It is part of the hips
  // picture and so moves with the hips, not with the torso.
  DrawTail(p, StyleOf(character).tail, c);
  Path hips = p.Symmetric(shape::HipsHalf());
  switch (character) {
    case 2: {
      Path plate = p.RoundRect({-1.05, -0.55, 1.05, 0.45}, 0.28);
      p.Body(plate, Darker(c.main, 0.1), {}, [&] { p.Fill(p.Polygon({{-1.2, 0.05}, {1.2, 0.05}, {1.2, 0.45}, {-1.2, 0.45}}), c.main); });
      for (double x : {-0.7, 0.7}) p.Body(p.Circle({x, -0.15}, 0.1), c.extra, {0, 1.0});
      break;
    }
    case 3:
      p.Body(hips, c.light, {}, [&] { p.Fill(p.Polygon({{-1.2, 0.15}, {1.2, 0.15}, {1.2, 0.5}, {-1.2, 0.5}}), c.accent); });
      break;
    case 8: {
      // A frill of little tentacle tips round the hips.
      for (int i = -2; i <= 2; ++i) {
        // The tips are centred from x -0.84 to 0.84, and the outer ones sit 0.08 higher than the
        // middle one to follow the curve of the hips. The hips are painted afterwards and hide
        // their upper halves.
        Path tip = p.Ellipse({0.42 * i, -0.45 + 0.04 * std::abs(i)}, 0.26, 0.2);
        p.Body(tip, Darker(c.main, 0.06), {0.5, 0});
      }
      p.Body(hips, c.main);
      break;
    }
    case 10: {
      Path sheet = p.Symmetric({{0, 0.45}, {0.9, 0.42}, {1.15, 0.0}, {1.1, -0.5}, {0.75, -0.3}, {0.4, -0.62}, {0, -0.35}});
      p.Body(sheet, c.main, {1.2, 1.0});
      break;
    }
    case 9:
    case 12:
      p.Body(hips, c.main, {}, [&] { p.Fill(p.Ellipse({0, 0.3}, 0.75, 0.5), c.light); });
      break;
    case 0: case 1: case 4: case 5: case 6: case 7: case 11: case 13: case 14:
      // The patch carries the belly colour down from the torso, spanning y -0.07 to 0.77. Only
      // character 0 has it translucent, to match its torso.
      p.Body(hips, c.main, {}, [&] { p.Fill(p.Ellipse({0, 0.35}, 0.7, 0.42), WithAlpha(c.light, character == 0 ? 0.6 : 1.0)); });
      break;
    // Indices 0 to 14 all have a case above, so this branch serves only other values.
    default:
      p.Body(hips, c.main);
      break;
  }
}

}  // namespace

void DrawTorso(const Painter& p, int character) { TorsoFor(p, character); }

void DrawHips(const Painter& p, int character) { HipsFor(p, character); }

void DrawLeftArm(const Painter& p, int character) {
  const BodyStyle s = StyleOf(character);
  const Palette& c = GetCreature(character).pal;
  // Simple hands are built from a tube plus a hand painted over its end, while the flipper, wing,
  // tentacle, jelly and sheet routines draw the whole limb in one shape.
  switch (s.hand) {
    case Hand::Paw: TubeArm(p, s); PawHand(p, s, false); break;
    case Hand::Claw: TubeArm(p, s); PawHand(p, s, true); break;
    case Hand::ThreeFinger: TubeArm(p, s, 0.24, 0.18); FingerHand(p, s, false); break;
    case Hand::Webbed: TubeArm(p, s); FingerHand(p, s, true); break;
    case Hand::Flipper: FlipperArm(p, s); break;
    case Hand::Wing: WingArm(p, s, c.extra); break;
    case Hand::Tentacle: TentacleArm(p, s, c.light); break;
    case Hand::Hoof: HoofArm(p, s); break;
    case Hand::Robot: RobotArm(p, s); break;
    case Hand::Jelly: JellyArm(p, s); break;
    case Hand::Sheet: SheetArm(p, s); break;
  }
  if (character == 7) {
    // The fox's dark socks.
    Path sock = p.Capsule(Lerp(kShoulder, kWrist, 0.55), kWrist, 0.27, 0.25);
    // The sock starts at 0.55 of the way to the wrist, about (-1.41, 1.56). At 0.27 it is just
    // wider than the arm there, roughly 0.267, so no fur shows beside it.
    p.Body(sock, c.accent);
    // The sock's lower end covers part of the paw drawn by the switch, so the paw is painted again
    // on top.
    PawHand(p, s, false);
  }
}

void DrawLeftLeg(const Painter& p, int character) {
  const BodyStyle s = StyleOf(character);
  const Palette& c = GetCreature(character).pal;
  // As with the arms, the tube goes first and the foot covers its lower end. Only character 9 gets
  // the short webbed leg.
  switch (s.foot) {
    case Foot::Paw: TubeLeg(p, s.leg); PawFoot(p, s, false); break;
    case Foot::Claw: TubeLeg(p, s.leg); PawFoot(p, s, true); break;
    case Foot::Webbed: WebbedFoot(p, s.leg, s.foot_tone, character == 9); break;
    case Foot::Tentacle: TentacleLeg(p, s, c.light); break;
    case Foot::Boot: BootFoot(p, s); break;
    case Foot::Hoof: HoofFoot(p, s); break;
    case Foot::Talon: TalonFoot(p, s, c.extra); break;
    case Foot::Wisp: WispLeg(p, s); break;
    case Foot::Jelly: JellyLeg(p, s); break;
  }
  if (character == 7) {
    Path sock = p.Capsule({-0.64, -1.0}, kAnkle, 0.31, 0.28);
    p.Body(sock, c.accent);
    // Painted a second time because the sock runs down to the ankle and would otherwise lie over
    // the foot.
    PawFoot(p, s, false);
  }
}

}  // namespace assets::art
