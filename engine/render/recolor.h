#pragma once
// Recolouring a drawing while keeping how it was drawn: its coloured areas take the hue and the
// saturation of another colour, and their lightness moves towards it by the same amount
// everywhere, so the shading (gradients, shade crescents, highlights) stays. Dark outline ink
// and white details (eye whites, teeth, gloss) are left alone, unless the drawing is nearly all
// white, in which case the white is its colour.
//
//   renderer->recolor = Color{0.2f, 0.5f, 1};   // drawn blue from the next frame
//   renderer->recolor = Recolor::kAsDrawn;       // the picture as it was drawn
//
// Each picture and colour is worked out once and kept in a cache bounded by memory, so drawing a
// recoloured sprite costs the same as drawing the original after the first frame.
#include <cstddef>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace zn {

class Recolor {
 public:
  // Opacity 0: no recolouring.
  static constexpr Color kAsDrawn{0, 0, 0, 0};
  static bool IsAsDrawn(Color c) { return c.a <= 0; }

  // A new picture of `source` recoloured towards `target` (opacity ignored); nullptr when the
  // source has no pixels.
  static std::shared_ptr<Texture> Make(const Texture& source, Color target);

  // The recoloured picture from the cache, made on first use. nullptr for kAsDrawn or a source
  // without pixels; the caller then draws the source.
  static std::shared_ptr<Texture> Cached(const std::shared_ptr<Texture>& source, Color target);

  // Cache bookkeeping. Entries whose source is gone are dropped as new ones come in; beyond the
  // budget the least recently used go first.
  static size_t CachedCount();
  static size_t CachedBytes();
  static void SetBudget(size_t bytes);
  static void ClearCache();
  // Lets go of the recoloured pictures the last frame drawn did not use; the bytes and the
  // number of them.
  static size_t ReleaseUnused(size_t* count = nullptr);

  static constexpr size_t kDefaultBudget = size_t(48) << 20;
};

}  // namespace zn
