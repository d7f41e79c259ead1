#pragma once
// A panel holding a dancing character that the player can carry around: while held its animated
// children play the "carried" dance, after release the dance again, and it stays where dropped.
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace game {

class DraggablePanel : public zn::Component,
                       public zn::IPointerDownHandler,
                       public zn::IDragHandler,
                       public zn::IPointerUpHandler {
 public:
  static constexpr const char* kMovePath = "Animation/Dance3";
  static constexpr const char* kDancePath = "Animation/Dance5";

  std::shared_ptr<zn::AnimatorController> animatorMove;
  std::shared_ptr<zn::AnimatorController> animatorDance;
  std::vector<zn::Ref<zn::RectTransform>> childRects;  // own and active descendants', when created
  zn::Ref<zn::RectTransform> panelRect;
  zn::Vec2 pointerOffset{};
  zn::Vec3 initialPosition{};

  void Awake() override;
  void OnPointerDown(const zn::PointerEventData& e) override;
  void OnDrag(const zn::PointerEventData& e) override;
  void OnPointerUp(const zn::PointerEventData& e) override;
  // Back to where the panel was last grabbed.
  void ResetPosition();

 private:
  void PlayOnChildren(const std::shared_ptr<zn::AnimatorController>& controller);
};

}  // namespace game
