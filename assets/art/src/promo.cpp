// Cross-promotion and ad pictures: the icons of the maker's ten other apps, the
// wide ads of the exit prompt, and the creatives of the simulated ad network.
// Every app, product and slogan here is made up for the game.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "creature.h"
#include "jobs.h"
#include "scenery.h"
#include "ui_kit.h"

namespace assets::art {

namespace {

using Motif = std::function<void(const Painter&)>;

// Draws a motif made for a 100-unit box centred on the origin, at c with `size`.
void DrawMotif(const Painter& base, const Motif& motif, Pt c, double size, double line_px = 6) {
  // The translate and scale below end with this scope, so the caller's user space is unchanged
  // when the motif is done.
  Saved s(base.cr());
  cairo_translate(base.cr(), c.x, c.y);
  cairo_scale(base.cr(), size / 100, size / 100);
  // The line width is given in the caller's units, so it is divided by the scale just applied.
  // With size 360 and line_px 7 the motif gets 1.94 units, which the scale of 3.6 turns back into
  // 7. Passing `base` itself would make lines thicken or thin with the motif.
  motif(Painter(base.cr(), line_px * 100 / size));
}

// The outline grows with the text: size 58 gets an outline of 5.8. No width limit is set here, so
// a caller with limited room must set `max_width` itself.
TextStyle Label(double size, Color fill = kWhite) {
  TextStyle t;
  t.size = size;
  t.fill = fill;
  t.outline = kInk;
  t.outline_width = size * 0.1;
  return t;
}

// The small "Ad" tag every creative carries.
void AdTag(const Painter& p, Pt top_right, double h) {
  // The tag grows left and down from its top right corner. With h 40 it is 60 wide, so a corner at
  // x 774 puts it from 714 to 774.
  double w = h * 1.5;
  Box b{top_right.x - w, top_right.y, top_right.x, top_right.y + h};
  p.Fill(p.RoundRect(b, h * 0.3), Hex(0xFFD43B));
  // The lower limit keeps small tags readable: h 20 would give 1.6 and is raised to 2, while h 40
  // gives 3.2.
  p.Stroke(p.RoundRect(b, h * 0.3), kInk, std::max(2.0, h * 0.08));
  TextStyle t;
  t.size = h * 0.58;
  t.fill = kInk;
  DrawText(p.cr(), "Ad", b.Center().x, b.Center().y, t);
}

// Paints a dark slab shifted down by 6, then the face over it, so that only a 6-unit lip shows
// below. The result reaches 6 units under `b`, plus half the outline, and callers must leave that
// room free.
void CallToActionButton(const Painter& p, Box b, Color face) {
  double r = b.Height() / 2;
  p.Fill(p.RoundRect({b.x0, b.y0 + 6, b.x1, b.y1 + 6}, r), Darker(face, 0.35));
  Path top = p.RoundRect(b, r);
  scenery::FillGradient(p, top, Lighter(face, 0.3), face);
  // One outline runs around face and lip together, which makes them read as a single solid button.
  // Its box is therefore 6 units taller than `b`.
  p.Stroke(p.RoundRect({b.x0, b.y0, b.x1, b.y1 + 6}, r), kInk, std::max(3.0, b.Height() * 0.07));
}

// The text size follows the button's height alone (44 high gives about 21) and is not shrunk to
// the width, so action texts have to be short.
void CallToAction(const Painter& p, Box b, const std::string& text, Color face) {
  CallToActionButton(p, b, face);
  DrawText(p.cr(), text, b.Center().x, b.Center().y, Label(b.Height() * 0.48));
}

// A button with the play sign on it: what it does shows without a word, in any language.
void PlayCallToAction(const Painter& p, Box b, Color face) {
  CallToActionButton(p, b, face);
  const double h = b.Height() * 0.26;  // half the sign's height
  // The triangle's centre of mass lies about 0.18 h left of its origin, so shifting it right by
  // 0.2 h makes it look centred. On a button 100 high, h is 26 and the shift 5.2.
  const Pt c = b.Center() + Pt{h * 0.2, 0};
  Path sign = p.RoundedPolygon({c + Pt{-h * 0.8, -h}, c + Pt{h * 1.05, 0}, c + Pt{-h * 0.8, h}}, h * 0.25);
  p.Fill(sign, kWhite);
  p.Stroke(sign, kInk, std::max(3.0, b.Height() * 0.06));
}

// --- motifs ----------------------------------------------------------------------

void CowMotif(const Painter& p) {
  // The bubbles come first so that the ears and head cover them where they meet.
  for (Pt b : {Pt{-38, -30}, Pt{36, -36}, Pt{40, 28}, Pt{-42, 30}}) {
    p.Body(p.Circle(b, 9), WithAlpha(Hex(0xBDE9FF), 0.8), {0.3, 1.5});
  }
  // The ears are centred on the head's left and right limits, x ±30, and painted before it, so the
  // head hides their inner parts.
  for (double s : {-1.0, 1.0}) p.Body(p.Ellipse({s * 30, -20}, 13, 8, s * 0.5), Hex(0xFFFFFF));
  Path head = p.Ellipse({0, 0}, 30, 28);
  // The patches go through the callback to be clipped to the head: the one at (-18, -14) with
  // radius 10 reaches past the edge and would otherwise spill out.
  p.Body(head, Hex(0xFFFFFF), {}, [&] {
    p.Fill(p.Circle({-18, -14}, 10), Hex(0x3B3B4F));
    p.Fill(p.Circle({20, 8}, 7), Hex(0x3B3B4F));
  });
  p.Body(p.Ellipse({0, 14}, 20, 12), Hex(0xFFB3C7), {0.4, 0.8});
  for (double s : {-1.0, 1.0}) p.Fill(p.Ellipse({s * 7, 14}, 3, 4), kInk);
  for (double s : {-1.0, 1.0}) {
    p.Fill(p.Circle({s * 11, -6}, 5), kInk);
    // The glint's offset is not multiplied by `s`, so both eyes shine on their upper left, the
    // side the light comes from.
    p.Fill(p.Circle({s * 11 - 1.5, -7.5}, 1.8), kWhite);
  }
}

void ChefMotif(const Painter& p) {
  Path hat = p.Smooth({{-22, 10}, {-34, -12}, {-22, -34}, {0, -40}, {22, -34}, {34, -12}, {22, 10}});
  p.Body(hat, Hex(0xFFFFFF));
  Path band = p.RoundRect({-24, 6, 24, 22}, 5);
  p.Body(band, Hex(0xFF6B6B));
  Path cake = p.RoundedPolygon({{-26, 22}, {26, 22}, {18, 44}, {-18, 44}}, 4);
  p.Body(cake, Hex(0xFFC078));
  // The pleats lean inward to follow the cup, which narrows from 26 to 18: a line starting at x 12
  // ends at 9.
  for (double x : {-12.0, 0.0, 12.0}) p.DetailLine(p.Polygon({{x, 24}, {x * 0.75, 42}}));
  p.Fill(p.Star({30, -30}, 8, 3, 4), Hex(0xFFD43B));
}

// Painted from back to front: the body, 16 wide to either side, covers the top of the flame and
// the inner edges of the fins at x ±12.
void RocketMotif(const Painter& p) {
  Path flame = p.Smooth({{-10, 26}, {0, 48}, {10, 26}});
  p.Body(flame, Hex(0xFFA94D), {0, 0.5});
  for (double s : {-1.0, 1.0}) p.Body(p.RoundedPolygon({{s * 12, 4}, {s * 28, 26}, {s * 12, 22}}, 3), Hex(0xFF5C5C));
  Path body = p.Smooth({{0, -44}, {16, -20}, {16, 18}, {0, 26}, {-16, 18}, {-16, -20}});
  p.Body(body, Hex(0xF1F3F5));
  p.Body(p.Circle({0, -6}, 8), Hex(0x4DABF7), {0.3, 1.2});
  p.Fill(p.Star({-32, -28}, 7, 2.5, 4), Hex(0xFFD43B));
  p.Fill(p.Star({30, -8}, 5, 2, 4), Hex(0xFFD43B));
}

void PaletteMotif(const Painter& p) {
  Path board = p.Smooth({{-40, 0}, {-28, -28}, {6, -36}, {36, -20}, {40, 8}, {20, 22}, {6, 16}, {-4, 32}, {-30, 28}});
  p.Body(board, Hex(0xFFD8A8));
  const Color paints[] = {Hex(0xFF6B6B), Hex(0xFFD43B), Hex(0x69DB7C), Hex(0x4DABF7), Hex(0x9775FA)};
  const Pt spots[] = {{-24, -6}, {-14, -24}, {6, -26}, {24, -12}, {-18, 14}};
  // The bound 5 is the length of both arrays; a new paint needs a colour, a spot and a higher
  // bound.
  for (int i = 0; i < 5; ++i) p.Body(p.Circle(spots[i], 7), paints[i], {0.3, 1.2});
  // A paw print in the corner: it is a zoo after all.
  p.Body(p.Ellipse({22, 12}, 7, 6), Hex(0x8D6E63), {0, 0});
  // The toes sit at x 16, 22 and 28, with the middle one at y 3 and the outer two at 1.5, above
  // the pad at y 12.
  for (int i = -1; i <= 1; ++i) p.Body(p.Circle({22 + i * 6.0, 3 - std::abs(i) * 1.5}, 2.6), Hex(0x8D6E63), {0, 0});
}

void BootMotif(const Painter& p) {
  // The puddle is painted before the boot, whose sole ends at y 32, so the boot stands in the
  // water rather than behind it.
  p.Body(p.Ellipse({0, 34}, 40, 9), Hex(0x74C0FC), {0.3, 1});
  for (double s : {-1.0, 1.0}) p.Body(p.Ellipse({s * 34, 14}, 5, 8, s * 0.6), Hex(0x74C0FC), {0.3, 1});
  Path boot = p.RoundedPolygon({{-16, -34}, {10, -34}, {10, 14}, {30, 20}, {30, 32}, {-16, 32}}, 6);
  p.Body(boot, Hex(0xFFD43B));
  p.Body(p.RoundRect({-20, -40, 14, -30}, 4), Hex(0xFFA94D));
}

void BoneMotif(const Painter& p) {
  // The shaft is built here but painted last, over the four knobs, so that the knobs' outlines do
  // not cut across the bone where they overlap it.
  Path shaft = p.Capsule({-24, 18}, {24, -18}, 7, 7);
  p.Body(p.Capsule({-26, -30}, {24, 30}, 3, 3), Hex(0x8D6E63), {0, 0});
  p.Body(p.RoundedPolygon({{18, 22}, {34, 22}, {36, 40}, {16, 40}}, 4), Hex(0xADB5BD));
  for (Pt c : {Pt{-30, 18}, Pt{-24, 26}, Pt{30, -18}, Pt{24, -26}}) p.Body(p.Circle(c, 8), Hex(0xFFF3D6), {0.4, 0});
  p.Body(shaft, Hex(0xFFF3D6));
}

void MouseMotif(const Painter& p) {
  for (double s : {-1.0, 1.0}) {
    Path ear = p.Circle({s * 24, -22}, 16);
    p.Body(ear, Hex(0xADB5BD), {}, [&] { p.Fill(p.Circle({s * 24, -22}, 9), Hex(0xFFB3C7)); });
  }
  p.Body(p.Ellipse({0, 6}, 26, 24), Hex(0xCED4DA));
  for (double s : {-1.0, 1.0}) p.Fill(p.Circle({s * 9, 0}, 4), kInk);
  p.Body(p.Circle({0, 12}, 5), Hex(0xFF8FB8), {0, 1});
  Path note = p.Ellipse({34, 24}, 7, 5, -0.4);
  // With all strengths at 0 and no outline this is a plain ink stem. It precedes the note head,
  // which then covers its foot.
  p.Body(p.Capsule({39, 22}, {39, -4}, 2, 2), kInk, {0, 0, 0, false});
  p.Body(note, Hex(0x9775FA));
}

void CastleMotif(const Painter& p) {
  scenery::Cloud(p, {0, 28}, 90, Hex(0xFFFFFF));
  Path wall = p.RoundRect({-22, -6, 22, 28}, 3);
  p.Body(wall, Hex(0xE5DBFF));
  // The towers reach from 17 to 31 on their side and so hide the wall's ends at 22. The roofs
  // start at y -16, just below the tower tops at -18, which leaves no gap between them.
  for (double x : {-24.0, 24.0}) {
    p.Body(p.RoundRect({x - 7, -18, x + 7, 26}, 3), Hex(0xD0BFFF));
    p.Body(p.RoundedPolygon({{x - 10, -16}, {x, -36}, {x + 10, -16}}, 2), Hex(0xFF6FAE));
  }
  p.Body(p.RoundRect({-6, 8, 6, 28}, 6), Hex(0x7048E8), {0, 0});
}

void LionMotif(const Painter& p) {
  Path sticker = p.RoundRect({-40, -40, 40, 40}, 14);
  p.Body(sticker, Hex(0xFFFFFF), {0.3, 0});
  // Ten tufts stand 36 degrees apart on a ring of radius 21. Their centres are about 13 apart and
  // their radius is 11, so they overlap into a closed mane, and the face painted next covers their
  // inner parts.
  for (int i = 0; i < 10; ++i) {
    double a = 2 * M_PI * i / 10;
    p.Body(p.Circle(Pt{std::cos(a), std::sin(a)} * 21, 11), Hex(0xE8590C), {0.3, 0});
  }
  p.Body(p.Circle({0, 0}, 20), Hex(0xFFC078));
  for (double s : {-1.0, 1.0}) p.Fill(p.Circle({s * 7, -4}, 3.5), kInk);
  p.Body(p.Ellipse({0, 5}, 5, 3.5), Hex(0x5C3B2E), {0, 0});
  // The peeled corner.
  Path peel = p.Polygon({{40, 14}, {40, 40}, {14, 40}});
  // The fill hides the sticker's own rounded corner and its outline. The outlined triangle below
  // has its tip at (36, 36) instead of (40, 40), so the corner looks folded in.
  p.Fill(peel, Hex(0xDEE2E6));
  p.Outline(p.Polygon({{40, 14}, {14, 40}, {36, 36}}));
}

void SnowMotif(const Painter& p) {
  Path ball = p.Circle({0, 8}, 32);
  p.Body(ball, Hex(0xF8F9FA));
  p.Body(p.RoundRect({-30, 14, 30, 24}, 5), Hex(0xFF6B6B));
  p.Body(p.RoundRect({10, 18, 20, 40}, 4), Hex(0xFF6B6B));
  p.Body(p.Smooth({{-30, -8}, {-20, -34}, {0, -40}, {20, -34}, {30, -8}}), Hex(0x4DABF7));
  p.Body(p.Circle({0, -42}, 7), Hex(0xFFFFFF), {0.2, 0});
  for (double s : {-1.0, 1.0}) p.Fill(p.Circle({s * 10, 0}, 3.5), kInk);
  p.Body(p.RoundedPolygon({{0, 4}, {16, 8}, {0, 11}}, 1), Hex(0xFF922B), {0, 0});
}

void PepperMotif(const Painter& p) {
  // A chili pepper built from pixels: the maker's mark.
  const char* rows[] = {"....GG..", "...GG...", "..RRRR..", ".RRRRRR.", ".RRRRRR.", ".RRRRR..", "..RRRR..", "...RR...", "....R..."};
  // Eight columns and nine rows of 10 units make 80 by 90, which the offsets -40 and -45 centre on
  // the origin. The loop bounds must match the rows' length and number.
  const double cell = 10;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 8; ++x) {
      char ch = rows[y][x];
      if (ch == '.') continue;
      Box b{-40 + x * cell, -45 + y * cell, -40 + (x + 1) * cell, -45 + (y + 1) * cell};
      p.Fill(p.RoundRect(b, 1.5), ch == 'G' ? Hex(0x40C057) : Hex(0xF03E3E));
      // The glint falls on red pixels along diagonals: in row 2, whose red pixels are x 2 to 5,
      // only x 4 gets one, as 4 + 2 is divisible by 3.
      if (ch == 'R' && (x + y) % 3 == 0) p.Fill(p.RoundRect({b.x0 + 2, b.y0 + 2, b.x0 + 5, b.y0 + 5}, 1), WithAlpha(kWhite, 0.5));
    }
  }
  // The grid lines need a pass of their own after the fills; in a single pass the next pixel's
  // fill would cover half of the line it shares with this one.
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (rows[y][x] == '.') continue;
      p.Stroke(p.RoundRect({-40 + x * cell, -45 + y * cell, -40 + (x + 1) * cell, -45 + (y + 1) * cell}, 1.5), WithAlpha(kInk, 0.35), 1);
    }
  }
}

