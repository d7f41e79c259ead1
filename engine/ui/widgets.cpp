/*
 * Turns pointer events into button clicks, slider values and scrolled content. A button keeps a
 * pressed flag and derives its tint from it; a slider keeps a clamped value, which OnLayout later
 * turns into anchors. The scroll code measures the content in the view's local units, and its
 * drags, flings, glides and position setters all end in MoveContentBy, which clamps. Its Update
 * picks one mode per frame: drag first, then glide, then fling, then rest.
 */
#include "engine/ui/widgets.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/services/input.h"

namespace zn {

// ---------------------------------------------------------------- Button

Graphic* Button::Target() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject()->GetComponent<Image>());
  return targetGraphic.get();
}

void Button::ApplyTint() {
  if (Graphic* g = Target()) g->SetTint(!interactable ? disabledColor : (pressed_ ? pressedColor : normalColor));
}

void Button::Awake() { ApplyTint(); }
// The colours and `interactable` are plain public fields, so a change to them shows only because
// the tint is applied again here.
void Button::Update() { ApplyTint(); }

void Button::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = interactable;
  ApplyTint();
  // A button whose object acts on the press itself (it opens or closes a panel at once) taps
  // then; the others when they are clicked.
  if (interactable && ActsOnPress()) ClickFeedback();
}

// Looks for another enabled press handler on the same object; the button is one itself and has to
// be left out.
bool Button::ActsOnPress() const {
  for (const auto& c : gameObject()->components())
    if (c.get() != this && c->enabled() && dynamic_cast<IPointerDownHandler*>(c.get())) return true;
  return false;
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

namespace {
std::function<void()>& Feedback() {
  static std::function<void()> f;
  return f;
}
}  // namespace

void Button::SetClickFeedback(std::function<void()> feedback) { Feedback() = std::move(feedback); }

void Button::ClickFeedback() {
  // Calling an empty std::function throws, so having no feedback set must be checked for.
  if (Feedback()) Feedback()();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!interactable || !enabled()) return;
  // A button that acts on the press has already given its feedback in OnPointerDown.
  if (!ActsOnPress()) ClickFeedback();
  onClick.Invoke();
}

// ---------------------------------------------------------------- Slider

float Slider::Clamp(float v) const {
  // NaN would pass through std::clamp and never equal the stored value, so SetValue would notify
  // every time.
  if (std::isnan(v)) v = min_;
  // The bounds may be set in either order, but std::clamp needs lo <= hi.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// An empty range gives 0 instead of dividing by zero. A reversed one works too: from 10 to 0, the
// value 4 gives -6 / -10 = 0.6.
float Slider::normalizedValue() const { return max_ == min_ ? 0.f : (value_ - min_) / (max_ - min_); }

void Slider::SetValue(float v) {
  float c = Clamp(v);
  if (c == value_) return;
  // Stored before the listeners run, so they read the new value from value().
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

void Slider::SetMinValue(float v) {
  min_ = v;
  // Clamps the current value again and notifies if that moved it: raising the minimum to 5 turns a
  // value of 3 into 5.
  SetValue(value_);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  SetValue(value_);
}

void Slider::FromPointer(const PointerEventData& e) {
  if (!interactable) return;
  RectTransform* area = handleSlideArea ? handleSlideArea.get() : gameObject()->GetComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera, &local)) return;
  Rect r = area->rect();
  if (r.width <= 0) return;
  // On a track from -100 to 100, a press at 50 gives t = 0.75, which is 7.5 in a range of 0 to 10,
  // or 8 with wholeNumbers.
  float t = std::clamp((local.x - r.x) / r.width, 0.f, 1.f);
  SetValue(min_ + t * (max_ - min_));
}

void Slider::OnPointerDown(const PointerEventData& e) { FromPointer(e); }
void Slider::OnDrag(const PointerEventData& e) { FromPointer(e); }

void Slider::OnLayout() {
  float t = std::clamp(normalizedValue(), 0.f, 1.f);
  // SetAnchors moves the Transform at once, so it is called only when the anchors differ from the
  // value's place.
  if (RectTransform* fill = fillRect.get(); fill && (fill->anchorMax().x != t || fill->anchorMin() != Vec2{0, 0}))
    fill->SetAnchors({0, 0}, {t, 1});
  if (RectTransform* handle = handleRect.get(); handle && (handle->anchorMin().x != t || handle->anchorMax().x != t))
    handle->SetAnchors({t, 0}, {t, 1});
}

// ---------------------------------------------------------------- ScrollRect

