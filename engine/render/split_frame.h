#pragma once
// A screen on which one large drawing changes frame after frame (a turning decoration behind the
// rest) while what lies under and over it stays as it was. The drawings under it are kept as one
// opaque picture and those over it as one transparent picture, each drawn again only where its
// own drawings change. A frame then copies the picture under, draws the changing drawing and lays
// the picture over on top: three passes over the changed pixels instead of every drawing there.
// Rays that turn in whole steps come back to the same few positions: once a position comes
// again, the opacity the rays give each pixel there is kept as a mask, and blending their
// colour through it takes the place of drawing them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/software_blit.h"

namespace zn {

class SplitFrame {
 public:
  // Draws `draws` into `area` of `target` (the caller shares the rows out between its threads).
  using Raster = std::function<void(const PixelTarget& target, std::span<const SoftDraw> draws, PixelRect area)>;

  // The drawing to split this frame at, given the drawings that changed since the frame before
  // (called for every frame, also when nothing changed); -1 draws the frame as usual. A drawing
  // qualifies once it has changed twice, with no other large drawing changing in between, and
  // covers at least a quarter of the frame; frames in which only small drawings change keep the
  // split, for a while.
  long Choose(std::span<const SoftDraw> draws, const std::vector<size_t>& changed, int w, int h);
  // Brings both pictures up to date with this frame's drawings, split at `busy`.
  void Prepare(std::span<const SoftDraw> draws, size_t busy, int w, int h, const Raster& raster);
  // One band of the frame: the picture under, the busy drawing, the picture over.
  void Compose(const PixelTarget& target, PixelRect band, const SoftDraw& busy) const;
  // Lets both pictures go. The masks stay for the rays' next frames (another large drawing that
  // changes for a frame, the background taking a new colour, breaks the split but not the rays);
  // each goes once it has not been used for two seconds.
  void Forget();
  bool Holding() const { return !under_.px.empty(); }

 private:
  struct Layer {
    std::vector<uint32_t> px;
    FrameDiff diff;
  };
  PixelTarget TargetOf(const Layer& layer) const;
  void Update(Layer& layer, std::span<const SoftDraw> draws, const Raster& raster);

  // This frame's mask for the busy drawing, if its rays came to this position before.
  void FindMask(const SoftDraw& busy);

  Layer under_, over_;
  int w_ = 0, h_ = 0;
  struct KeptMask {
    uint64_t key;
    int64_t used;  // the frame it was last used in
    std::shared_ptr<const RayMask> mask;
  };
  int64_t frame_ = 0;  // frames chosen for
  std::vector<KeptMask> masks_;
  size_t mask_bytes_ = 0;
  std::vector<uint64_t> seen_;  // positions met once, the latest last
  const RayMask* mask_ = nullptr;
  long candidate_ = -1;  // the largest drawing that changed in the last frame
  int streak_ = 0;       // the times it changed since another large drawing did
  int idle_ = 0;         // frames since it last changed
};

}  // namespace zn