// The name is a bare pointer, so it must outlive the table; string literals do. The motif has to
// fit the 100-unit box that DrawMotif sets up.
struct App {
  const char* name;
  Color top, bottom;
  Motif motif;
};

// The position in this list is the number in the output file names, so reordering it changes which
// picture a number shows. The list is built on the first call, which C++ makes safe when several
// job threads arrive together, and is only read afterwards. Valid indexes are 0 to 10 and are not
// checked by the callers.
const std::vector<App>& Apps() {
  static const std::vector<App> apps = {
      {"Pixel Pepper Games", Hex(0x845EF7), Hex(0xD6336C), PepperMotif},
      {"Bubble Pop Farm", Hex(0x74C0FC), Hex(0x69DB7C), CowMotif},
      {"Tiny Chef Party", Hex(0xFFA8A8), Hex(0xFFD43B), ChefMotif},
      {"Rocket Pals", Hex(0x364FC7), Hex(0x9775FA), RocketMotif},
      {"Color Zoo", Hex(0xFFD43B), Hex(0xFF922B), PaletteMotif},
      {"Puddle Jumpers", Hex(0x4DABF7), Hex(0x3BC9DB), BootMotif},
      {"Dino Dig", Hex(0xD9A066), Hex(0x8D6E63), BoneMotif},
      {"Melody Mice", Hex(0xF783AC), Hex(0x9775FA), MouseMotif},
      {"Cloud Castle", Hex(0xA5D8FF), Hex(0xD0BFFF), CastleMotif},
      {"Sticker Safari", Hex(0x8CE99A), Hex(0x2F9E44), LionMotif},
      {"Snowball Squad", Hex(0xA5D8FF), Hex(0x4DABF7), SnowMotif},
  };
  return apps;
}

