/*
 * Chooses among three shapes for the part lists on each layout pass: a panel of grids beside the
 * character, a taller strip, or the strip as the scene has it. OnLayout tries them in that order
 * and moves on when the room is too small. Both larger shapes start from the plain strip: Remember
 * saves its placement and switches KeepClearAbove off, and Leave puts both back. A change between
 * the two larger shapes therefore goes through Leave first, and shape_ records where things stand.
 */
#include "game/fitting/PartListsFit.h"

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
  // The highest of all four corners is taken after the conversion, so neither their order nor a
  // turned rectangle matters.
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

PartListsFit::Placement PartListsFit::Of(const zn::RectTransform& r) {
  return {r.anchorMin(), r.anchorMax(), r.pivot(), r.sizeDelta(), r.anchoredPosition()};
}

// Compares before each write, so a pass that changes nothing leaves the rectangle untouched; the
// position follows the anchors and pivot that give it its meaning.
void PartListsFit::Apply(zn::RectTransform& r, const Placement& p) {
  if (r.anchorMin() != p.anchor_min || r.anchorMax() != p.anchor_max) r.SetAnchors(p.anchor_min, p.anchor_max);
  if (r.pivot() != p.pivot) r.SetPivot(p.pivot);
  if (r.sizeDelta() != p.size_delta) r.SetSizeDelta(p.size_delta);
  if (r.anchoredPosition() != p.position) r.SetAnchoredPosition(p.position);
}

void PartListsFit::OnLayout() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  zn::RectTransform* canvas = rect ? rect->parentRect() : nullptr;
  if (!canvas) return;
  const zn::Rect room = canvas->rect();
  const zn::Rect safe = zn::Screen::safeArea();
  const float px_per_unit = zn::Canvas::ScaleFactor();
  // As large as a phone of the reference shape shows its parts across its width, scaled to this
  // screen's shorter side; never smaller than the strip's own.
  const float scale = std::max({1.f, phoneShare * std::min(safe.width, safe.height) / px_per_unit / cell,
                                minDigitPixels / (priceDigits * px_per_unit)});
  const float step = (cell + spacing) * scale;
  zn::Rect area{besideX, 0, room.xMax() - kMargin - besideX, 0};
  float top = room.yMax() - topGap;
  float bottom = room.y + kAboveBanner;
  // Without an active banner the lists keep the same distance from the canvas's lower edge
  // instead.
  if (zn::RectTransform* banner = bannerPlace.get(); banner && banner->gameObject()->activeInHierarchy())
    bottom = TopIn(*banner, *canvas) + kAboveBanner;
  area.y = bottom;
  area.height = top - bottom;
  // The extra spacing taken off is the one by which two paddings and n - 1 gaps exceed n steps. At
  // scale 1, with cell 200 and spacing 20, a width of 900 gives 880 / 220 = 4 columns.
  const int columns = int(std::floor((area.width - spacing * scale) / step));
  if (columns >= 2 && area.height >= 2 * step) return GoBeside(scale, columns, area);
  // Under the step controls down to 48 dp above the banner: room for a taller strip?
  if (zn::RectTransform* roof = ceiling.get(); roof && strip_height() > 0) {
    zn::Vec3 corners[4];
    roof->GetWorldCorners(corners);
    zn::Affine2D to_canvas = canvas->transform().WorldMatrix().Inverse();
    float roof_bottom = std::min(to_canvas.Apply(corners[0]).y, to_canvas.Apply(corners[2]).y);
    // With the roof at 100, a gap of 20, the bottom at -700 and a strip 600 high, 780 / 600 gives
    // a growth of 1.3, unless maxGrowth is lower. A growth of 1.001 or less, negative room
    // included, falls through to the plain strip.
    float growth = std::min(maxGrowth, (roof_bottom - ceilingGap - bottom) / strip_height());
    if (growth > 1.001f) return GoTaller(growth, bottom);
  }
  if (shape_ != Shape::Strip) Leave();
}

// Once a strip has been saved its height counts, not the present one. Measured on a strip already
// grown from 600 to 780, the same room would give a growth of 1, and the layout would swing
// between taller and plain on alternate passes.
float PartListsFit::strip_height() const {
  if (strip_) return strip_->size_delta.y;
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  return rect ? rect->sizeDelta().y : 0;
}

