/*
 * Places a group's active children in a grid or a single line, and sizes a rectangle to what such
 * a group needs. Each group works out its wanted size and its placement separately, from the same
 * child list, padding and spacing, so a change to one calculation must be matched in the other.
 * Positions are anchored positions, which refer to a child's pivot, so each placement adds the
 * pivot's share of the child's size.
 */
#include "engine/ui/layout_group.h"

#include <cmath>
#include <vector>

namespace zn {
namespace {

// Hierarchy order is kept and becomes the layout order; a child switched off or without a
// RectTransform takes no slot and leaves no gap.
std::vector<RectTransform*> ActiveChildren(const Component& c) {
  std::vector<RectTransform*> out;
  for (const auto& child : c.transform().children())
    if (child->activeSelf())
      if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

int CountActive(const Component& c) { return int(ActiveChildren(c).size()); }

}  // namespace

int GridLayoutGroup::Columns() const {
  // At least 1 even with no children, so the clamp below never gets an upper bound under its lower
  // one.
  int n = std::max(1, CountActive(*this));
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  if (constraint == Constraint::FixedRowCount) return std::max(1, int(std::ceil(float(n) / std::max(1, constraintCount))));
  auto* rt = gameObject()->GetComponent<RectTransform>();
  float width = rt ? rt->rect().width : 0;
  // One extra gap is added because n columns have only n - 1 gaps: width 320, cells 100, spacing
  // 10 and no padding give 330 / 110 = 3 columns. The 1e-4 keeps rounding from dropping a column
  // that just fits.
  float usable = width - float(padding.left + padding.right) + spacing.x;
  int cols = cellSize.x + spacing.x > 0 ? int(std::floor(usable / (cellSize.x + spacing.x) + 1e-4f)) : 1;
  return std::clamp(cols, 1, n);
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int n = CountActive(*this);
  int cols = Columns();
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  int used_cols = std::min(cols, n);
  auto span = [](int count, float cell, float gap) { return count == 0 ? 0.f : count * cell + (count - 1) * gap; };
  return {span(used_cols, cellSize.x, spacing.x) + float(padding.left + padding.right),
          span(rows, cellSize.y, spacing.y) + float(padding.top + padding.bottom)};
}

void GridLayoutGroup::OnLayout() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  auto children = ActiveChildren(*this);
  int cols = Columns();
  Rect r = rt->rect();
  // The width of a full row, so centring moves all rows together and a short last row still starts
  // at the same left edge.
  float row_width = std::min<int>(cols, int(children.size())) * (cellSize.x + spacing.x) - spacing.x;
  float start_x = padding.left;
  if (centerHorizontally) start_x = padding.left + (r.width - padding.left - padding.right - row_width) * 0.5f;
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    int col = int(i) % cols, row = int(i) / cols;
    // Cells hang from the top-left corner of the group, y down.
    c->SetAnchors({0, 1}, {0, 1});
    // With both anchors on one point the size delta is the child's whole size, whatever the group
    // measures.
    c->SetSizeDelta(cellSize);
    Vec2 p = c->pivot();
    c->SetAnchoredPosition({start_x + col * (cellSize.x + spacing.x) + cellSize.x * p.x,
                            -(padding.top + row * (cellSize.y + spacing.y) + cellSize.y * (1 - p.y))});
  }
}

Vec2 HorizontalLayoutGroup::PreferredSize() const {
  float along = 0, across = 0;
  auto children = ActiveChildren(*this);
  for (RectTransform* c : children) {
    Vec2 s = c->size();
    along += vertical ? s.y : s.x;
    across = std::max(across, vertical ? s.x : s.y);
  }
  if (!children.empty()) along += spacing * float(children.size() - 1);
  if (vertical) return {across + padding.left + padding.right, along + padding.top + padding.bottom};
  return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::OnLayout() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  float cursor = vertical ? float(padding.top) : float(padding.left);
  for (RectTransform* c : ActiveChildren(*this)) {
    Vec2 s = c->size();
    Vec2 p = c->pivot();
    if (vertical) {
      // A column from the top, centred across.
      c->SetAnchors({0.5f, 1}, {0.5f, 1});
      // Uneven side padding moves the centre by half the difference: left 20 and right 0 shift it
      // 10 to the right.
      c->SetAnchoredPosition({(float(padding.left) - float(padding.right)) * 0.5f + (p.x - 0.5f) * s.x, -(cursor + s.y * (1 - p.y))});
      cursor += s.y + spacing;
    } else {
      c->SetAnchors({0, 0.5f}, {0, 0.5f});
      c->SetAnchoredPosition({cursor + s.x * p.x, (float(padding.bottom) - float(padding.top)) * 0.5f + (p.y - 0.5f) * s.y});
      cursor += s.x + spacing;
    }
  }
  (void)r;
}

void ContentSizeFitter::OnLayout() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  // The group that lays the children out now (an object may hold one for each shape of screen).
  LayoutGroup* group = nullptr;
  for (const auto& c : gameObject()->components())
    if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled()) {
      group = g;
      break;
    }
  if (!rt || !group) return;
  // Measured once, before either axis changes, so a flexible grid's height is based on the width
  // the rectangle has here.
  Vec2 want = group->PreferredSize();
  if (fitWidth && std::fabs(rt->size().x - want.x) > 1e-3f) rt->SetSizeWithCurrentAnchors(0, want.x);
  if (fitHeight && std::fabs(rt->size().y - want.y) > 1e-3f) rt->SetSizeWithCurrentAnchors(1, want.y);
}

}  // namespace zn