// A square app icon with the app's name on a ribbon.
void DrawAppTile(const Painter& p, const App& app, double size, bool with_name) {
  // The tile is drawn from the origin and its measures are fractions of `size`, so callers place
  // it with a translate. The 3 % margin leaves room for the shadow and the outline: at 320 the
  // tile ends at 310.4 and its shadow at 316.8.
  Box tile{size * 0.03, size * 0.03, size * 0.97, size * 0.97};
  double r = size * 0.2;
  p.Fill(p.RoundRect({tile.x0, tile.y0 + size * 0.02, tile.x1, tile.y1 + size * 0.02}, r), WithAlpha(kInk, 0.3));
  Path face = p.RoundRect(tile, r);
  scenery::FillGradient(p, face, app.top, app.bottom);
  {
    ClipScope clip(p, face);
    Pt c{size / 2, size * 0.42};
    // Twelve rays of 15 degrees alternate with gaps of 15. They are `size` long, while the
    // farthest corner is about 0.77 of `size` away, so they run past the tile and the clip trims
    // them.
    for (int i = 0; i < 12; ++i) {
      double a0 = 2 * M_PI * i / 12, a1 = 2 * M_PI * (i + 0.5) / 12;
      p.Fill(p.Polygon({c, c + Pt{std::cos(a0), std::sin(a0)} * size, c + Pt{std::cos(a1), std::sin(a1)} * size}), WithAlpha(kWhite, 0.1));
    }
    p.Fill(p.Ellipse({size * 0.3, size * 0.12}, size * 0.3, size * 0.08, -0.2), WithAlpha(kWhite, 0.2));
  }
  // With a name the motif shrinks and moves up, spanning 0.13 to 0.75 of the height, so it ends
  // about where the ribbon starts at 0.74. Without one it is centred and larger. Its line width
  // equals that of the tile's border.
  DrawMotif(p, app.motif, {size / 2, with_name ? size * 0.44 : size / 2}, size * (with_name ? 0.62 : 0.78), size * 0.018);
  if (with_name) {
    Box ribbon{tile.x0 + size * 0.06, size * 0.74, tile.x1 - size * 0.06, size * 0.9};
    p.Fill(p.RoundRect(ribbon, ribbon.Height() / 2), WithAlpha(kWhite, 0.92));
    TextStyle t;
    t.size = size * 0.085;
    t.fill = kInk;
    // Long names shrink to stay 3 % of the size clear of the ribbon's ends; at 320 the limit is
    // 243.2.
    t.max_width = ribbon.Width() - size * 0.06;
    DrawText(p.cr(), app.name, ribbon.Center().x, ribbon.Center().y, t);
  }
  // The border waits until the clip is gone, because inside it the outer half of the line would be
  // cut off.
  p.Stroke(face, kInk, size * 0.018);
}

