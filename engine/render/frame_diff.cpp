// What changed between two frames: the drawings told apart by what decides their pixels.
#include "engine/render/software_blit.h"

#include <algorithm>
#include <cstring>

#include "engine/render/blit_common.h"

namespace zn {

using namespace blit;

namespace {

// The hash so far goes in and the new one comes out, so calls chain and the order of the fields
// counts; the product wraps modulo 2^64.
uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;  // FNV-1a
  return h;
}

// Hashes the raw bytes of the value, so T must have no padding, whose bytes could differ between
// equal values. 0.0f and -0.0f hash apart, which costs only a needless redraw.
template <class T>
uint64_t Mix(uint64_t h, const T& v) {
  return Mix(h, &v, sizeof v);
}

}  // namespace

// Whatever decides a drawing's pixels must be mixed in here: a field left out could change without
// Changed noticing. An image counts by its id; its pixels are not read.
uint64_t DrawingKey(const SoftDraw& d) {
  const TexQuad& q = d.quad;
  uint64_t h = 0xcbf29ce484222325ull;
  h = Mix(h, d.kind);
  h = Mix(h, d.clip);
  h = Mix(h, q.image ? q.image->id : uint64_t(0));
  if (q.image) h = Mix(h, q.src);
  for (float f : {q.origin.x, q.origin.y, q.axis_s.x, q.axis_s.y, q.axis_t.x, q.axis_t.y, q.u0, q.v0, q.u1, q.v1}) h = Mix(h, f);
  h = Mix(h, q.tint);
  // Fields of one kind are mixed in for that kind alone, so leftover values in the others cannot
  // make equal drawings differ.
  if (d.kind == SoftDraw::Kind::RoundedRect)
    for (float f : {d.rect.x, d.rect.y, d.rect.width, d.rect.height, d.radius}) h = Mix(h, f);
  if (d.kind == SoftDraw::Kind::Rays) {
    const Rays& r = d.rays;
    for (float f : {r.centre.x, r.centre.y, r.radius, r.fade_from, r.first, r.step, r.share}) h = Mix(h, f);
    h = Mix(h, r.count);
  }
  return h;
}

