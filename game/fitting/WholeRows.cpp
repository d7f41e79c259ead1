#include "game/fitting/WholeRows.h"

#include <algorithm>
#include <cmath>

namespace game {

float WholeRows::InnerHeight(int rows) const {
  return 2 * padding + float(rows) * rowHeight + float(rows - 1) * spacing;
}

void WholeRows::OnLayout() {
  auto* rect = gameObject()->GetComponent<zn::RectTransform>();
  zn::RectTransform* parent = rect ? rect->parentRect() : nullptr;
  zn::ScrollRect* scroll = list.get();
  zn::RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!parent || !content || rowHeight <= 0) return;
  const float room = parent->rect().height - topGap - bottomGap - 2 * frame;
  const float step = rowHeight + spacing;
  int rows = std::max(1, int(std::floor((room - 2 * padding + spacing) / step)));
  float scale = 1;
  if (InnerHeight(rows) > room) {
    scale = std::max(0.1f, room / InnerHeight(rows));  // a room lower than one row: it shrinks
  } else if (minScale < 1 && InnerHeight(rows + 1) * minScale <= room) {
    ++rows;
    scale = room / InnerHeight(rows);
  }
  const float height = 2 * frame + InnerHeight(rows) * scale;
  // Anchored across the parent's height: the size is what the rows leave of it, the top stays
  // `topGap` under the parent's.
  zn::Vec2 size{rect->sizeDelta().x, height - parent->rect().height};
  zn::Vec2 at{rect->anchoredPosition().x, parent->rect().height / 2 - topGap - height / 2};
  if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
  if (rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
  if (content->transform().localScale().x != scale) content->transform().SetLocalScale({scale, scale, 1});
  scale_ = scale;
  scroll->snapStep = step * scale;
}

}  // namespace game