void WriteAppIcon(int index) {
  const int size = 320;
  Image image(size, size);
  {
    // The context lives only in this inner block, so drawing has ended before the image is saved.
    Context cr(image);
    Painter p(cr, 6);
    DrawAppTile(p, Apps()[index], size, true);
  }
  SaveResource(image, "Ortak/digerUygulamalar/" + std::to_string(index) + ".png");
}

// The exit prompt's wide ad: icon, name and a play button.
void WriteExitAd(int index) {
  const App& app = Apps()[index];
  const int w = 800, h = 400;
  Image image(w, h);
  {
    Context cr(image);
    Painter p(cr, 6);
    Path card = p.RoundRect({4, 4, w - 4.0, h - 4.0}, 40);
    scenery::FillGradient(p, card, Lighter(app.top, 0.35), Lighter(app.bottom, 0.25));
    {
      ClipScope clip(p, card);
      // Seeding from the index gives the ads different dot patterns that stay the same from run to
      // run.
      Rng rng(300 + index);
      scenery::Dots(p, rng, 30, {0, 0, double(w), double(h)}, {330, 40, 790, 360}, {WithAlpha(kWhite, 0.35), WithAlpha(app.top, 0.4)}, 6, 18);
      p.Fill(p.Circle({190, 200}, 170), WithAlpha(kWhite, 0.3));
    }
    {
      Saved s(cr);
      // The 300-unit tile lands at 40 to 340 across and 50 to 350 down, so its middle is (190,
      // 200), the centre of the pale disc behind it.
      cairo_translate(cr, 40, 50);
      DrawAppTile(p, app, 300, false);
    }
    // The name, and a play button: the player who cannot read (or reads another language) sees
    // the game's picture and what a press does.
    TextStyle name = Label(58, kWhite);
    // Centred on x 570, the name can span 380 to 760. That keeps it clear of the tile and in line
    // with the button, which is centred on 570 too.
    name.max_width = 380;
    name.shadow = true;
    DrawText(cr, app.name, 570, 135, name);
    PlayCallToAction(p, {450, 220, 690, 320}, Hex(0x40C057));
    AdTag(p, {w - 26.0, 22}, 40);
    p.Stroke(card, kInk, 6);
  }
  SaveResource(image, "Ortak/uygulamaCikisReklamlar/yeniReklam" + std::to_string(index) + ".png");
}

