#pragma once
// Drags a face layer with the finger, kept inside the character panel "PSBContainerPanel".
#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace zn {
class Camera;
class RectTransform;
}  // namespace zn

namespace game {

class Dragger : public zn::Component, public zn::IPointerDownHandler, public zn::IDragHandler {
 public:
  zn::Vec3 dragOffset{};
  zn::Ref<zn::Camera> cam;
  zn::Ref<zn::RectTransform> containerPanelRect;
  zn::Vec2 panelMinPosition{};
  zn::Vec2 panelMaxPosition{};
  float speed = 1000;  // world units per second

  void Awake() override;
  void OnPointerDown(const zn::PointerEventData& e) override;
  void OnDrag(const zn::PointerEventData& e) override;

  // The allowed area: the panel's world corners shrunk by two thirds of the collider size.
  static void AllowedArea(zn::Vec2 corner_min, zn::Vec2 corner_max, zn::Vec2 collider, zn::Vec2* min, zn::Vec2* max);
  // v clamped to [lo, hi]; with lo above hi the lower bound wins for values below it.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
};

}  // namespace game
