/*
 * Turns a strip of part lists that scrolls sideways into a panel of grids that scrolls downwards,
 * when the canvas has room for it, and back again when it has not. OnLayout works out scale,
 * columns and area afresh on each pass and hands them to GoBeside, or calls GoBack if the panel no
 * longer fits. The placements saved on arrival in strip_ and rows_ are what GoBack restores, and
 * beside_ tells which form is showing. KeepClearAbove is off while the panel shows, since both
 * would place the same rectangle.
 */
#include "game/fitting/PartListsBeside.h"

#include <algorithm>
#include <cmath>

#include "engine/services/screen.h"
#include "game/fitting/KeepClearAbove.h"

namespace game {

namespace {

// 48 dp on a 1080-wide phone: what the lists keep free above the banner.
constexpr float kAboveBanner = 130;
constexpr float kMargin = 30;  // from the screen's right edge

// The top edge of `rect` in the local units of `space`.
float TopIn(const zn::RectTransform& rect, const zn::RectTransform& space) {
  zn::Vec3 corners[4];
  rect.GetWorldCorners(corners);
  zn::Affine2D to_local = space.transform().WorldMatrix().Inverse();
  float top = -1e30f;
  for (const zn::Vec3& c : corners) top = std::max(top, to_local.Apply(c).y);
  return top;
}

template <class T>
void Enable(zn::GameObject* go, bool on) {
  if (auto* c = go->GetComponent<T>(); c && c->enabled() != on) c->SetEnabled(on);
}

}  // namespace

PartListsBeside::Placement PartListsBeside::Of(const zn::RectTransform& r) {
  return {r.anchorMin(), r.anchorMax(), r.pivot(), r.sizeDelta(), r.anchoredPosition()};
}

// Writes only what differs, so a repeated pass with the same numbers sets nothing. The position
// goes last, after the anchors and pivot it is measured from.
void PartListsBeside::Apply(zn::RectTransform& r, const Placement& p) {
  if (r.anchorMin() != p.anchor_min || r.anchorMax() != p.anchor_max) r.SetAnchors(p.anchor_min, p.anchor_max);
  if (r.pivot() != p.pivot) r.SetPivot(p.pivot);
  if (r.sizeDelta() != p.size_delta) r.SetSizeDelta(p.size_delta);
  if (r.anchoredPosition() != p.position) r.SetAnchoredPosition(p.position);
}

void PartListsBeside::OnLayout() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  zn::RectTransform* canvas = rect ? rect->parentRect() : nullptr;
  if (!canvas) return;
  const zn::Rect room = canvas->rect();
  const zn::Rect safe = zn::Screen::safeArea();
  // Dividing pixels by this gives canvas units. With a phoneShare of 0.25, a shorter side of 1200
  // pixels, a factor of 1 and a cell of 200, the second candidate below is 300 / 200 = 1.5.
  const float px_per_unit = zn::Canvas::ScaleFactor();
  // As large as a phone of the reference shape shows its parts across its width, scaled to this
  // screen's shorter side; never smaller than the strip's own.
  const float scale = std::max({1.f, phoneShare * std::min(safe.width, safe.height) / px_per_unit / cell,
                                minDigitPixels / (priceDigits * px_per_unit)});
  const float step = (cell + spacing) * scale;
  zn::Rect area{besideX, 0, room.xMax() - kMargin - besideX, 0};
  float top = room.yMax() - topGap;
  float bottom = room.y + kAboveBanner;
  if (zn::RectTransform* banner = bannerPlace.get(); banner && banner->gameObject()->activeInHierarchy())
    bottom = TopIn(*banner, *canvas) + kAboveBanner;
  area.y = bottom;
  area.height = top - bottom;
  // A row of n cells needs n steps plus one more spacing, because the padding on both sides adds
  // one to the n - 1 gaps. With cell 200, spacing 20 and scale 1.5 a step is 330, so a width of
  // 1000 gives 970 / 330, rounded down to 2 columns.
  const int columns = int(std::floor((area.width - spacing * scale) / step));
  if (columns >= 2 && area.height >= 2 * step)
    GoBeside(scale, columns, area);
  else if (beside_)
    GoBack();
}