// --- ad network creatives ------------------------------------------------------

void CerealMotif(const Painter& p) {
  Path box = p.RoundedPolygon({{-28, -40}, {28, -40}, {30, 42}, {-30, 42}}, 5);
  p.Body(box, Hex(0x4DABF7), {}, [&] { p.Fill(p.RoundRect({-28, -40, 30, -22}, 3), Hex(0xFFD43B)); });
  p.Body(p.Circle({0, 6}, 16), Hex(0xFF922B));
  for (Pt c : {Pt{-14, 30}, Pt{12, 28}, Pt{18, -8}}) p.Fill(p.Star(c, 7, 3, 5), Hex(0xFFF3B0));
  p.Fill(p.Polygon({{-16, 2}, {-34, 12}, {-16, 12}}), WithAlpha(Hex(0xFFD43B), 0.9));
}

void WormMotif(const Painter& p) {
  const Color stripes[] = {Hex(0xFF6B6B), Hex(0xFFD43B), Hex(0x69DB7C)};
  std::vector<Pt> spine = {{-40, 16}, {-20, -10}, {0, 12}, {20, -12}, {38, 4}};
  Path worm = p.Tube(spine, 10, 10);
  p.Body(worm, stripes[0], {}, [&] {
    // Slanted stripes 5 wide repeat at steps of 10, with the red body showing between them. They
    // run from y -40 to 40, well past the worm, and rely on the clip to follow its curves.
    for (int i = 0; i < 9; ++i) p.Fill(p.Polygon({{-44 + i * 10.0, -40}, {-39 + i * 10.0, -40}, {-34 + i * 10.0, 40}, {-39 + i * 10.0, 40}}), stripes[i % 3]);
  });
  p.Fill(p.Circle({36, 0}, 2.5), kInk);
  p.Fill(p.Circle({40, 4}, 2.5), kInk);
}

void BallMotif(const Painter& p) {
  Path ball = p.Circle({0, -4}, 34);
  // Both bands are longer than the ball's radius of 34, so the clip ends them exactly at its edge.
  p.Body(ball, Hex(0xFF6B6B), {}, [&] {
    p.Fill(p.Ellipse({0, -4}, 12, 40), Hex(0xFFD43B));
    p.Fill(p.Ellipse({0, -4}, 40, 10), Hex(0x4DABF7));
  });
  p.Fill(p.Ellipse({0, 40}, 26, 5), WithAlpha(kInk, 0.25));
}

void KiteMotif(const Painter& p) {
  // The tail goes down to y 56, outside the usual limit of 50. In the banner, centred on y 50 at
  // size 84, it ends near 97 of the 100 pixels, so there is little room to enlarge it.
  p.Stroke(p.SmoothOpen({{4, 30}, {-8, 40}, {6, 48}, {-6, 56}}), kInk, 2.5);
  Path kite = p.Polygon({{0, -44}, {30, -4}, {0, 32}, {-30, -4}});
  p.Body(kite, Hex(0xFF6FAE), {}, [&] {
    p.Fill(p.Polygon({{0, -44}, {30, -4}, {0, -4}}), Hex(0xFFD43B));
    p.Fill(p.Polygon({{0, 32}, {-30, -4}, {0, -4}}), Hex(0x4DABF7));
  });
  // The two spars come after the colours and run along the seams between them.
  p.DetailLine(p.Polygon({{0, -44}, {0, 32}}));
  p.DetailLine(p.Polygon({{-30, -4}, {30, -4}}));
}

