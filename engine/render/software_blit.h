#pragma once
// Drawing straight into 32-bit ARGB pixels, for frames made without a graphics card: textured
// parallelograms (inverse-mapped span by span into the texture, bilinear where the picture is
// scaled or turned, plain copies where it is not), solid and rounded fills, all clipped to a
// rectangle. Pictures are kept with colour multiplied by alpha, so filtering never darkens the
// edges; the blend itself is the usual "over" of a straight-alpha source.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rays.h"

struct SDL_Surface;

namespace zn {

// A picture ready for the blitter: premultiplied ARGB, rows without padding.
struct SoftImage {
  SoftImage();
  int w = 0, h = 0;
  bool opaque = true;
  // Never the same for two pictures of one process, so a frame can tell them apart after one
  // has gone and another has taken its place in memory.
  uint64_t id;
  std::vector<uint32_t> px;
  // Any surface (straight alpha), at its own size or reduced to w × h (0 × 0: its own size);
  // nullptr when it cannot be converted.
  static std::shared_ptr<SoftImage> FromSurface(SDL_Surface* surface, int w = 0, int h = 0);
  static std::shared_ptr<SoftImage> FromStraightArgb(int w, int h, const uint32_t* argb);
};

// Makes a SoftImage of w × h from the rows of a picture of sw × sh (w <= sw, h <= sh), given one
// by one from the top. Reduced, each pixel is the average of the area of the source it covers
// (colours weighted by their opacity), so the whole picture need never be in memory at once.
class SoftImageBuilder {
 public:
  SoftImageBuilder(int sw, int sh, int w, int h);
  // The next row: sw pixels of straight-alpha ARGB.
  void AddRow(const uint32_t* argb);
  // The picture, once every row has come (nullptr before).
  std::shared_ptr<SoftImage> Finish();

 private:
  void EmitRow(int y);
  int sw_, sh_, w_, h_;
  int row_ = 0;
  bool reduced_ = false;
  std::shared_ptr<SoftImage> image_;
  // Reduced: where each source column falls (its target column, the part of it that still
  // falls there, and the rest, which goes to the next), and sums for the two target rows a
  // source row can fall in, four floats a target pixel.
  std::vector<int> column_;
  std::vector<float> column_share_, column_rest_;
  std::vector<float> line_, sums_, next_sums_;
  // The target columns each row sum has anything in (none while lo > hi); outside them it is 0.
  int sums_lo_ = 0, sums_hi_ = -1, next_lo_ = 0, next_hi_ = -1;
};

// Where the pixels go: ARGB8888 with `pitch` in pixels. The target may hold only a band of the
// frame's rows: `px` is then row `y0` of the frame, and drawing stays within the band.
struct PixelTarget {
  uint32_t* px = nullptr;
  int w = 0, h = 0, pitch = 0;
  int y0 = 0;
  PixelRect Bounds() const { return {0, y0, w, y0 + h}; }
  uint32_t* Row(int y) const { return px + ptrdiff_t(y - y0) * pitch; }
};

// A textured parallelogram in target pixels (top-left origin, y down): the point
// origin + s * axis_s + t * axis_t for s, t in [0, 1) shows the texel (u0 + s (u1 - u0),
// v0 + t (v1 - v0)). Texel coordinates are in pixels with texel i covering [i, i + 1);
// samples stay inside `src`, so neighbours in an atlas or a nine-slice never bleed in.
// Without an image the quad is a solid fill of the tint.
struct TexQuad {
  const SoftImage* image = nullptr;
  PixelRect src;
  Vec2 origin, axis_s, axis_t;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  Rgba8 tint;
};

// One recorded drawing, clipped to `clip` (already within the target).
struct SoftDraw {
  enum class Kind : uint8_t { Quad, RoundedRect, Rays };
  Kind kind = Kind::Quad;
  PixelRect clip;
  TexQuad quad;  // for the others, only its tint
  Rect rect;  // RoundedRect: x, y from the top-left, y down
  float radius = 0;
  Rays rays;
};

// The pixels a drawing may change (within its clip); empty when it draws nothing.
PixelRect DrawBounds(const SoftDraw& draw);
// A hash of everything that decides a drawing's pixels (its pictures by their ids).
uint64_t DrawingKey(const SoftDraw& draw);

// What differs between two frames' drawings. Drawings are told apart by everything that decides
// their pixels, pictures by their SoftImage::id (so a frame can be kept after its pictures
// went). `Take` records a frame; `Changed` then gives the rectangles outside of which the new
// frame's pixels are those of the frame before: the drawings of either frame that the other
// does not have, in the same order among those both have.
class FrameDiff {
 public:
  // Fills `out` with at most a few rectangles (merged where they meet); empty when nothing
  // changed. Without a frame before, the whole frame changed.
  // `changed`, when given, receives the indices of the new frame's drawings that the frame
  // before did not have.
  void Changed(std::span<const SoftDraw> draws, PixelRect frame, std::vector<PixelRect>* out,
               std::vector<size_t>* changed = nullptr) const;
  void Take(std::span<const SoftDraw> draws);
  void Forget() { known_ = false; }

 private:
  struct Entry {
    uint64_t hash;
    PixelRect bounds;
    size_t index;  // in the frame's drawings
  };
  static void Describe(std::span<const SoftDraw> draws, std::vector<Entry>* out);
  std::vector<Entry> last_;
  bool known_ = false;
};

void DrawTexQuad(const PixelTarget& target, PixelRect clip, const TexQuad& quad);
// Whether unturned, untinted drawings go through pixman's spans, where the game is built with
// pixman (true by default there; always false without it). Off draws everything with ours.
bool PixmanSpans();
void SetPixmanSpans(bool on);
// Pixels whose centres lie inside the rectangle with rounded corners.
void FillRoundedRect(const PixelTarget& target, PixelRect clip, Rect rect, float radius, Rgba8 color);
// The rays, their edges smoothed over a pixel.
void FillRays(const PixelTarget& target, PixelRect clip, const Rays& rays, Rgba8 color);
// The opacity the rays give each pixel of their area, worked out once to be blended again with
// their colour: rays that turn in whole steps come back to the same few masks.
struct RayMask {
  PixelRect area;
  std::vector<uint8_t> alpha;  // the area's pixels, row by row
};
// The mask of a drawing of rays (its colour's opacity included), within its clip.
std::shared_ptr<const RayMask> MakeRayMask(const SoftDraw& rays);
// `color` blended through the mask into `band` of the target: the pixels FillRays gives, but
// where two rays meet in one pixel (rounded once more there).
void FillRayMask(const PixelTarget& target, PixelRect band, const RayMask& mask, Rgba8 color);
// Every drawing in order, restricted to `band` (the rows one worker owns).
void ExecuteDraws(const PixelTarget& target, std::span<const SoftDraw> draws, PixelRect band);
// A premultiplied layer of the frame's size laid over `area` of the target ("over").
void LayOver(const PixelTarget& target, PixelRect area, const PixelTarget& layer);
// The same for n pixels of one row.
void LayOverRun(uint32_t* dst, const uint32_t* layer, int n);

}  // namespace zn
