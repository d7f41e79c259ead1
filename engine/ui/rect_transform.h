#pragma once
// UI rectangles. The object's Transform stays the one source of placement: a RectTransform
// turns anchors, pivot, size and anchored position into the Transform's local position, and
// follows its parent's rectangle when that changes (re-layout each frame, parents first).
#include <optional>

#include "engine/core/object.h"
#include "engine/render/screen_layer.h"

namespace zn {

class Camera;

// Components that arrange or size rectangles (layout groups, sliders) implement this; the
// layout pass calls it on an object before its children are re-laid out.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void OnLayout() = 0;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchor_min_; }
  Vec2 anchorMax() const { return anchor_max_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return size_delta_; }
  Vec2 anchoredPosition() const;

  // Each setter keeps the anchored position and moves the Transform at once.
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  // Size along one axis regardless of anchors (changes sizeDelta accordingly).
  void SetSizeWithCurrentAnchors(int axis, float size);

  // In own local units, relative to the pivot.
  Rect rect() const;
  Vec2 size() const { return {rect().width, rect().height}; }
  // 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right, in world units.
  void GetWorldCorners(Vec3 corners[4]) const;
  void GetLocalCorners(Vec3 corners[4]) const;

  // Re-applies the parent's rectangle (resizes). Called by the layout pass.
  void Relayout();
  RectTransform* parentRect() const;

  // The root of a canvas has no parent rectangle; its size is set directly.
  void SetRootSize(Vec2 size) { root_size_ = size; has_root_size_ = true; }

 private:
  Vec2 ReferencePoint() const;  // where the anchored position is measured from, parent local
  void Sync();                  // adopts the parent once (a new or changed parent)
  Vec2 anchor_min_{0.5f, 0.5f}, anchor_max_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 size_delta_{100, 100};
  Vec2 root_size_{};
  bool has_root_size_ = false;
  // The reference point last applied and the parent it was taken from.
  mutable Vec2 ref_point_{};
  mutable const Transform* ref_parent_ = nullptr;
  mutable bool synced_ = false;
  // parentRect() as found while Hierarchy::shape() was `parent_rect_at_`.
  mutable RectTransform* parent_rect_ = nullptr;
  mutable uint64_t parent_rect_at_ = 0;
};

// The root of a UI tree. It maps canvas units into camera world units, so UI and world points
// meet through the same camera. Canvases with a negative sorting order draw behind the world
// (backgrounds); the others in front of it.
class Canvas : public ScreenLayer {
 public:
  void Awake() override;
  // Size and scale from the screen; called each frame before layout.
  void Refresh();

  bool IsRootLayer() const override;
  void PrepareLayer() override;
  // Its tree in hierarchy order, each graphic drawing itself; masks clip their children.
  void DrawLayer(SceneRenderer& renderer, const Affine2D& view) override;
  // Screen pixels per canvas unit: the screen's reference size (Screen::referenceSize) scaled
  // to fit inside the real screen.
  static float ScaleFactor();
};

// Stretches its rectangle over the whole screen, past the safe area the canvas keeps to: for
// backdrops and the dimming behind pop-ups. Its children are laid out in that rectangle. With
// no insets it leaves the rectangle as it was placed.
class FillScreen : public Component, public ILayoutController {
 public:
  void OnLayout() override;

 private:
  struct Placement {
    Vec2 anchor_min, anchor_max, pivot, size_delta, position;
  };
  std::optional<Placement> own_;  // as placed, while this component has it stretched
};

struct RectTransformUtility {
  // Screen point (pixels, lower-left origin) to the rectangle's local units, through `cam`
  // (null: the main camera). False when the rectangle's placement cannot be inverted.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* cam, Vec2* local);
  // `padding` (own units) widens the rectangle on every side.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* cam = nullptr,
                                           float padding = 0);
  static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world);
};

// Canvas reference units (top-left origin of the canvas, y down) to screen pixels and back.
Vec2 CanvasToScreen(Vec2 canvas_top_left);
Vec2 ScreenToCanvas(Vec2 screen);

// One layout pass over every canvas of the loaded scene: canvas roots, layout groups, rects.
void LayoutAll();

}  // namespace zn