void PopsicleMotif(const Painter& p) {
  for (int i = 0; i < 2; ++i) {
    double dx = i == 0 ? -16 : 16, rot = i == 0 ? -0.2 : 0.2;
    // The transform is saved anew in each round; otherwise the second popsicle would start from
    // the first one's shift and tilt. The opposite angles make the tops lean apart.
    Saved s(p.cr());
    cairo_translate(p.cr(), dx, 0);
    cairo_rotate(p.cr(), rot);
    p.Body(p.RoundRect({-5, 18, 5, 46}, 4), Hex(0xE8C39E));
    Path ice = p.RoundRect({-16, -40, 16, 24}, 14);
    p.Body(ice, i == 0 ? Hex(0xFF6B6B) : Hex(0xFFA94D), {}, [&] { p.Fill(p.RoundRect({-16, -40, 16, -14}, 12), i == 0 ? Hex(0xFFD8E4) : Hex(0xFFF3BF)); });
  }
}

void RobotBuddyMotif(const Painter& p) {
  // The robot character's head, eyes, mouth and ears, shown as a toy.
  Saved s(p.cr());
  // The character layers are drawn with y going up, so the scale flips y. The translate after it
  // works in character units: a point at height 5.4 lands on the motif's centre, and one at 6.4
  // lands 12 units above it.
  cairo_scale(p.cr(), 12, -12);
  cairo_translate(p.cr(), 0, -5.4);
  // Dividing by the same 12 keeps the outline as thick as in the other motifs.
  Painter q(p.cr(), p.line() / 12);
  // The order is back to front: the head must cover the inner parts of the ears, and the eyes and
  // mouth must lie on the head.
  for (Layer l : {Layer::Kulak, Layer::Kafa, Layer::Goz, Layer::Agiz}) DrawLayer(q, 2, l);
}

void GumballMotif(const Painter& p) {
  p.Body(p.RoundedPolygon({{-20, 18}, {20, 18}, {26, 46}, {-26, 46}}, 4), Hex(0xFF6B6B));
  Path globe = p.Circle({0, -10}, 30);
  p.Body(globe, WithAlpha(Hex(0xE7F5FF), 1.0), {0.3, 1.2}, [&] {
    const Color balls[] = {Hex(0xFF6B6B), Hex(0xFFD43B), Hex(0x69DB7C), Hex(0x4DABF7), Hex(0x9775FA)};
    // Four balls to a row, rows stacked upward by 12, the middle row shifted by 6. Ball 5, for
    // example, is column 1 of row 1, at (-1, -4). Balls that cross the glass are cut by the clip.
    for (int i = 0; i < 12; ++i) p.Fill(p.Circle({-20 + (i % 4) * 13.0 + (i / 4 % 2) * 6, 8 - (i / 4) * 12.0}, 6.5), balls[i % 5]);
  });
  p.Body(p.RoundRect({-6, 28, 6, 36}, 3), Hex(0xADB5BD));
  p.Body(p.RoundRect({-10, -46, 10, -38}, 3), Hex(0xFF6B6B));
}

void PuzzlePlanetMotif(const Painter& p) {
  p.Stroke(p.Ellipse({0, 0}, 46, 12, -0.35), Hex(0xFFD43B), 5);
  Path planet = p.Circle({0, 0}, 30);
  p.Body(planet, Hex(0x69DB7C), {}, [&] {
    // Blue fills two opposite quarters of the green planet. The two small circles then push a
    // green tab into the blue and a blue tab into the green, as on jigsaw pieces.
    p.Fill(p.Polygon({{-40, -40}, {0, -40}, {0, 0}, {-40, 0}}), Hex(0x4DABF7));
    p.Fill(p.Polygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}}), Hex(0x4DABF7));
    p.Fill(p.Circle({0, -12}, 6), Hex(0x69DB7C));
    p.Fill(p.Circle({12, 0}, 6), Hex(0x4DABF7));
  });
  {
    ClipScope clip(p, p.Polygon({{-60, 0}, {60, -40}, {60, 40}, {-60, 40}}));
    p.Stroke(p.Ellipse({0, 0}, 46, 12, -0.35), Hex(0xFFD43B), 5);
  }
}

void CrayonsMotif(const Painter& p) {
  const Color colors[] = {Hex(0xFF6B6B), Hex(0xFFD43B), Hex(0x69DB7C), Hex(0x4DABF7), Hex(0x9775FA)};
  for (int i = 0; i < 5; ++i) {
    double x = -28 + i * 14.0;
    // The tips form an arch: -40 for the middle crayon, -34 beside it and -28 at the ends.
    double top = -40 + std::abs(i - 2) * 6.0;
    p.Body(p.RoundedPolygon({{x - 6, top + 14}, {x, top}, {x + 6, top + 14}}, 1.5), colors[i], {0, 0});
    // The barrel starts 2 units above the tip's lower edge and covers that part of its outline.
    // Its own lower end at y 20 vanishes behind the box, which is painted later and starts at y 0.
    p.Body(p.RoundRect({x - 6, top + 12, x + 6, 20}, 2), colors[i]);
  }
  Path box = p.RoundedPolygon({{-38, 0}, {38, 0}, {34, 44}, {-34, 44}}, 4);
  p.Body(box, Hex(0xFFD43B), {}, [&] { p.Fill(p.Ellipse({0, 24}, 22, 12), Hex(0x40C057)); });
  TextStyle t;
  t.size = 11;
  t.fill = kWhite;
  DrawText(p.cr(), "JUMBO", 0, 24, t);
}

