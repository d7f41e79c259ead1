#pragma once
// Interactive widgets: Button, Slider, ScrollRect.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace zn {

template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;
  void AddListener(Fn fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) {
    auto copy = listeners_;  // a listener may add or clear listeners
    for (auto& f : copy) f(args...);
  }

 private:
  std::vector<Fn> listeners_;
};

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<Graphic> targetGraphic;  // default: the Image on the same object

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  bool pressed() const { return pressed_; }

  // What every click of every button does before the button's own listeners (the game's tap
  // sound), or at the press for a button whose object acts on the press; overlays that draw
  // their own buttons call ClickFeedback too.
  static void SetClickFeedback(std::function<void()> feedback);
  static void ClickFeedback();

 private:
  void ApplyTint();
  Graphic* Target();
  bool ActsOnPress() const;
  bool pressed_ = false;
};

class Slider : public Component, public IPointerDownHandler, public IDragHandler, public ILayoutController {
 public:
  UiEvent<float> onValueChanged;
  bool interactable = true;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;    // stretched from the left up to the value
  Ref<RectTransform> handleRect;  // placed at the value
  Ref<RectTransform> handleSlideArea;  // the track presses are measured on (default: own rect)

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  float normalizedValue() const;
  // Clamps to the range; listeners hear of it only when the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetMinValue(float v);
  void SetMaxValue(float v);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnLayout() override;

 private:
  float Clamp(float v) const;
  void FromPointer(const PointerEventData& e);
  float min_ = 0, max_ = 1, value_ = 0;
};

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  // Above 0: once it comes to rest, a vertical list glides to whole steps of this many view units
  // from its top (its rows), so what stops at the edge of the view is never cut through.
  float snapStep = 0;
  Ref<RectTransform> viewport;      // default: own rectangle

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content);
  void SetViewport(RectTransform* viewport);
  Vec2 velocity() const { return velocity_; }
  void StopMovement() {
    velocity_ = {};
    glide_time_ = 0;
  }
  // Glides the content over `seconds` so that `child` (a rectangle inside the content) comes to
  // the middle of the view, as far as the content reaches: a tap's way to what lies past the edge.
  void CenterOn(const RectTransform* child, float seconds = 0.35f);
  // 1 at the top, 0 at the bottom.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);

  void Awake() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  bool dragging() const { return dragging_; }

 private:
  RectTransform* View() const;
  // Content bounds in the viewport's local units.
  Rect ContentBounds() const;
  // How far the content may move along each axis (viewport units): [min, max] offsets that keep it clamped.
  Vec2 ClampOffset(Vec2 offset) const;
  void MoveContentBy(Vec2 view_delta);
  bool PointerInView(Vec2 screen, Vec2* local) const;
  void SnapToStep();

  Ref<RectTransform> content_;
  Vec2 velocity_{};  // viewport units per second
  bool dragging_ = false;
  Vec2 drag_start_pointer_{}, drag_start_content_{};
  Vec2 last_content_{};
  Vec2 glide_left_{};      // view units still to move
  float glide_time_ = 0;   // seconds left of the glide
};

}  // namespace zn
