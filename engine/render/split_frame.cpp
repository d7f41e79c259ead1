#include "engine/render/split_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zn {

namespace {

// Frames in which the split drawing did not change before the pictures go: a second at 60 frames
// a second.
constexpr int kIdleFrames = 60;

int64_t Area(PixelRect r) { return r.Empty() ? 0 : int64_t(r.x1 - r.x0) * (r.y1 - r.y0); }

// Masks kept for one screen's rays: the fifteen steps of a ray's turn at 540 × 960 need 7 MiB.
// Past this, further positions are drawn as usual. Positions are told apart by everything that
// decides the drawing's pixels.
constexpr size_t kMaskBytes = 8u << 20;
constexpr size_t kSeenPositions = 64;
// A mask not used for two seconds goes: the rays have stopped or gone.
constexpr int64_t kMaskIdleFrames = 120;

}  // namespace

long SplitFrame::Choose(std::span<const SoftDraw> draws, const std::vector<size_t>& changed, int w, int h) {
  ++frame_;
  std::erase_if(masks_, [this](const KeptMask& kept) {
    bool stale = frame_ - kept.used > kMaskIdleFrames;
    if (stale) mask_bytes_ -= kept.mask->alpha.size();
    return stale;
  });
  const PixelRect frame{0, 0, w, h};
  long largest = -1;
  int64_t largest_area = 0;
  for (size_t i : changed) {
    int64_t area = Area(DrawBounds(draws[i]).Intersect(frame));
    if (area > largest_area) largest = long(i), largest_area = area;
  }
  if (largest_area * 4 < int64_t(w) * h) largest = -1;
  if (largest >= 0) {
    if (largest != candidate_) {
      // Another drawing (most likely another screen): what was kept is of no use.
      Forget();
      streak_ = 0;
    }
    ++streak_;
    candidate_ = largest;
    idle_ = 0;
  } else if (++idle_ > kIdleFrames) {
    // It has stopped changing: the frame is drawn as usual again.
    Forget();
    streak_ = 0;
    candidate_ = -1;
  }
  return streak_ >= 2 && size_t(candidate_) < draws.size() ? candidate_ : -1;
}

PixelTarget SplitFrame::TargetOf(const Layer& layer) const {
  return {const_cast<uint32_t*>(layer.px.data()), w_, h_, w_, 0};
}

void SplitFrame::Update(Layer& layer, std::span<const SoftDraw> draws, const Raster& raster) {
  std::vector<PixelRect> damage;
  layer.diff.Changed(draws, {0, 0, w_, h_}, &damage);
  layer.diff.Take(draws);
  const PixelTarget target = TargetOf(layer);
  for (const PixelRect& r : damage) {
    for (int y = r.y0; y < r.y1; ++y) std::fill(target.Row(y) + r.x0, target.Row(y) + r.x1, 0u);
    raster(target, draws, r);
  }
}

void SplitFrame::Prepare(std::span<const SoftDraw> draws, size_t busy, int w, int h, const Raster& raster) {
  if (w != w_ || h != h_ || !Holding()) {
    Forget();
    w_ = w, h_ = h;
    under_.px.assign(size_t(w) * size_t(h), 0);
    over_.px.assign(size_t(w) * size_t(h), 0);
  }
  Update(under_, draws.first(busy), raster);
  Update(over_, draws.subspan(busy + 1), raster);
  FindMask(draws[busy]);
}

void SplitFrame::FindMask(const SoftDraw& busy) {
  mask_ = nullptr;
  if (busy.kind != SoftDraw::Kind::Rays) return;
  const uint64_t key = DrawingKey(busy);
  for (KeptMask& kept : masks_)
    if (kept.key == key) {
      kept.used = frame_;
      mask_ = kept.mask.get();
      return;
    }
  // A position met for the first time may never come again (rays turning smoothly): a mask
  // costs more than drawing them once.
  auto seen = std::find(seen_.begin(), seen_.end(), key);
  if (seen == seen_.end()) {
    if (seen_.size() >= kSeenPositions) seen_.erase(seen_.begin());
    seen_.push_back(key);
    return;
  }
  seen_.erase(seen);
  const size_t bytes = size_t(Area(DrawBounds(busy)));
  if (mask_bytes_ + bytes > kMaskBytes) return;
  masks_.push_back({key, frame_, MakeRayMask(busy)});
  mask_bytes_ += bytes;
  mask_ = masks_.back().mask.get();
}

void SplitFrame::Compose(const PixelTarget& target, PixelRect band, const SoftDraw& busy) const {
  band = band.Intersect(target.Bounds()).Intersect({0, 0, w_, h_});
  if (band.Empty()) return;
  const PixelTarget under = TargetOf(under_);
  for (int y = band.y0; y < band.y1; ++y)
    std::memcpy(target.Row(y) + band.x0, under.Row(y) + band.x0, size_t(band.x1 - band.x0) * 4);
  if (mask_) FillRayMask(target, busy.clip.Intersect(band), *mask_, busy.quad.tint);
  else ExecuteDraws(target, {&busy, 1}, band);
  LayOver(target, band, TargetOf(over_));
}

void SplitFrame::Forget() {
  mask_ = nullptr;
  under_ = {};
  over_ = {};
  w_ = h_ = 0;
  idle_ = 0;
}

}  // namespace zn