// One layout-free description serves both the banners and the full-screen pictures; the texts are
// bare pointers and must outlive the tables that hold them.
struct Creative {
  const char* name;
  const char* tagline;
  const char* action;
  Color top, bottom;
  Motif motif;
};

void WriteBanner(int k, const Creative& c) {
  const int w = 640, h = 100;
  Image image(w, h);
  {
    Context cr(image);
    Painter p(cr, 4);
    scenery::Gradient(cr, {0, 0, double(w), double(h)}, {{0, c.top}, {1, c.bottom}});
    p.Fill(p.Circle({60, 50}, 46), WithAlpha(kWhite, 0.35));
    DrawMotif(p, c.motif, {60, 50}, 84, 3);
    TextStyle name = Label(30);
    // The columns are fixed: the disc ends at x 106, the name can span 115 to 445, the tagline 110
    // to 450, and the button starts at 470. Wider limits would run into the neighbours.
    name.max_width = 330;
    DrawText(cr, c.name, 280, 34, name);
    TextStyle tag;
    tag.size = 17;
    tag.fill = kInk;
    tag.max_width = 340;
    DrawText(cr, c.tagline, 280, 72, tag);
    CallToAction(p, {470, 28, 600, 72}, c.action, Hex(0xFF922B));
    // At height 20 the tag spans 604 to 634, which just clears the button's right end at 600.
    AdTag(p, {w - 6.0, 6}, 20);
    // The frame is inset by half its line width of 3, so the whole line stays inside the image.
    cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
    SetSource(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  SaveResource(image, "Ads/banner" + std::to_string(k) + ".png");
}

void WriteFullScreen(const std::string& file, const Creative& c, bool rewarded, uint32_t seed) {
  const int w = 540, h = 960;
  Image image(w, h);
  {
    Context cr(image);
    Painter p(cr, 6);
    scenery::Gradient(cr, {0, 0, double(w), double(h)}, {{0, c.top}, {1, c.bottom}});
    Pt centre{270, 420};
    // The rays are 900 long, and the farthest corner is about 604 from the centre, so the picture
    // is covered to its edges. No clip is needed, as the image itself cuts them.
    for (int i = 0; i < 16; ++i) {
      double a0 = 2 * M_PI * i / 16, a1 = 2 * M_PI * (i + 0.5) / 16;
      p.Fill(p.Polygon({centre, centre + Pt{std::cos(a0), std::sin(a0)} * 900, centre + Pt{std::cos(a1), std::sin(a1)} * 900}), WithAlpha(kWhite, 0.1));
    }
    Rng rng(seed);
    scenery::Twinkles(p, rng, 30, {0, 0, double(w), double(h)}, {60, 200, 480, 640}, WithAlpha(kWhite, 0.8), 6, 14);
    scenery::Glow(cr, centre, 260, WithAlpha(kWhite, 0.5));
    // At size 360 the motif's box spans y 240 to 600, between the name at 128 and the tagline's
    // panel, which starts at 680.
    DrawMotif(p, c.motif, centre, 360, 7);
    TextStyle name = Label(62);
    name.max_width = 480;
    name.shadow = true;
    DrawText(cr, c.name, 270, 128, name);
    TextStyle tag;
    tag.size = 30;
    tag.fill = kInk;
    // The panel is 460 wide, so this limit leaves at least 20 units on either side of the tagline.
    tag.max_width = 420;
    p.Fill(p.RoundRect({40, 680, 500, 750}, 35), WithAlpha(kWhite, 0.85));
    DrawText(cr, c.tagline, 270, 715, tag);
    CallToAction(p, {120, 790, 420, 880}, c.action, Hex(0x40C057));
    // Only rewarded ads carry this line. It sits at y 920, below the button, whose lip ends at
    // 886.
    if (rewarded) {
      TextStyle reward = Label(26, Hex(0xFFE066));
      DrawText(cr, "Watch to the end for your reward!", 270, 920, reward);
    }
    AdTag(p, {w - 16.0, 16}, 40);
  }
  SaveResource(image, file);
}

// The position in these tables is the number in the file name, and AddPromoJobs repeats their
// lengths as loop bounds, so adding or removing an entry means changing the bound there as well.
const Creative kBanners[] = {
    {"Crunchy Comets", "The crunchiest breakfast in the galaxy!", "Yum!", Hex(0x5C7CFA), Hex(0x9775FA), CerealMotif},
    {"Wiggle Worms", "Sour, squishy, super silly gummies", "Try!", Hex(0xFFA8A8), Hex(0xFF8787), WormMotif},
    {"Bounce-O-Ball", "The ball that always bounces back", "Get it", Hex(0x74C0FC), Hex(0x4DABF7), BallMotif},
    {"Sky Kite Kit", "Build it, fly it, wow your friends", "Fly!", Hex(0x8CE99A), Hex(0x51CF66), KiteMotif},
};
const Creative kInterstitials[] = {
    {"Fizzy Fruit Pops", "Frozen fizz in every flavour!", "Find them", Hex(0xFFC9C9), Hex(0xFF8787), PopsicleMotif},
    {"Robo Buddy", "The toy robot that dances with you", "See more", Hex(0x99E9F2), Hex(0x3BC9DB), RobotBuddyMotif},
    {"Tiny Chef Party", "Bake, decorate, celebrate!", "Play free", Hex(0xFFE066), Hex(0xFFA94D), ChefMotif},
};
const Creative kRewarded[] = {
    {"Galaxy Gum", "Out-of-this-world bubble gum", "Chew it", Hex(0xD0BFFF), Hex(0x845EF7), GumballMotif},
    {"Puzzle Planet", "A whole world of puzzles to solve", "Play free", Hex(0x74C0FC), Hex(0x364FC7), PuzzlePlanetMotif},
    {"Jumbo Crayons", "Big colours for big ideas", "Draw!", Hex(0xFFEC99), Hex(0xFCC419), CrayonsMotif},
};

}  // namespace

// Draws the tile from the origin with measures in fractions of `size`, so one routine serves the
// desktop icon and the web icons at any size; callers move or shrink it with a transform.
void DrawAppIcon(const Painter& p, double size) {
  Box tile{size * 0.03, size * 0.03, size * 0.97, size * 0.97};
  Path face = p.RoundRect(tile, size * 0.22);
  scenery::FillGradient(p, face, Hex(0x9775FA), Hex(0xF06595));
  {
    ClipScope clip(p, face);
    Pt c{size / 2, size * 0.55};
    for (int i = 0; i < 14; ++i) {
      double a0 = 2 * M_PI * i / 14, a1 = 2 * M_PI * (i + 0.5) / 14;
      p.Fill(p.Polygon({c, c + Pt{std::cos(a0), std::sin(a0)} * size, c + Pt{std::cos(a1), std::sin(a1)} * size}), WithAlpha(kWhite, 0.12));
    }
    // A mixed character: the whole idea of the game in one face.
    Saved s(p.cr());
    double k = size / 7.4;
    // The character's origin lies 6 % of the size below the picture's bottom, so only what rises
    // into the tile shows and the clip cuts the rest. The negative y scale turns its upward axis
    // into the screen's downward one.
    cairo_translate(p.cr(), size / 2, size * 1.06);
    cairo_scale(p.cr(), k, -k);
    // Dividing by `k` gives about 0.163 character units at any size, which comes out as 2.2 % of
    // the icon's width: 5.6 pixels at 256.
    Painter q(p.cr(), size * 0.022 / k);
    // The second argument varies between the layers to mix parts of different characters. The
    // order matters, since later layers cover earlier ones.
    DrawLayer(q, 1, Layer::Kulak);
    DrawLayer(q, 0, Layer::Kafa);
    DrawLayer(q, 12, Layer::Goz);
    DrawLayer(q, 0, Layer::Agiz);
  }
  // By now the character's transform and then the clip have been undone, in reverse order of their
  // creation. The border needs both gone: its path is in tile units, and the clip would halve its
  // width.
  p.Stroke(face, kInk, size * 0.025);
}

void AddPromoJobs(JobList& jobs) {
  // The jobs run after this function has returned, so the lambdas capture the index by value; a
  // reference would dangle. Index 0 gets an icon but no exit ad, which is why the next loop starts
  // at 1.
  for (int i = 0; i <= 10; ++i) jobs.push_back({"app icon " + std::to_string(i), [i] { WriteAppIcon(i); }});
  for (int i = 1; i <= 10; ++i) jobs.push_back({"exit ad " + std::to_string(i), [i] { WriteExitAd(i); }});
  for (int k = 0; k < 4; ++k) jobs.push_back({"banner " + std::to_string(k), [k] { WriteBanner(k, kBanners[k]); }});
  for (int k = 0; k < 3; ++k) {
    // The seeds 500 to 502 and 600 to 602 do not overlap, so the six full-screen pictures get
    // different sparkles, the same ones in each run.
    jobs.push_back({"interstitial " + std::to_string(k),
                    [k] { WriteFullScreen("Ads/interstitial" + std::to_string(k) + ".png", kInterstitials[k], false, 500 + k); }});
    jobs.push_back({"rewarded " + std::to_string(k),
                    [k] { WriteFullScreen("Ads/rewarded" + std::to_string(k) + ".png", kRewarded[k], true, 600 + k); }});
  }
}

}  // namespace assets::art

