#pragma once
// A panel holding a dancing character that the player can carry around: while held its animated
// children play the "carried" dance, after release the dance again, and it stays where dropped.
// It cannot be carried off the screen nor under the banner: most of it always stays in sight,
// also when the window is resized or turned.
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
  // The share of the panel's width and of its height that always stays on the screen, above the
  // banner's place.
  static constexpr float kKeptOnScreen = 0.6f;

  std::shared_ptr<zn::AnimatorController> animatorMove;
  std::shared_ptr<zn::AnimatorController> animatorDance;
  std::vector<zn::Ref<zn::RectTransform>> childRects;  // own and active descendants', when created
  zn::Ref<zn::RectTransform> panelRect;
  zn::Vec2 pointerOffset{};
  zn::Vec3 initialPosition{};

  void Awake() override;
  void Update() override;
  void OnPointerDown(const zn::PointerEventData& e) override;
  void OnDrag(const zn::PointerEventData& e) override;
  void OnPointerUp(const zn::PointerEventData& e) override;
  // Back to where the panel was last grabbed.
  void ResetPosition();

 private:
  void PlayOnChildren(const std::shared_ptr<zn::AnimatorController>& controller);
  // `local` (the panel's place in its parent) moved as little as needed to keep it in sight.
  zn::Vec2 KeptOnScreen(zn::Vec2 local, const zn::RectTransform& parent, const zn::Camera* cam) const;

  int screen_w_ = 0, screen_h_ = 0;  // the screen the panel was last kept on
};

}  // namespace game