void PartListsBeside::GoBeside(float scale, int columns, zn::Rect area) {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  zn::ScrollRect* view = scroll.get();
  if (!rect || !view) return;
  const bool arriving = !beside_;
  if (arriving) {
    // Saved only on arrival; a later pass would store the panel's own placement over the strip's.
    strip_ = Of(*rect);
    for (size_t i = 0; i < lists.size(); ++i)
      if (zn::GameObject* list = lists[i].get())
        if (auto* r = list->GetComponent<zn::RectTransform>()) rows_[i] = Of(*r);
    if (KeepClearAbove* fit = keepClear.get()) fit->SetEnabled(false);
    view->horizontal = false;
    view->vertical = true;
    view->StopMovement();
    beside_ = true;
  }
  // KeepClearAbove may have left the strip shrunk, which would multiply into the lists' scale.
  if (transform().localScale() != zn::Vec3{1, 1, 1}) transform().SetLocalScale({1, 1, 1});
  Apply(*rect, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {area.width, area.height}, area.center()});
  const int pad = int(spacing);
  for (const auto& ref : lists) {
    zn::GameObject* list = ref.get();
    auto* r = list ? list->GetComponent<zn::RectTransform>() : nullptr;
    if (!r) continue;
    // The row's layout group goes off before the grid comes on, so that only one of them arranges
    // the children.
    Enable<zn::HorizontalLayoutGroup>(list, false);
    if (auto* grid = list->GetComponent<zn::GridLayoutGroup>()) {
      if (!grid->enabled()) grid->SetEnabled(true);
      grid->cellSize = {cell, cell};
      grid->spacing = {spacing, spacing};
      grid->padding = {pad, pad, pad, pad};
      grid->constraint = zn::GridLayoutGroup::Constraint::FixedColumnCount;
      grid->constraintCount = columns;
      grid->centerHorizontally = true;
    }
    if (auto* fitter = list->GetComponent<zn::ContentSizeFitter>()) fitter->fitWidth = false, fitter->fitHeight = true;
    // Hung from the view's top, across its width, at the parts' size.
    zn::Vec2 at = arriving ? zn::Vec2{0, 0} : zn::Vec2{0, r->anchoredPosition().y};
    // The width is divided by the scale the list is drawn at: 900 at 1.5 is set as 600. After
    // arrival the list keeps its own y, so a layout pass does not throw the scrolling back to the
    // top.
    Apply(*r, {{0, 1}, {0, 1}, {0, 1}, {area.width / scale, r->sizeDelta().y}, at});
    if (list->transform().localScale().x != scale) list->transform().SetLocalScale({scale, scale, 1});
  }
}

void PartListsBeside::GoBack() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  zn::ScrollRect* view = scroll.get();
  if (!rect || !view) return;
  if (strip_) Apply(*rect, *strip_);
  for (size_t i = 0; i < lists.size(); ++i) {
    zn::GameObject* list = lists[i].get();
    auto* r = list ? list->GetComponent<zn::RectTransform>() : nullptr;
    if (!r) continue;
    Enable<zn::GridLayoutGroup>(list, false);
    Enable<zn::HorizontalLayoutGroup>(list, true);
    if (auto* fitter = list->GetComponent<zn::ContentSizeFitter>()) fitter->fitWidth = true, fitter->fitHeight = false;
    if (rows_[i]) Apply(*r, *rows_[i]);
    list->transform().SetLocalScale({1, 1, 1});
  }
  view->horizontal = true;
  view->vertical = false;
  view->StopMovement();
  if (KeepClearAbove* fit = keepClear.get()) fit->SetEnabled(true);
  // Cleared last: if the rectangle or scroll view was missing above, it stays set and the next
  // OnLayout tries again.
  beside_ = false;
}

}  // namespace game
