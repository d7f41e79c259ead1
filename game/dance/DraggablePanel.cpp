#include "game/dance/DraggablePanel.h"

namespace game {

void DraggablePanel::Awake() {
  animatorMove = zn::LoadController(kMovePath);
  animatorDance = zn::LoadController(kDancePath);
  if (!panelRect) panelRect = zn::Ref<zn::RectTransform>(gameObject()->GetComponent<zn::RectTransform>());
  childRects.clear();
  for (auto* rt : gameObject()->GetComponentsInChildren<zn::RectTransform>(false))
    childRects.emplace_back(rt);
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
  transform().SetLocalPosition({local.x - pointerOffset.x, local.y - pointerOffset.y, 0});
}

void DraggablePanel::OnPointerUp(const zn::PointerEventData&) { PlayOnChildren(animatorDance); }

void DraggablePanel::ResetPosition() { transform().SetPosition(initialPosition); }

}  // namespace game