// Does nothing outside the Strip shape, so the enlarged placement never replaces the saved one.
// Switching KeepClearAbove off here also stops it from lifting or shrinking the rectangle until
// Leave switches it on again.
void PartListsFit::Remember() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  if (!rect || shape_ != Shape::Strip) return;
  // KeepClearAbove may have lifted and shrunk the strip: the scene's own placement is kept.
  strip_ = Of(*rect);
  if (KeepClearAbove* fit = keepClear.get()) {
    fit->SetEnabled(false);
    strip_->position.y = fit->designedY();
  }
  for (size_t i = 0; i < lists.size(); ++i)
    if (zn::GameObject* list = lists[i].get())
      if (auto* r = list->GetComponent<zn::RectTransform>()) rows_[i] = Of(*r);
}

void PartListsFit::GoTaller(float growth, float bottom) {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  if (!rect) return;
  // Leave brings back the rows, the sideways scrolling and the Strip shape, without which Remember
  // would return early.
  if (shape_ == Shape::Beside) Leave();
  Remember();
  shape_ = Shape::Taller;
  if (transform().localScale() != zn::Vec3{1, 1, 1}) transform().SetLocalScale({1, 1, 1});
  Placement p = *strip_;
  // Always grown from the saved height, so repeated passes do not add up.
  p.size_delta.y = strip_->size_delta.y * growth;
  // The strip's pivot is on its lower edge, which the parent's middle is measured from.
  p.position.y = bottom;
  Apply(*rect, p);
  // The lists are scaled along with the frame, so the parts themselves get larger and not just the
  // space round them.
  for (const auto& ref : lists)
    if (zn::GameObject* list = ref.get(); list && list->transform().localScale().x != growth)
      list->transform().SetLocalScale({growth, growth, 1});
}

void PartListsFit::GoBeside(float scale, int columns, zn::Rect area) {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  zn::ScrollRect* view = scroll.get();
  if (!rect || !view) return;
  // Read before shape_ changes below, because the lists' starting position further down still
  // depends on it.
  const bool arriving = shape_ != Shape::Beside;
  if (arriving) {
    // The taller strip's list scale and placement are undone first, so that Remember saves the
    // plain strip.
    if (shape_ == Shape::Taller) Leave();
    Remember();
    view->horizontal = false;
    view->vertical = true;
    view->StopMovement();
    shape_ = Shape::Beside;
  }
  if (transform().localScale() != zn::Vec3{1, 1, 1}) transform().SetLocalScale({1, 1, 1});
  // The area's centre serves as the anchored position because the anchors sit in the parent's
  // middle; this relies on the parent's origin being there too.
  Apply(*rect, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {area.width, area.height}, area.center()});
  const int pad = int(spacing);
  for (const auto& ref : lists) {
    zn::GameObject* list = ref.get();
    auto* r = list ? list->GetComponent<zn::RectTransform>() : nullptr;
    if (!r) continue;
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
    // The columns fix the width, so only the height may follow the number of parts.
    if (auto* fitter = list->GetComponent<zn::ContentSizeFitter>()) fitter->fitWidth = false, fitter->fitHeight = true;
    // Hung from the view's top, across its width, at the parts' size.
    zn::Vec2 at = arriving ? zn::Vec2{0, 0} : zn::Vec2{0, r->anchoredPosition().y};
    // The list is drawn at scale, so its own width is the area's divided by it: 1200 at 1.5
    // becomes 800. Its y is reset only on arrival, which keeps the player's scrolling through
    // later passes.
    Apply(*r, {{0, 1}, {0, 1}, {0, 1}, {area.width / scale, r->sizeDelta().y}, at});
    if (list->transform().localScale().x != scale) list->transform().SetLocalScale({scale, scale, 1});
  }
}

void PartListsFit::Leave() {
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
    // rows_ is matched to lists by index, so the lists must keep their order between Remember and
    // here.
    if (rows_[i]) Apply(*r, *rows_[i]);
    list->transform().SetLocalScale({1, 1, 1});
  }
  view->horizontal = true;
  view->vertical = false;
  view->StopMovement();
  // Switched on only after the strip's placement is back, so KeepClearAbove next measures the
  // strip and not the enlarged shape.
  if (KeepClearAbove* fit = keepClear.get()) fit->SetEnabled(true);
  shape_ = Shape::Strip;
}

}  // namespace game