namespace {

// Both axes must come closer than the margin. With margin 8, a rectangle ending at x1 = 10 touches
// one starting at 17 (9 < 10), but not one starting at 18.
bool Touch(const PixelRect& a, const PixelRect& b, int margin) {
  return a.x0 - margin < b.x1 && b.x0 - margin < a.x1 && a.y0 - margin < b.y1 && b.y0 - margin < a.y1;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

PixelRect DrawBounds(const SoftDraw& d) {
  if (d.kind == SoftDraw::Kind::Rays) {
    const Rays& r = d.rays;
    // The negated comparison also turns away a NaN radius, and one infinite or NaN term makes the
    // whole sum non-finite.
    if (d.quad.tint.a == 0 || r.count <= 0 || !(r.radius > 0.5f) || !std::isfinite(r.centre.x + r.centre.y + r.radius)) return {};
    return PixelRect{ToPixel(r.centre.x - r.radius, false), ToPixel(r.centre.y - r.radius, false), ToPixel(r.centre.x + r.radius, true),
                     ToPixel(r.centre.y + r.radius, true)}
        .Intersect(d.clip);
  }
  if (d.kind == SoftDraw::Kind::RoundedRect) {
    const Rect& r = d.rect;
    if (d.quad.tint.a == 0 || !(r.width > 0) || !(r.height > 0) || !std::isfinite(r.x + r.y + r.width + r.height)) return {};
    return PixelRect{ToPixel(r.x, false), ToPixel(r.y, false), ToPixel(r.xMax(), true), ToPixel(r.yMax(), true)}.Intersect(d.clip);
  }
  const TexQuad& q = d.quad;
  if (!Drawable(q)) return {};
  // The axes may turn or mirror the quad, so all four corners are compared: origin (10, 10) with
  // axes (0, 20) and (-5, 0) spans x 5 to 10 and y 10 to 30.
  double xs[4] = {q.origin.x, q.origin.x + q.axis_s.x, q.origin.x + q.axis_t.x, q.origin.x + q.axis_s.x + q.axis_t.x};
  double ys[4] = {q.origin.y, q.origin.y + q.axis_s.y, q.origin.y + q.axis_t.y, q.origin.y + q.axis_s.y + q.axis_t.y};
  auto [xmin, xmax] = std::minmax_element(xs, xs + 4);
  auto [ymin, ymax] = std::minmax_element(ys, ys + 4);
  return PixelRect{ToPixel(*xmin, false), ToPixel(*ymin, false), ToPixel(*xmax, true), ToPixel(*ymax, true)}.Intersect(d.clip);
}

void FrameDiff::Describe(std::span<const SoftDraw> draws, std::vector<Entry>* out) {
  out->clear();
  out->reserve(draws.size());
  for (size_t i = 0; i < draws.size(); ++i) {
    PixelRect b = DrawBounds(draws[i]);
    // A drawing that draws nothing changes nothing: it is left out altogether.
    if (!b.Empty()) out->push_back({DrawingKey(draws[i]), b, i});
  }
}

// Sets the frame that later Changed calls compare with; Changed itself leaves it as it was.
void FrameDiff::Take(std::span<const SoftDraw> draws) {
  Describe(draws, &last_);
  known_ = true;
}

// Indices in changed_draws refer to `draws`. A drawing that vanished shows only as a rectangle in
// `out`, and unchanged drawings under the rectangles are not listed.
void FrameDiff::Changed(std::span<const SoftDraw> draws, PixelRect frame, std::vector<PixelRect>* out,
                        std::vector<size_t>* changed_draws) const {
  out->clear();
  if (changed_draws) changed_draws->clear();
  if (!known_) {
    out->push_back(frame);
    if (changed_draws)
      for (size_t i = 0; i < draws.size(); ++i) changed_draws->push_back(i);
    return;
  }
  std::vector<Entry> now;
  Describe(draws, &now);
  const std::vector<Entry>& was = last_;
  auto same = [](const Entry& a, const Entry& b) { return a.hash == b.hash && a.bounds == b.bounds; };
  // The common beginning and end; in between, what both frames have in the same order is
  // matched greedily, and the rest changed.
  size_t p = 0, n = std::min(was.size(), now.size());
  while (p < n && same(was[p], now[p])) ++p;
  // Stopping at n - p keeps the end from overlapping the beginning: for A A then A A A, p is 2 and
  // q must stay 0, or the added A would be missed.
  size_t q = 0;
  while (q < n - p && same(was[was.size() - 1 - q], now[now.size() - 1 - q])) ++q;
  std::vector<PixelRect> changed;
  std::vector<bool> matched(now.size(), false);
  size_t next = p;  // the first drawing of the new frame still free to match
  // Matches only move forward, because order decides what covers what: for A B then B A, A matches
  // and B counts as changed in both frames.
  for (size_t i = p; i < was.size() - q; ++i) {
    size_t j = next;
    while (j < now.size() - q && !same(was[i], now[j])) ++j;
    if (j < now.size() - q) {
      matched[j] = true;
      next = j + 1;
    } else {
      // The place a drawing left must be drawn again too, to show what was beneath it.
      changed.push_back(was[i].bounds);
    }
  }
  for (size_t j = p; j < now.size() - q; ++j)
    if (!matched[j]) {
      changed.push_back(now[j].bounds);
      if (changed_draws) changed_draws->push_back(now[j].index);
    }
  // Rectangles that meet become one; past a handful, the frame's share they cover is drawn as one.
  constexpr int kMargin = 8;
  constexpr size_t kMaxRects = 12;
  for (PixelRect r : changed) {
    r = r.Intersect(frame);
    if (r.Empty()) continue;
    // A grown rectangle may reach ones already passed, so the scan starts over until none touches.
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t k = 0; k < out->size(); ++k)
        if (Touch(r, (*out)[k], kMargin)) {
          r = Union(r, (*out)[k]);
          out->erase(out->begin() + long(k));
          merged = true;
          break;
        }
    }
    out->push_back(r);
  }
  if (out->size() > kMaxRects) {
    PixelRect all = (*out)[0];
    for (const PixelRect& r : *out) all = Union(all, r);
    out->assign(1, all);
  }
}

}  // namespace zn