void ScrollRect::Awake() {
  if (RectTransform* v = View(); v && !v->gameObject()->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

void ScrollRect::SetContent(RectTransform* content) {
  content_ = Ref<RectTransform>(content);
  StopMovement();  // a glide or a fling meant for the content before
}

void ScrollRect::SetViewport(RectTransform* v) {
  viewport = Ref<RectTransform>(v);
  // Runs the set-up again so the new viewport gets its clipping mask if it has none.
  Awake();
}

RectTransform* ScrollRect::View() const {
  if (viewport) return viewport.get();
  return gameObject()->GetComponent<RectTransform>();
}

// Takes the content's corners through world space into the view's local space and boxes them, so
// scaling or rotation between the two is accounted for. Without content or a view the result is an
// empty rectangle.
Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content_.get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Affine2D inv = v->transform().WorldMatrix().Inverse();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : corners) {
    Vec3 p = inv.Apply(w);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Clamps a move so the content covers the view where it is larger, and sits at the top (or
// the left) where it is smaller.
Vec2 ScrollRect::ClampOffset(Vec2 d) const {
  RectTransform* v = View();
  if (!v) return {};
  Rect view = v->rect(), c = ContentBounds();
  auto axis = [](float d, float c_min, float c_size, float v_min, float v_size, bool pin_max) {
    float lo, hi;
    // For a view from 0 to 100 and content from -50 to 150, lo is -50 and hi is 50. hi - lo equals
    // the surplus size, so the order std::clamp needs holds.
    if (c_size >= v_size) {
      lo = (v_min + v_size) - (c_min + c_size);
      hi = v_min - c_min;
    } else {
      // Equal limits ignore the requested move and return the one that pins the content, so even a
      // zero request can give a movement. y points up, so pin_max means the top.
      lo = hi = pin_max ? (v_min + v_size) - (c_min + c_size) : v_min - c_min;
    }
    return std::clamp(d, lo, hi);
  };
  return {horizontal ? axis(d.x, c.x, c.width, view.x, view.width, false) : 0.f,
          vertical ? axis(d.y, c.y, c.height, view.y, view.height, true) : 0.f};
}

void ScrollRect::MoveContentBy(Vec2 view_delta) {
  RectTransform* c = content_.get();
  RectTransform* v = View();
  if (!c || !v) return;
  Vec2 d = ClampOffset(view_delta);
  if (d.x == 0 && d.y == 0) return;
  // The clamped move is in view units, but the anchored position is in those of the content's
  // parent, hence the way through world space.
  Vec2 world = v->transform().WorldMatrix().ApplyVector(d);
  Transform* parent = c->transform().parent();
  Vec2 local = parent ? parent->WorldMatrix().Inverse().ApplyVector(world) : world;
  c->SetAnchoredPosition(c->anchoredPosition() + local);
}

// True means the point could be converted, not that it lies inside the view; a drag may go on
// outside it.
bool ScrollRect::PointerInView(Vec2 screen, Vec2* local) const {
  RectTransform* v = View();
  return v && RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, screen, nullptr, local);
}

void ScrollRect::OnPointerDown(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::CenterOn(const RectTransform* child, float seconds) {
  RectTransform* v = View();
  if (!v || !child || !content_) return;
  Vec3 corners[4];
  child->GetWorldCorners(corners);
  Affine2D inv = v->transform().WorldMatrix().Inverse();
  // The midpoint of two opposite corners is the child's centre.
  Vec3 centre = inv.Apply((corners[0] + corners[2]) * 0.5f);
  Rect view = v->rect();
  Vec2 d{horizontal ? view.x + view.width / 2 - centre.x : 0.f, vertical ? view.y + view.height / 2 - centre.y : 0.f};
  velocity_ = {};
  // Only sets up the glide; Update moves the content. The distance is clamped now so the easing is
  // spread over what can really be travelled.
  glide_left_ = ClampOffset(d);
  // Kept above zero because Update takes a zero time to mean no glide.
  glide_time_ = std::max(seconds, 1e-3f);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  if (!content_) return;
  velocity_ = {};
  glide_time_ = 0;  // the finger takes over
  Vec2 local;
  // Measured from where the press began, so the distance covered before the drag started is made
  // up by the next OnDrag.
  if (!PointerInView(e.pressPosition, &local)) return;
  dragging_ = true;
  drag_start_pointer_ = local;
  Rect c = ContentBounds();
  drag_start_content_ = {c.x, c.y};
  last_content_ = drag_start_content_;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!dragging_ || !content_) return;
  Vec2 local;
  if (!PointerInView(e.position, &local)) return;
  Rect c = ContentBounds();
  // Worked out from the start of the drag, not the last event, so clamped movement does not add
  // up: after overshooting an end, the content stays there until the finger is back at the
  // matching place.
  Vec2 want = drag_start_content_ + (local - drag_start_pointer_);
  MoveContentBy({horizontal ? want.x - c.x : 0.f, vertical ? want.y - c.y : 0.f});
}

// The velocity is kept, and Update carries it on as a fling.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::Update() {
  if (!content_) return;
  // Unscaled, so lists still scroll when game time is slowed or paused.
  float dt = Time::unscaledDeltaTime;
  Rect c = ContentBounds();
  Vec2 now{c.x, c.y};
  if (dragging_) {
    if (dt > 0) {
      Vec2 v = (now - last_content_) * (1.f / dt);
      velocity_ = velocity_ * 0.5f + v * 0.5f;  // smooth out uneven frames
    }
    last_content_ = now;
    return;
  }
  // A new press holds the list where it is, so what the finger came down on stays under it.
  if (glide_time_ > 0 && Input::pointerDownThisFrame()) glide_time_ = 0, glide_left_ = {};
  if (glide_time_ > 0) {
    // A share of what is left for each frame, so the glide slows into place.
    float share = dt >= glide_time_ ? 1.f : std::min(1.f, 3 * dt / glide_time_);
    // With 0.3 s left and a frame of 0.02 s the share is 0.2, so 100 remaining units move by 20.
    // It reaches 1 when three such frames would use up the time.
    Vec2 step = glide_left_ * share;
    MoveContentBy(step);
    glide_left_ = glide_left_ - step;
    glide_time_ = share >= 1 ? 0 : glide_time_ - dt;
    if (glide_time_ <= 0 && (glide_left_.x != 0 || glide_left_.y != 0)) MoveContentBy(glide_left_);
    if (glide_time_ <= 0) glide_left_ = {};
    return;
  }
  if (inertia && dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
    Vec2 want = velocity_ * dt;
    MoveContentBy(want);
    Rect after = ContentBounds();
    // MoveContentBy may have clamped the move, so the distance really covered is measured: 5 where
    // 12 was wanted means an end was reached.
    Vec2 moved{after.x - c.x, after.y - c.y};
    // Hitting an end stops that axis.
    if (std::fabs(moved.x - want.x) > 1e-3f) velocity_.x = 0;
    if (std::fabs(moved.y - want.y) > 1e-3f) velocity_.y = 0;
    // Raising the rate to dt makes the slowdown independent of frame rate: two frames of 0.05 s
    // brake as much as one of 0.1 s.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // The decay alone would never reach zero, and the resting branch below needs it to.
    if (velocity_.Length() < 1) velocity_ = {};
    // A list that stops on rows stops drifting once it goes slower than a row a second.
    if (snapStep > 0 && vertical && std::fabs(velocity_.y) < snapStep) {
      velocity_ = {};
      SnapToStep();
    }
  } else {
    velocity_ = {};
    MoveContentBy({});  // content that changed size is brought back inside
    SnapToStep();
  }
}

void ScrollRect::SnapToStep() {
  RectTransform* v = View();
  if (snapStep <= 0 || !vertical || !v || Input::pointerHeld()) return;
  Rect view = v->rect(), c = ContentBounds();
  float scrolled = (c.y + c.height) - (view.y + view.height);  // how far the content's top is above the view's
  // With steps of 50 and 130 scrolled, the nearest step is 150 and off is -20, so the content has
  // to rise by 20.
  float off = scrolled - std::round(scrolled / snapStep) * snapStep;
  // Within half a unit counts as aligned, so a resting list does not start a new glide each frame.
  if (std::fabs(off) < 0.5f) return;
  glide_left_ = ClampOffset({0, -off});
  // At an end of the list the clamp may leave nothing to move, and then no glide is started.
  glide_time_ = glide_left_.y != 0 ? 0.2f : 0.f;
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* v = View();
  if (!v || !content_) return 1;
  Rect view = v->rect(), c = ContentBounds();
  float scrollable = c.height - view.height;
  if (scrollable <= 0) return 1;
  // With a view 100 high at y 0 and content 300 high, the content's bottom is at -200 at the top
  // of the list, giving 1, and at 0 at the end, giving 0.
  return (view.y - c.y) / scrollable;
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
  glide_time_ = 0;
  RectTransform* v = View();
  if (!v || !content_) return;
  Rect view = v->rect(), c = ContentBounds();
  float scrollable = c.height - view.height;
  if (scrollable <= 0) return;
  // Solves the getter's formula for the content's bottom edge and moves by the difference; with
  // `vertical` off, the clamp turns this into no move.
  MoveContentBy({0, (view.y - std::clamp(n, 0.f, 1.f) * scrollable) - c.y});
}

float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* v = View();
  if (!v || !content_) return 0;
  Rect view = v->rect(), c = ContentBounds();
  float scrollable = c.width - view.width;
  if (scrollable <= 0) return 0;
  // 0 is the left end, where both left edges meet; the value grows as the content moves left.
  return (view.x - c.x) / scrollable;
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
  glide_time_ = 0;
  RectTransform* v = View();
  if (!v || !content_) return;
  Rect view = v->rect(), c = ContentBounds();
  float scrollable = c.width - view.width;
  if (scrollable <= 0) return;
  // The same inversion along x; it needs `horizontal` to be on.
  MoveContentBy({(view.x - std::clamp(n, 0.f, 1.f) * scrollable) - c.x, 0});
}

}  // namespace zn
