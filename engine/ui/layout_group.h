#pragma once
// Layout groups place their active children; ContentSizeFitter sizes a rectangle to what its
// layout group needs (scroll lists).
#include "engine/ui/rect_transform.h"

namespace zn {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public ILayoutController {
 public:
  RectOffset padding;
  // The size the children need, padding included.
  virtual Vec2 PreferredSize() const = 0;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  bool centerHorizontally = false;  // else the rows start at the left padding

  void OnLayout() override;
  Vec2 PreferredSize() const override;
  int Columns() const;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool vertical = false;  // true: a column from the top

  void OnLayout() override;
  Vec2 PreferredSize() const override;
};

class ContentSizeFitter : public Component, public ILayoutController {
 public:
  bool fitWidth = false;
  bool fitHeight = true;
  void OnLayout() override;
};

}  // namespace zn