namespace assets::art {

// The browser page's icons: the app icon at 192 and 512 pixels, and a maskable one for the
// launchers that cut icons to a shape of their own (the tile's colours fill the square, the
// tile itself keeps to the middle 80 %, the part every shape keeps).
void WriteWebIcons(const std::filesystem::path& dir) {
  // The web icons do not pass through the full generation run, so the folder and the output root
  // have to be set up here before the first save.
  std::filesystem::create_directories(dir);
  SetOutputRoot(dir);
  // Both sizes are drawn from scratch instead of scaling one image, which keeps the lines crisp.
  for (int size : {192, 512}) {
    Image image(size, size);
    {
      Context cr(image);
      Painter p(cr, 6);
      DrawAppIcon(p, size);
    }
    SaveResource(image, "icon-" + std::to_string(size) + ".png");
  }
  const int size = 512;
  Image image(size, size);
  {
    Context cr(image);
    Painter p(cr, 6);
    // The square has no rounding and uses the tile's own two colours, so a launcher's mask finds
    // colour right up to the corners.
    scenery::FillGradient(p, p.RoundRect({0, 0, double(size), double(size)}, 0), Hex(0x9775FA), Hex(0xF06595));
    Saved s(p.cr());
    // At 512 the tile's square is moved by 51.2 and shrunk to 409.6, leaving 51.2 on all sides.
    // The translate must come first; after the scale it would shrink to 40.96 and the tile would
    // sit off centre.
    cairo_translate(p.cr(), size * 0.1, size * 0.1);
    cairo_scale(p.cr(), 0.8, 0.8);
    DrawAppIcon(p, size);
  }
  SaveResource(image, "icon-maskable-512.png");
}

}  // namespace assets::art
