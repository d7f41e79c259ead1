/*
 * Lets a pointer carry the panel within limits set by the screen and the banner. A press switches
 * the animated children to the carried dance and notes where the panel was gripped; each drag
 * turns the pointer into a place in the parent and passes it through KeptOnScreen; release brings
 * the dance back. Update applies the same limits when the screen size changes, so a panel left
 * alone also stays in view.
 */
#include "game/dance/DraggablePanel.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/services/screen.h"
#include "game/fitting/BannerPlaceSize.h"

namespace game {

void DraggablePanel::Awake() {
  animatorMove = zn::LoadController(kMovePath);
  animatorDance = zn::LoadController(kDancePath);
  if (!panelRect) panelRect = zn::Ref<zn::RectTransform>(gameObject()->GetComponent<zn::RectTransform>());
  childRects.clear();
  for (auto* rt : gameObject()->GetComponentsInChildren<zn::RectTransform>(false))
    childRects.emplace_back(rt);
}

void DraggablePanel::Update() {
  // A resized or turned window moves the edges: the panel comes back into sight where it left it.
  const int w = zn::Screen::width(), h = zn::Screen::height();
  // The stored size starts at 0 × 0, so the first Update with a real screen also puts the panel
  // within the limits.
  if (w == screen_w_ && h == screen_h_) return;
  screen_w_ = w, screen_h_ = h;
  zn::RectTransform* parent = panelRect ? panelRect->parentRect() : nullptr;
  if (!parent) return;
  const zn::Vec3 at = transform().localPosition();
  zn::Vec2 place = KeptOnScreen({at.x, at.y}, *parent, zn::Camera::main());
  transform().SetLocalPosition({place.x, place.y, at.z});
}

void DraggablePanel::PlayOnChildren(const std::shared_ptr<zn::AnimatorController>& controller) {
  if (!controller) return;
  for (const auto& rt : childRects) {
    if (!rt) continue;
    if (auto* anim = rt->gameObject()->GetComponent<zn::Animator>()) anim->SetController(controller);
  }
}

void DraggablePanel::OnPointerDown(const zn::PointerEventData& e) {
  PlayOnChildren(animatorMove);
  initialPosition = transform().position();
  // The grip is measured from the panel's pivot in its own space. OnDrag subtracts it from the
  // pointer's place in the parent, so the panel does not jump to put its pivot under the finger.
  if (panelRect)
    zn::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panelRect, e.position, e.pressEventCamera,
                                                                 &pointerOffset);
}

void DraggablePanel::OnDrag(const zn::PointerEventData& e) {
  zn::RectTransform* parent = panelRect ? panelRect->parentRect() : nullptr;
  if (!parent) return;
  zn::Vec2 local;
  if (!zn::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, e.position, e.pressEventCamera, &local))
    return;
  zn::Vec2 place = KeptOnScreen(local - pointerOffset, *parent, e.pressEventCamera);
  transform().SetLocalPosition({place.x, place.y, 0});
}

zn::Vec2 DraggablePanel::KeptOnScreen(zn::Vec2 local, const zn::RectTransform& parent, const zn::Camera* cam) const {
  // BannerHeight is in canvas units; the scale factor turns it back into the pixels that screen
  // points are given in.
  if (!panelRect) return local;
  // The screen above the banner's place at its foot (screen points have their origin lower left).
  const float banner = BannerPlaceSize::BannerHeight() * zn::Canvas::ScaleFactor();
  zn::Vec2 lo, hi;
  if (!zn::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {0, banner}, cam, &lo) ||
      !zn::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          parent, {float(zn::Screen::width()), float(zn::Screen::height())}, cam, &hi))
    return local;
  zn::Rect r = panelRect->rect();  // relative to the pivot, which sits at `local`
  // The limits for the pivot along one axis. With a screen from -540 to 540 and a panel 400 wide
  // around its pivot (r_min -200), least is -540 + 240 - 200 = -500 and most is 540 - 240 + 200 =
  // 500. At 500 the panel spans 300 to 700, and 240 of its 400 units, the kept share, are still
  // visible.
  auto keep = [](float at, float r_min, float r_size, float screen_lo, float screen_hi) {
    float lo_edge = std::min(screen_lo, screen_hi), hi_edge = std::max(screen_lo, screen_hi);
    float least = lo_edge + kKeptOnScreen * r_size - (r_min + r_size);
    float most = hi_edge - kKeptOnScreen * r_size - r_min;
    // This happens once the panel is more than five times the screen's extent; std::clamp must not
    // be called with its limits crossed.
    if (least > most) return (least + most) / 2;  // a screen too small for the rule: centred
    return std::clamp(at, least, most);
  };
  return {keep(local.x, r.x, r.width, lo.x, hi.x), keep(local.y, r.y, r.height, lo.y, hi.y)};
}

void DraggablePanel::OnPointerUp(const zn::PointerEventData&) { PlayOnChildren(animatorDance); }

void DraggablePanel::ResetPosition() { transform().SetPosition(initialPosition); }

}  // namespace game
