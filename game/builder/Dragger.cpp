#include "game/builder/Dragger.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"

namespace game {

void Dragger::Awake() { cam = zn::Ref<zn::Camera>(zn::Camera::main()); }

void Dragger::AllowedArea(zn::Vec2 corner_min, zn::Vec2 corner_max, zn::Vec2 collider, zn::Vec2* min, zn::Vec2* max) {
  zn::Vec2 margin = collider * (2.f / 3.f);
  *min = corner_min + margin;
  *max = corner_max - margin;
  // A part wider (or taller) than the area allows stays in its middle rather than jumping to an edge.
  if (min->x > max->x) min->x = max->x = (corner_min.x + corner_max.x) / 2;
  if (min->y > max->y) min->y = max->y = (corner_min.y + corner_max.y) / 2;
}

void Dragger::OnPointerDown(const zn::PointerEventData& e) {
  // Looked up at every press, so a moved or resized panel counts from the next drag.
  zn::GameObject* panel = zn::GameObject::Find("PSBContainerPanel");
  containerPanelRect = zn::Ref<zn::RectTransform>(panel ? panel->GetComponent<zn::RectTransform>() : nullptr);
  if (zn::RectTransform* rect = containerPanelRect.get()) {
    zn::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    zn::Vec2 size{};
    if (auto* box = gameObject()->GetComponent<zn::BoxCollider2D>()) size = box->size;
    AllowedArea(corners[0].xy(), corners[2].xy(), size, &panelMinPosition, &panelMaxPosition);
  }
  zn::Vec3 p = zn::ScreenToWorld(cam.get(), {e.position.x, e.position.y, 0});
  p.z = 0;
  zn::Vec3 at = transform().position();
  // Keeps the grabbed point under the finger; without it the object's origin would head for the
  // pointer.
  dragOffset = {at.x - p.x, at.y - p.y, at.z};
}

void Dragger::OnDrag(const zn::PointerEventData& e) {
  zn::Vec3 q = zn::ScreenToWorld(cam.get(), {e.position.x, e.position.y, 0});
  zn::Vec3 t = q + dragOffset;
  t.x = Clamp(t.x, panelMinPosition.x, panelMaxPosition.x);
  t.y = Clamp(t.y, panelMinPosition.y, panelMaxPosition.y);
  zn::Vec3 goal{t.x, t.y, 0};
  // The step is capped by speed, so a fast finger can get ahead of the object.
  transform().SetPosition(zn::MoveTowards(transform().position(), goal, speed * zn::Time::deltaTime));
}

}  // namespace game
